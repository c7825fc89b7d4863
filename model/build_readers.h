// The readers of this build, behind LoadModel's checks of the file and its
// format: the desktop has every file read by the importer program in a child
// process (importer.h), which chooses the reader by the same table of
// formats; the page has every file read by its reader worker before the
// program is given it, and takes the list it left. The mesh still needs its
// Check.
#pragma once

#include <cstdint>
#include <string>

#include "model/mesh.h"
#include "model/model_format.h"
#include "model/read_watch.h"

// The mesh of the file at path, a regular file of size bytes (more than
// none, within the limit) of the format; importer is the desktop's importer
// program (ModelOptions::importer); watch, when given, is asked while a
// reader in another process works.
bool ReadWithBuildReaders(const ModelFormat& format, const std::string& path,
                          const std::string& importer, uint64_t size, Mesh* mesh,
                          std::string* reason, const ReadWatch& watch);
