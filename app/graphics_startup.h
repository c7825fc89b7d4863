// Graphics mode with the screen regions every part draws into, and what the
// program gives back when it ends on an unrecoverable error.
#pragma once

#include "events/fatal_exit.h"
#include "gfx/screen_regions.h"

// Graphics mode, the text style, a light grey screen and the regions above.
// On failure prints the reason, waits for a key and ends the program.
void StartGraphics();

// The fatal exit's hook: gives back the vectors that are still ours and
// destroys the application.
void GiveBackForFatalExit();
