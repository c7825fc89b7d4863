// The formats besides OBJ, read by the build's importer library if it has
// one. The mesh still needs its Check.
#pragma once

#include <string>

#include "model/mesh.h"

bool ReadOtherFormat(const std::string& path, Mesh* mesh, std::string* reason);
