// Where a new graph window's status line is on the screen (viewer_bench.cpp,
// which has the toolkit; its Window is not X's).
#pragma once

#include "gfx/rect.h"

// From the line's left end to the client's right edge, the font's height
// and a little more.
Rect FirstGraphWindowStatusLine();
