// The importer's side of a read in a child process: the program orb3d-import
// (and a test's stand-in for it) reads one file and writes its plain list
// (mesh_wire.h) to standard output, under limits it sets on itself before it
// looks at the file.
#pragma once

#include <string>

#include "model/import_clock.h"

// The encoded list (EncodeMesh or EncodeError) of the file; the reader
// grants the clock the bytes of every other file it opens.
using ChildReader = std::string (*)(const std::string& path, ImportClock& clock);

// The whole importer: `NAME [--seconds=N] [--memory=BYTES] [--parent=PID]
// FILE`. Sets no core file, N seconds of processor time and BYTES of address
// space (the defaults of ChildLimits), and a wall-clock limit of
// ImportSeconds for the file's size; is killed when the process PID ends;
// runs the reader and writes what it gives. Exits 0 when the list is
// written, 1 when the reader throws or the list cannot be written, 2 on a
// wrong command line.
[[noreturn]] void RunImporter(int argc, char** argv, ChildReader reader);

// _exit, after a coverage build has written its counters.
[[noreturn]] void Leave(int status);
