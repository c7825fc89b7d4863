#include "host/sdl_host_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

namespace {

std::string Directory(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> SdlHostModule::Places(const std::string& exe) {
    const std::string dir = Directory(exe);
    return {dir + "/" + kSdlHostModule, dir + "/../" ORB3D_MODULE_DIR "/" + kSdlHostModule};
}

bool SdlHostModule::Load(std::string* error) {
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        *error = std::string("cannot find the program's own file: ") + std::strerror(errno);
        return false;
    }
    exe[length] = '\0';
    std::string why;
    for (const std::string& place : Places(exe)) {
        if (access(place.c_str(), F_OK) != 0) {
            continue;
        }
        // Bound now, so that a missing library of SDL's shows here.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            break;
        }
        factory_ = reinterpret_cast<Orb3dSdlHostFactory>(dlsym(module, kSdlHostFactory));
        if (factory_ != nullptr) {
            return true;
        }
        why = place + " has no " + kSdlHostFactory;
        break;
    }
    if (why.empty()) {
        why = std::string("no ") + kSdlHostModule + " beside " + exe + " or in " +
              Directory(Directory(exe)) + "/" ORB3D_MODULE_DIR;
    }
    *error = "the window's host cannot be loaded: " + why;
    return false;
}

std::unique_ptr<Host> SdlHostModule::Create(const SdlHostOptions& options, std::string* error,
                                            int* status) const {
    return std::unique_ptr<Host>(factory_(&options, error, status));
}

}  // namespace pc
