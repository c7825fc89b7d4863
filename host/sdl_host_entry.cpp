// The window host module's entry (SdlHostModule loads it).
#include "host/sdl_host_module.h"

extern "C" __attribute__((visibility("default"))) pc::Host* orb3d_create_sdl_host(
    const pc::SdlHostOptions* options, std::string* error) {
    auto host = std::make_unique<pc::SdlHost>(*options);
    if (!host->Ready(error)) {
        return nullptr;
    }
    return host.release();
}

static_assert(std::is_same_v<decltype(&orb3d_create_sdl_host), Orb3dSdlHostFactory>);
