#include "model/other_formats.h"

bool ReadOtherFormat(const std::string& path, Mesh* mesh, std::string* reason) {
    (void)path;
    (void)mesh;
    *reason = "the page opens OBJ files only";
    return false;
}
