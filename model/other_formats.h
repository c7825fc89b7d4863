// The build's way to read a format of the table: on the desktop the importer
// program in a child process for every format, in the page its reader module
// for the formats the page reads. The mesh still needs its Check.
#pragma once

#include <cstdint>
#include <string>

#include "model/mesh.h"
#include "model/model_format.h"
#include "model/read_watch.h"

// The file at path, size bytes long, found to be a regular file of a size
// the program takes.
bool ReadFormat(const ModelFormat& format, const std::string& path, uint64_t size, Mesh* mesh,
                std::string* reason, const ReadWatch& watch);
