// Every format the Open Asset Import Library reads, polygons kept as the
// file gives them, node transforms applied. Runs in the importer program
// orb3d-import, never in the program itself.
#pragma once

#include <string>

#include "model/import_clock.h"

// The encoded list (mesh_wire.h) of the file's faces, or of the library's
// error. The library opens the file and its companions only through a
// ContainedIOSystem, which grants clock their bytes.
std::string ReadWithAssimp(const std::string& path, ImportClock& clock);
