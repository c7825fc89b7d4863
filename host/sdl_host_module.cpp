/*
 * Finds the window module on disk, binds it and keeps its entry function, through which Create
 * then makes hosts. Load must have returned true before Create is called, since the entry is null
 * until then.
 */
#include "host/sdl_host_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "host/program_files.h"

namespace pc {

bool SdlHostModule::Load(std::string* error) {
    const std::string exe = RunningProgram(error);
    if (exe.empty()) {
        return false;
    }
    std::string why;
    for (const std::string& place : ProgramFilePlaces(exe, kSdlHostModule, ProgramFile::Module)) {
        if (access(place.c_str(), F_OK) != 0) {
            continue;
        }
        // Bound now, so that a missing library of SDL's shows here.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            // The first file found decides: one that fails to load ends the search, so its own
            // error is reported and not hidden by a later place.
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
        // Still empty here only when none of the places held a file.
        why = std::string("no ") + kSdlHostModule + " beside " + exe + " or in " +
              FolderOf(FolderOf(exe)) + "/" + InstalledFolder(ProgramFile::Module);
    }
    *error = "the window's host cannot be loaded: " + why;
    return false;
}

std::unique_ptr<Host> SdlHostModule::Create(const SdlHostOptions& options, std::string* error,
                                            int* status) const {
    // The entry gives up ownership of its raw pointer, and the unique_ptr takes it; a null stays
    // null.
    return std::unique_ptr<Host>(factory_(&options, error, status));
}

}  // namespace pc
