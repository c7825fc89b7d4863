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
#include "model/read_watch.h"

struct ChildLimits {
    // The most wall-clock time a read may have, whatever it opens; within it
    // the importer gives itself ImportSeconds of what it has opened.
    int seconds = 120;
    uint64_t memoryBytes = 4ull << 30;  // address space of the child
};

// The importer's time for files of that many bytes: 2 seconds, and one more
// for every 4 MiB begun, at most maxSeconds.
int ImportSeconds(uint64_t bytes, int maxSeconds);

// The mesh the importer at `importer` gives for the file under the limits;
// false with *reason set when it reports an error, cannot be started, dies,
// runs out of time, or the watch gives the read up (the importer is ended
// then). The watch is asked about every 10 ms while the importer works.
bool ReadInChild(const std::string& importer, const std::string& path, const ChildLimits& limits,
                 Mesh* mesh, std::string* reason, const ReadWatch& watch = nullptr);
