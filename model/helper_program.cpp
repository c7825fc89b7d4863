/*
 * Tries two places relative to the running executable and returns the first that may be executed.
 */
#include "model/helper_program.h"

#include <limits.h>
#include <unistd.h>

std::string FindHelperProgram(const std::string& name) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        return {};
    }
    // readlink writes no terminating null, so the length comes from n.
    const std::string exe(self, static_cast<size_t>(n));
    const std::string dir = exe.substr(0, exe.rfind('/') + 1);
    for (const std::string& candidate : {dir + name, dir + "../lib/orb3d/" + name}) {
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}
