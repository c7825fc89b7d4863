// Runs a file reader in a child process, so that whatever the reader does
// with a hostile file (crash, endless loop, a huge allocation) ends the
// child and not the program. The child hands back only the plain list of
// mesh_wire.h; the program decodes and checks it.
#pragma once

#include <cstdint>
#include <string>

#include "model/mesh.h"

struct ChildLimits {
    int seconds = 30;                   // wall-clock time for the whole read
    uint64_t memoryBytes = 4ull << 30;  // address space of the child
};

// Runs in the child: the encoded list (EncodeMesh or EncodeError) of the file.
using ChildReader = std::string (*)(const std::string& path);

// The mesh the reader gives in a child under the limits; false with *reason
// set when it reports an error, dies, or runs out of time.
bool ReadInChild(const std::string& path, ChildReader reader, const ChildLimits& limits, Mesh* mesh,
                 std::string* reason);
