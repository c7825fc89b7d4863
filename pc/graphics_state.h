// What the graphics library (graphics.h) keeps between its calls: the mode,
// the last result, the viewport, the pen and fill settings, the current
// position and the text style. The machine holds the one instance.
#pragma once

#include <cstdint>

#include "pc/drawing_log.h"
#include "pc/graphics.h"
#include "pc/raster.h"
#include "pc/stroke_font.h"
#include "pc/vga.h"

namespace pc {

struct GraphicsState {
    struct TextStyle {
        int font = DEFAULT_FONT;
        int direction = HORIZ_DIR;
        int charSize = 1;
        int multX = 1, divX = 1, multY = 1, divY = 1;
    };

    // The settings initgraph leaves, the built-in small font, no screen open.
    GraphicsState();

    bool open = false;
    int result = grOk;
    char notDetected[160] = "";
    viewporttype viewport{0, 0, kScreenWidth - 1, kScreenHeight - 1, 1};
    int colour = WHITE;
    int lineStyle = SOLID_LINE;
    uint16_t userPattern = 0xFFFF;
    int thickness = NORM_WIDTH;
    int writeMode = COPY_PUT;
    int fillPattern = SOLID_FILL;
    int fillColour = WHITE;
    int cpX = 0, cpY = 0;
    TextStyle text;
    StrokeFont smallFont;
    // setdrawlimit's box, on the screen.
    ClipBox limit{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    // Made from the settings above whenever they change, for the primitives:
    // the viewport's clip within the limit.
    Pen pen;
    ClipBox clip{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    // What grapherrormsg returns when its text is made for the call.
    char errorText[200] = "";
    // Where the library draws: null for the screen, else the pixels of an
    // OffscreenPicture of width x height, a row after the other.
    uint8_t* target = nullptr;
    int width = kScreenWidth, height = kScreenHeight;
    // Told what is drawn, when set.
    DrawingLog* log = nullptr;
};

}  // namespace pc
