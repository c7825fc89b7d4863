// The BGI-style graphics library of the emulated PC: 640 x 480 in 16 colours,
// drawn into the VGA planes (vga.h). All state (viewport, colours, line and
// fill style, write mode, current position, text style) is one value, a
// GraphicsState held by the machine, changed only through these calls.
#pragma once

#include <cstdint>

// initgraph drivers and modes.
constexpr int DETECT = 0;
constexpr int VGA = 9;
constexpr int VGAHI = 2;

// graphresult codes.
constexpr int grOk = 0;
constexpr int grNotDetected = -2;
constexpr int grFontNotFound = -8;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;  // for example a viewport off the screen

// Line styles, thicknesses and write modes.
constexpr int SOLID_LINE = 0;
constexpr int DOTTED_LINE = 1;
constexpr int CENTER_LINE = 2;
constexpr int DASHED_LINE = 3;
constexpr int USERBIT_LINE = 4;
constexpr int NORM_WIDTH = 1;
constexpr int THICK_WIDTH = 3;
constexpr int COPY_PUT = 0;
constexpr int XOR_PUT = 1;
constexpr int OR_PUT = 2;
constexpr int AND_PUT = 3;
constexpr int NOT_PUT = 4;

// Fill styles.
constexpr int EMPTY_FILL = 0;
constexpr int SOLID_FILL = 1;

// Fonts and text directions.
constexpr int DEFAULT_FONT = 0;
constexpr int SMALL_FONT = 2;
constexpr int HORIZ_DIR = 0;
constexpr int USER_CHAR_SIZE = 0;

// The default palette indices.
enum Colour : int {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

// upattern is the pattern last given with USERBIT_LINE, whatever the style.
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};

struct fillsettingstype {
    int pattern;
    int color;
};

// Asks the host for a screen (display.h); on success *driver, *mode are VGA,
// VGAHI, the screen is black and every setting is at its default: whole
// screen viewport with clipping, colour 15, solid one-pixel lines in copy
// mode, solid fill in colour 15, default font. The small font comes from the
// file SMALL.STF in path (or the current directory) when that loads, else
// from the built-in copy. Failure leaves grNotDetected (the host's reason in
// grapherrormsg) or grInvalidMode in graphresult and *driver.
void initgraph(int* driver, int* mode, const char* path);
int graphresult();  // the last result, then grOk
const char* grapherrormsg(int code);
void closegraph();
int getmaxx();
int getmaxy();

// A viewport reaching off the screen is refused (grError). Later drawing is
// relative to (left, top) and, with clip 1, clipped to the viewport, with
// clip 0 to the screen; the current position goes to (0, 0).
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);
// Not one of the BGI's calls: a box of the screen, in absolute pixels, that
// bounds all later drawing (putimage, clearviewport and cleardevice too)
// besides the viewport's own clip, whatever viewport is selected and whether
// or not it clips. Parts off the screen are left out, and a box with
// left > right or top > bottom lets nothing be drawn. The whole screen lifts
// it, as initgraph does; the viewport and its origin stay as they are. An
// OffscreenPicture is drawn whole, whatever the limit.
void setdrawlimit(int left, int top, int right, int bottom);
void getdrawlimit(int* left, int* top, int* right, int* bottom);
void clearviewport();
void cleardevice();

void setcolor(int colour);
int getcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void getlinesettings(linesettingstype* line);
// The write mode (COPY_PUT or XOR_PUT) applies to line, lineto and rectangle;
// any other mode is ignored.
void setwritemode(int mode);
int getwritemode();
// EMPTY_FILL fills with colour 0; every other pattern fills solid.
void setfillstyle(int pattern, int colour);
void getfillsettings(fillsettingstype* fill);

void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
// line for ends that may lie far off the screen, up to kFarLineLimit pixels
// from the viewport's corner: inside the viewport it lights exactly the
// pixels the whole line has there. The limit keeps the clipping's products
// within 128 bits.
constexpr int64_t kFarLineLimit = int64_t(1) << 60;
void farline(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);

// Angles in degrees, counter-clockwise from +x; 0 to 360 is the whole
// ellipse. Outlines are one pixel wide in the current colour, copied; filled
// parts take the fill colour.
void ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
void sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
void fillellipse(int x, int y, int xRadius, int yRadius);
// points holds numPoints (x, y) pairs; a polygon without area draws nothing.
void fillpoly(int numPoints, const int* points);

// Text is always drawn horizontally with one-pixel strokes in copy mode.
// SMALL_FONT at size n has capitals n * 4 / 3 pixels from top to baseline
// (USER_CHAR_SIZE: size 6 scaled by setusercharsize), two rows below the
// text's top; textheight is the capitals' height, and descenders reach at
// most three rows below them. DEFAULT_FONT is 8 x 8 pixels times the size.
// Another font is not available: grFontNotFound, and the default font.
void settextstyle(int font, int direction, int charSize);
void setusercharsize(int multX, int divX, int multY, int divY);
void outtext(const char* text);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

// Image buffers: a 4-byte header (width - 1, height - 1, 16-bit each) then
// the rows, two pixels a byte (the left one in the high nibble). An image that
// would need 64 KB or more has no size: imagesize returns 0xFFFF for it.
constexpr unsigned kImageTooBig = 0xFFFF;
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
void putimage(int left, int top, const void* buffer, int op);
