// Finding a program that comes with orb3d from the running program's own
// path, never from the working directory, PATH or the environment.
#pragma once

#include <string>

// The executable `name` beside the running program (the build tree) or in
// <its folder>/../lib/orb3d (the installed tree); empty when neither is there.
std::string FindHelperProgram(const std::string& name);
