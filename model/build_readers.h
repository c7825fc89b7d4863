// The readers of this build, behind LoadModel's checks of the file: the
// desktop reads OBJ text in the program (tinyobjloader) and every other
// format in the importer child; the page has every file read by its reader
// worker before the program is given it, and takes the list it left. The
// mesh still needs its Check.
#pragma once

#include <cstddef>
#include <string>

#include "model/mesh.h"

// The mesh of the file at path, open as fd, a regular file of size bytes
// (more than none, within the limit); importer is the desktop's importer
// program (ModelOptions::importer).
bool ReadWithBuildReaders(const std::string& path, const std::string& importer, int fd, size_t size,
                          Mesh* mesh, std::string* reason);
