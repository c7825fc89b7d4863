// The drawing routines of the common look. Coordinates are relative to the
// current viewport; every routine keeps the mouse cursor off the screen while
// it draws, one primitive at a time. Unless said otherwise a routine leaves
// the colour and line style it set last as the current ones.
#pragma once

#include <cstdint>

#include "gfx/rect.h"

// Plain shapes in the current colour, line style and write mode.
void DrawFrame(const Rect& r);
// A dotted frame in colour; solid lines are the style again after it.
void DottedFrame(const Rect& r, int colour);
void FillRect(const Rect& r, int colour);
// As FillRect, drawn in write mode `mode` (0 copy) and back to copy after.
void FillRectMode(const Rect& r, int colour, int mode);
void DrawEllipseIn(const Rect& r);
void FillEllipseIn(const Rect& r, int colour);
void DrawRoundRect(const Rect& r, int16_t cornerW, int16_t cornerH);
// Also makes colour the current drawing colour.
void FillRoundRect(const Rect& r, int16_t cornerW, int16_t cornerH, int colour);

// Buffer size for an image of r with two spare pixels to the right and below;
// kImageTooBig (graphics.h) when such an image would not fit in 64 KB.
uint16_t ImageSizeFor(const Rect& r);
// Heap block of size bytes; when there is no room the program ends with
// "Sorry,no room". Release with FreeBlock.
void* AllocOrDie(uint32_t size);
void FreeBlock(void* block);

// A label's size with its NUL, and the hotkey index of a label without one.
constexpr int kLabelSize = 40;
constexpr uint8_t kNoHotkey = 255;

// The stroke under the hotkey letter of a label drawn at (x, y); nothing for
// kNoHotkey (255).
void DrawHotkeyUnderline(const char* label, uint8_t hotkeyIndex, int16_t x, int16_t y);
// Light grey face, black rounded outline, white top-left and thick dark grey
// bottom-right edges. Leaves colour 8, solid normal line.
void RaisedBox(const Rect& r);
// Dark grey left and top, white right and bottom; the line style is the caller's.
void SunkenFrame(const Rect& r);
// Black outer line, three-pixel light grey band, black inner line, the eight
// corner marks and the line under the title bar. Leaves colour 0.
void WindowFrame(const Rect& r);
// A whole window frame: WindowFrame, the system box, the restore and maximize
// boxes and the title bar with its centred title.
void DrawWindowDecor(const Rect& r, const char* title, int fill, int textColour);

// Directions of ArrowGlyph; any value other than the first three is left.
constexpr int ArrowLeft = 0;
constexpr int ArrowUp = 1;
constexpr int ArrowRight = 2;
constexpr int ArrowDown = 3;
// The rectangle in the current colour and a triangle filled with fill whose
// size is a sixth of the rectangle's smaller side.
void ArrowGlyph(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int direction, int fill);
