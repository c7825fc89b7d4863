// The X connection of an SDL window, for what SDL does not do soundly there:
// waiting on it without SDL's own wait (that wait wakes itself with a
// message sent over a second connection, which can reach the server after
// the window is gone and end the program with an X error at SDL_Quit), and
// asking whether a window manager will take the window to fullscreen.
#pragma once

struct SDL_Window;

namespace pc {

// The descriptor of the window's X connection; -1 on any other system.
int X11ConnectionFd(SDL_Window* window);

// True when the window is on X and a running window manager says it knows
// the fullscreen state (without one, a request for it goes unanswered).
bool X11WithoutFullscreenManager(SDL_Window* window);

}  // namespace pc
