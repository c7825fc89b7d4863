// Wavefront OBJ through tinyobjloader, the same in the desktop build and in
// the page, so that both show the same pixels for the same file. Polygons
// stay as the file gives them and lines ("l") become their segments; points
// and materials are left out.
#pragma once

#include <string>

#include "model/mesh.h"

// The faces and lines of every object of an OBJ text, numbered from 0;
// false with *reason set when the library refuses the text or a face or line
// names a vertex that does not exist. The mesh still needs its Check.
bool ReadObj(const std::string& text, Mesh* mesh, std::string* reason);
