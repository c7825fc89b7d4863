// Runs a file reader in a child process, so that whatever the reader does
// with a hostile file (crash, endless loop, a huge allocation) ends the
// child and not the program. The child is an importer program of its own
// (importer.h), started afresh: nothing of the program's threads, locks or
// descriptors reaches it. It hands back only the plain list of mesh_wire.h;
// the program decodes and checks it.
#pragma once

#include <cstdint>
#include <string>

#include "model/mesh.h"

struct ChildLimits {
    int seconds = 30;                   // wall-clock time for the whole read
    uint64_t memoryBytes = 4ull << 30;  // address space of the child
};

// The mesh the importer at `importer` gives for the file under the limits;
// false with *reason set when it reports an error, cannot be started, dies,
// or runs out of time.
bool ReadInChild(const std::string& importer, const std::string& path, const ChildLimits& limits,
                 Mesh* mesh, std::string* reason);
