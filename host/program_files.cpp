/*
 * Finds a helper from the running program's own path: its folder gives two candidates, and the
 * first that may be executed is taken.
 */
#include "host/program_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

std::string RunningProgram(std::string* error) {
    char exe[4096];
    // readlink writes no terminating zero, so the length it returns sets the end of the string.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        *error = std::string("cannot find the program's own file: ") + std::strerror(errno);
        return {};
    }
    return std::string(exe, size_t(length));
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // For /orb3d this gives an empty folder, and the slash added later makes /name again.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const char* InstalledFolder(ProgramFile kind) {
    return kind == ProgramFile::Helper ? ORB3D_HELPER_DIR : ORB3D_MODULE_DIR;
}

std::vector<std::string> ProgramFilePlaces(const std::string& exe, const std::string& name,
                                           ProgramFile kind) {
    const std::string folder = FolderOf(exe);
    // For /opt/bin/orb3d the second place starts at /opt/bin/.., which is /opt.
    return {folder + "/" + name, folder + "/../" + InstalledFolder(kind) + "/" + name};
}

std::string FindHelperProgram(const std::string& name) {
    std::string error;
    const std::string exe = RunningProgram(&error);
    if (exe.empty()) {
        return {};
    }
    for (const std::string& place : ProgramFilePlaces(exe, name, ProgramFile::Helper)) {
        if (access(place.c_str(), X_OK) == 0) {
            return place;
        }
    }
    return {};
}

}  // namespace pc
