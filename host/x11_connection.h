// The X connection of an SDL window, for what SDL does not do soundly there:
// waiting on it without SDL's own wait (that wait wakes itself with a
// message sent over a second connection, which can reach the server after
// the window is gone and end the program with an X error at SDL_Quit), and
// asking whether a window manager will take the window to fullscreen, and
// showing the window with a time limit.
#pragma once

struct SDL_Window;

namespace pc {

// The descriptor of the window's X connection; -1 on any other system.
int X11ConnectionFd(SDL_Window* window);

// True when the window is on X and a running window manager says it knows
// the fullscreen state (without one, a request for it goes unanswered).
bool X11WithoutFullscreenManager(SDL_Window* window);

// Maps a window on X and waits until it is mapped, at most timeoutMs; false
// when it is not by then. SDL's own show waits for that without a limit, so
// a window manager that never maps the window would hold the program there
// for good; a window that is mapped SDL's show leaves as it is. True at once
// for a window on any other system, which SDL's show takes care of.
bool X11MapWithin(SDL_Window* window, int timeoutMs);

}  // namespace pc
