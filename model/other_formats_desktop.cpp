/*
 * Hands the file to the importer program in a child process, under default limits.
 */
#include "model/child_reader.h"
#include "model/other_formats.h"

bool ReadOtherFormat(const std::string& path, const std::string& importer, Mesh* mesh,
                     std::string* reason) {
    return ReadInChild(importer, path, ChildLimits{}, mesh, reason);
}
