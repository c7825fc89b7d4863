// Whether the environment names a display, for the choice of the window or
// no window: the programs' start and the window's host ask the same question.
#pragma once

namespace pc {

// The variable is set and not empty.
bool EnvironmentSet(const char* name);

// DISPLAY or WAYLAND_DISPLAY names a display a window can go to.
bool DisplayNamed();

}  // namespace pc
