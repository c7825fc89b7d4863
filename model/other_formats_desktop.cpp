/*
 * Passes a file to the orb3d-import helper in a child process, with default limits.
 */
#include "model/child_reader.h"
#include "model/helper_program.h"
#include "model/other_formats.h"

bool ReadOtherFormat(const std::string& path, Mesh* mesh, std::string* reason) {
    return ReadInChild(FindHelperProgram("orb3d-import"), path, ChildLimits{}, mesh, reason);
}
