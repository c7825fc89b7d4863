// The window host module's entry (SdlHostModule loads it).
#include "host/sdl_host_module.h"

extern "C" __attribute__((visibility("default"))) pc::Host* orb3d_create_sdl_host(
    const pc::SdlHostOptions* options, std::string* error, int* status) {
    auto host = std::make_unique<pc::SdlHost>(*options);
    if (!host->Ready(error)) {
        *status = 2;
        return nullptr;
    }
    // Before the program starts, so that a display that cannot be reached
    // is one line, not the program's graphics error and its wait for a key.
    if (!host->ReachDisplay(error)) {
        *status = 1;
        return nullptr;
    }
    return host.release();
}

static_assert(std::is_same_v<decltype(&orb3d_create_sdl_host), Orb3dSdlHostFactory>);
