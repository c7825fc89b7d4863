// A graph window's picture as a file: the picture area with its status line,
// drawn by the window's own drawing into a picture of the graphics library's
// own, never the screen, so that it is exactly what the window shows at any
// size. Shared by the program's --output, the window's S key and the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/graph_window.h"

// The picture's palette indices, row after row, *width by *height.
std::vector<uint8_t> PicturePixels(const GraphWindow& window, int* width, int* height);

// The picture as an SVG document of the same size: a black ground, each line
// as the visible run of its clipped segment (a path from the centre of its
// first visible pixel's place on the line to its last's), the status line as
// text, all in the palette's colours.
std::string PictureSvg(const GraphWindow& window);

// Writes the window's SVG into the file NAME, replacing it; false when it
// could not be written whole.
bool WritePictureSvg(const GraphWindow& window, const std::string& name);

// Writes the window's SVG as orb3d-YYYYMMDD-HHMMSS.svg (-2, -3, ... when
// that is taken) into the current directory, where the screenshots go, and
// offers it to the user through the host (a page's download); the name, or
// empty when it cannot be written.
std::string SavePictureSvg(const GraphWindow& window);
