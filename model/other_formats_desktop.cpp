#include "model/assimp_reader.h"
#include "model/child_reader.h"
#include "model/other_formats.h"

bool ReadOtherFormat(const std::string& path, Mesh* mesh, std::string* reason) {
    return ReadInChild(path, ReadWithAssimp, ChildLimits{}, mesh, reason);
}
