// The importer's side of a read in a child process: the program orb3d-import
// (and a test's stand-in for it) reads one file and writes its plain list
// (mesh_wire.h) to standard output, under limits it sets on itself before it
// looks at the file.
#pragma once

#include <string>

// The encoded list (EncodeMesh or EncodeError) of the file.
using ChildReader = std::string (*)(const std::string& path);

// The whole importer: `NAME [--seconds=N] [--memory=BYTES] FILE`. Sets no
// core file, N seconds of processor time and BYTES of address space (the
// defaults of ChildLimits), runs the reader and writes what it gives. Exits 0
// when the list is written, 1 when the reader throws or the list cannot be
// written, 2 on a wrong command line.
[[noreturn]] void RunImporter(int argc, char** argv, ChildReader reader);
