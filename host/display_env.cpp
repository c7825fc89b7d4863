/*
 * Asks the environment anew on each call; either display variable is enough.
 */
#include "host/display_env.h"

#include <cstdlib>

namespace pc {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool DisplayNamed() {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

}  // namespace pc
