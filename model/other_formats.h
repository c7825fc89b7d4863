// The formats besides OBJ, read by the build's importer library if it has
// one. The mesh still needs its Check.
#pragma once

#include <string>

#include "model/mesh.h"

// importer: the program that reads them, where the build has one.
bool ReadOtherFormat(const std::string& path, const std::string& importer, Mesh* mesh,
                     std::string* reason);
