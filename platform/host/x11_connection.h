// The X connection of an SDL window, for waiting on it without SDL's own
// wait: that wait wakes itself with a message sent over a second connection,
// which can reach the server after the window is gone and end the program
// with an X error at SDL_Quit.
#pragma once

struct SDL_Window;

namespace pc {

// The descriptor of the window's X connection; -1 on any other system.
int X11ConnectionFd(SDL_Window* window);

}  // namespace pc
