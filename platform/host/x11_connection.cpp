/*
 * Gets the X display behind an SDL window and returns the descriptor of its connection.
 */
#include "platform/host/x11_connection.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace pc {

int X11ConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        return ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return -1;
}

}  // namespace pc
