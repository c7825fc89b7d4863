// The desktop window's host is a module of its own, loaded only when a window
// is wanted: the programs do not link SDL, whose libraries the loader would
// otherwise map before the program's first instruction, and so before its
// stop handling, and which headless and scripted runs never need.
#pragma once

#include <memory>
#include <string>

#include "host/sdl_host.h"

// The module's one entry: a new SdlHost, or null with *error and the status
// to end with when it is not ready (SdlHost::Ready: 2) or its display cannot
// be reached (1). The caller owns the host.
extern "C" {
using Orb3dSdlHostFactory = pc::Host* (*)(const pc::SdlHostOptions* options, std::string* error,
                                          int* status);
}
inline constexpr const char kSdlHostFactory[] = "orb3d_create_sdl_host";
inline constexpr const char kSdlHostModule[] = "orb3d-sdl.so";

namespace pc {

class SdlHostModule {
  public:
    // Loads the module of the running program, beside it (the build tree)
    // or in ../lib/orb3d/modules (the installed tree) (program_files.h);
    // false with *error when it or SDL cannot be loaded. The module stays
    // loaded.
    bool Load(std::string* error);

    // A host from the loaded module; null with *error and *status when it is
    // not ready.
    std::unique_ptr<Host> Create(const SdlHostOptions& options, std::string* error,
                                 int* status) const;

  private:
    Orb3dSdlHostFactory factory_ = nullptr;
};

}  // namespace pc
