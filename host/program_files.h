// The files that come with the program, found from the running program's own
// file (/proc/self/exe), never from the working directory, PATH or the
// environment: beside it in the build tree, and in a folder below the prefix
// (<its folder>/../DIR) when installed.
#pragma once

#include <string>
#include <vector>

namespace pc {

// The helper programs (orb3d-import) and the modules (orb3d-sdl.so), which
// the installed tree keeps in folders of their own below the prefix.
enum class ProgramFile { Helper, Module };

// That folder, as lib/orb3d/modules.
const char* InstalledFolder(ProgramFile kind);

// The running program's own file; empty with *error when it cannot be read.
std::string RunningProgram(std::string* error);

// The folder of a path: all before its last '/', "." when it has none.
std::string FolderOf(const std::string& path);

// Where the file name is looked for, in order, for the program at exe:
// beside it, then in the installed folder of its kind from the prefix above
// its folder.
std::vector<std::string> ProgramFilePlaces(const std::string& exe, const std::string& name,
                                           ProgramFile kind);

// The helper program name of the running program (orb3d-import): the first
// of its places that is executable; empty when there is none.
std::string FindHelperProgram(const std::string& name);

}  // namespace pc
