/*
 * Implements a BGI-style drawing interface on one shared GraphicsState, which the machine owns and
 * G() fetches. Setters change that state and refresh what is derived from it: the pen through
 * UpdatePen, the clip box through ClipBoxOf. Most drawing calls add the viewport's origin, build a
 * short-lived Raster over the offscreen target or the VGA's pixels, and leave clipping to it;
 * getimage and putimage work on the pixels directly, two to a byte in the buffer. initgraph
 * replaces the whole state, so settings made before it are lost. Failed calls leave a code in
 * g.result until graphresult collects it.
 */
#include "pc/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/display.h"
#include "pc/font_data.h"
#include "pc/machine.h"
#include "pc/raster.h"
#include "pc/stroke_font.h"
#include "pc/vga.h"

namespace {

constexpr const char* kSmallFontFile = "SMALL.STF";
// At size n the top and the baseline of a stroked capital are n * 4 / 3
// pixels apart: nine rows at size 6.
constexpr double kStrokePixelsPerSize = 4.0 / 3.0;
// The size that setusercharsize multiplies: with equal multipliers and divisors a capital spans 6
// * 4 / 3 = 8 pixels from top to baseline.
constexpr int kStrokeUserSize = 6;
constexpr int kBitmapCell = 8;

using Graphics = pc::GraphicsState;
using TextStyle = pc::GraphicsState::TextStyle;

Graphics& G() {
    return pc::TheMachine().graphics();
}

// An unknown style draws solid. The user pattern is read from the state, so it must be stored
// before UpdatePen calls this.
uint16_t PatternOf(int style) {
    switch (style) {
        case DOTTED_LINE:
            return 0xCCCC;
        case CENTER_LINE:
            return 0xFC78;
        case DASHED_LINE:
            return 0xF8F8;
        case USERBIT_LINE:
            return G().userPattern;
        default:
            return 0xFFFF;
    }
}

// Cuts the viewport, if it clips, to the drawable area. The result can be empty, with x1 above x2,
// when the two do not meet: a limit ending at 99 and a viewport starting at 200 give 200..99. The
// target, limit and viewport all enter here, so a stored g.clip holds only while they stay the
// same.
pc::ClipBox ClipBoxOf(const viewporttype& vp) {
    // The draw limit is the screen's; an offscreen picture is drawn whole.
    const Graphics& g = G();
    pc::ClipBox box = g.target != nullptr ? pc::ClipBox{0, 0, g.width - 1, g.height - 1} : g.limit;
    if (vp.clip) {
        box.x1 = std::max(box.x1, vp.left);
        box.y1 = std::max(box.y1, vp.top);
        box.x2 = std::min(box.x2, vp.right);
        box.y2 = std::min(box.y2, vp.bottom);
    }
    return box;
}

// A raster on the picture drawn into, clipped to box.
pc::Raster CanvasIn(const pc::ClipBox& box, bool logged = true) {
    Graphics& g = G();
    // Without logging the pixels are drawn just the same; DrawText uses this because it has told
    // the log the whole text already.
    pc::DrawingLog* log = logged ? g.log : nullptr;
    if (g.target != nullptr) {
        // An offscreen picture has no change map to mark, and its rows are g.width long, which
        // need not be the screen's width.
        return pc::Raster(g.target, box, nullptr, log, g.width);
    }
    pc::Vga& vga = pc::TheMachine().vga();
    // Whoever takes the pixels for marked drawing reports the changed area: the raster gets the
    // change map for that here, while putimage marks its box itself.
    return pc::Raster(vga.PixelsForMarkedDrawing(), box, &vga.changes(), log);
}

pc::Raster Canvas() {
    return CanvasIn(G().clip);
}

// The picture drawn into, for reading and for whole-picture writes.
const uint8_t* PictureForReading() {
    return G().target != nullptr ? G().target : pc::TheMachine().vga().Pixels();
}
uint8_t* PictureForDrawing() {
    return G().target != nullptr ? G().target : pc::TheMachine().vga().PixelsForDrawing();
}

// Rebuilds the stored pen from the settings. Every setter of colour, line style, thickness or
// write mode has to end with this, or lines go on being drawn with the old pen.
void UpdatePen() {
    Graphics& g = G();
    g.pen.colour = static_cast<uint8_t>(g.colour);
    g.pen.pattern = PatternOf(g.lineStyle);
    g.pen.thickness = g.thickness;
    g.pen.exclusiveOr = g.writeMode == XOR_PUT;
}

const pc::Pen& LinePen() {
    return G().pen;
}

// Empty fill paints colour 0, not nothing. The other patterns all give the plain fill colour,
// since only a colour is handed to the raster.
uint8_t FillColour() {
    const Graphics& g = G();
    return static_cast<uint8_t>(g.fillPattern == EMPTY_FILL ? 0 : g.fillColour);
}

// Absolute coordinates from viewport-relative ones.
int AbsX(int x) {
    return G().viewport.left + x;
}
int AbsY(int y) {
    return G().viewport.top + y;
}

// Pixels per font unit of the stroked font, across and down.
void StrokeScale(double& sx, double& sy) {
    // Scales so that a capital's height in font units becomes size * 4 / 3 pixels. With 20 units
    // from top to baseline, size 6 gives 8 / 20 = 0.4 pixels a unit. That distance is the divisor,
    // so the loaded font must have its top and baseline apart.
    const TextStyle& t = G().text;
    const pc::StrokeFont& f = G().smallFont;
    const double perSize = kStrokePixelsPerSize / (f.baseline() - f.capTop());
    if (t.charSize == USER_CHAR_SIZE) {
        // The two directions scale apart: 3 / 2 across and 1 / 1 down widens the text by half and
        // keeps its height.
        sx = perSize * kStrokeUserSize * t.multX / t.divX;
        sy = perSize * kStrokeUserSize * t.multY / t.divY;
    } else {
        sx = sy = perSize * t.charSize;
    }
}

int BitmapScale() {
    // Size 0 still draws the bitmap font at its natural 8 x 8 pixels.
    return std::max(G().text.charSize, 1);
}

// std::lround without the call: halves away from zero. The difference of a
// value and its truncation is exact below 2^52, which every coordinate is.
int Round(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, also takes the
    // library call instead of reaching the integer cast.
    if (!(std::fabs(v) < 0x1p52)) {
        return static_cast<int>(std::lround(v));
    }
    int64_t whole = static_cast<int64_t>(v);
    // The cast cuts towards zero, so the rest has the sign of v: 2.5 leaves 0.5 and goes to 3,
    // -2.5 leaves -0.5 and goes to -3. Adding 0.5 before the cut could itself round up just below
    // a half; this subtraction cannot.
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5) {
        ++whole;
    } else if (rest <= -0.5) {
        --whole;
    }
    return static_cast<int>(whole);
}

// Rounded for each character, so that the next one starts on a whole pixel. At 0.4 pixels a unit a
// glyph 7 units wide advances 3 pixels, and ten of them 30, not 28.
int StrokeAdvance(const pc::StrokeFont::Glyph& glyph, double sx) {
    return Round((glyph.right - glyph.left) * sx);
}

// Must add up the same steps as DrawText takes, because outtext moves the current position by this
// width.
int TextWidth(const char* text) {
    const Graphics& g = G();
    if (g.text.font != SMALL_FONT) {
        // Every byte counts as a cell, also one outside the font: DrawText leaves a blank cell for
        // it.
        return kBitmapCell * BitmapScale() * static_cast<int>(std::strlen(text));
    }
    double sx, sy;
    StrokeScale(sx, sy);
    int width = 0;
    for (const char* c = text; *c; ++c) {
        // A character the stroked font lacks has no width and is not drawn. The cast keeps bytes
        // from 128 up from turning into negative codes.
        if (const pc::StrokeFont::Glyph* glyph = g.smallFont.Find(static_cast<unsigned char>(*c))) {
            width += StrokeAdvance(*glyph, sx);
        }
    }
    return width;
}

// Strokes are lines between the glyph's points rounded to whole pixels, so
// every copy of a character looks the same wherever it stands.
void DrawStrokeGlyph(pc::Raster& canvas, unsigned char c, int x, int y, double sx, double sy,
                     const pc::Pen& pen) {
    // The caller has to have found c in the font already, as the lookup below is dereferenced
    // unchecked.
    pc::StrokeFont& f = G().smallFont;
    const pc::StrokeFont::Glyph& glyph = *f.Find(c);
    // Two numbers a point, across and down, indexed like the glyph's own points, so entries that
    // lift the pen take up a place here too.
    const int32_t* scaled = f.Scaled(c, sx, sy, Round);
    bool penDown = false;
    int lastX = 0, lastY = 0;
    for (uint32_t i = 0; i < glyph.pointCount; ++i) {
        const int8_t* p = f.Point(glyph.firstPoint + i);
        if (p[0] == pc::StrokeFont::kPenUp) {
            penDown = false;
            continue;
        }
        const int px = x + scaled[2 * i];
        const int py = y + scaled[2 * i + 1];
        // True when no point of the same stroke follows. The count is tested first, so the look
        // ahead never goes past the glyph's last point.
        const bool alone = i + 1 == glyph.pointCount ||
                           f.Point(glyph.firstPoint + i + 1)[0] == pc::StrokeFont::kPenUp;
        // A stroke's first point only sets the start, unless it is also the last; then a line of
        // no length makes the dot. Points A, B, pen up, C give the line A to B and a dot at C.
        if (penDown) {
            canvas.Line(lastX, lastY, px, py, pen);
        } else if (alone) {
            canvas.Line(px, py, px, py, pen);
        }
        penDown = true;
        lastX = px;
        lastY = py;
    }
}

// Draws text with its top-left corner at the absolute point x, y; the log
// is told the text, not its strokes.
void DrawText(int x, int y, const char* text) {
    const Graphics& g = G();
    if (g.log != nullptr) {
        g.log->Text(x, y, TextWidth(text), textheight(text), text, static_cast<uint8_t>(g.colour));
    }
    pc::Raster canvas = CanvasIn(g.clip, false);
    // A fresh pen rather than g.pen: text takes the current colour but not the line style,
    // thickness or write mode.
    pc::Pen pen;
    pen.colour = static_cast<uint8_t>(g.colour);
    if (g.text.font == SMALL_FONT) {
        double sx, sy;
        StrokeScale(sx, sy);
        for (const char* c = text; *c; ++c) {
            const auto code = static_cast<unsigned char>(*c);
            if (const pc::StrokeFont::Glyph* glyph = g.smallFont.Find(code)) {
                DrawStrokeGlyph(canvas, code, x, y, sx, sy, pen);
                x += StrokeAdvance(*glyph, sx);
            }
        }
        return;
    }
    const int scale = BitmapScale();
    // The step to the next cell stands in the loop header so that the continue for an unprintable
    // byte still advances x.
    for (const char* c = text; *c; ++c, x += kBitmapCell * scale) {
        const int code = static_cast<unsigned char>(*c) - pc::fonts::kBitmapFirst;
        if (code < 0 || code >= pc::fonts::kBitmapCount) {
            continue;
        }
        for (int row = 0; row < kBitmapCell; ++row) {
            const unsigned bits = pc::fonts::kBitmapFont[code][row];
            for (int col = 0; col < kBitmapCell; ++col) {
                if (bits & (0x80u >> col)) {
                    // Each set bit becomes a square of scale x scale pixels. Bar includes both
                    // edges, hence the - 1: column 2 at scale 3 covers x + 6 to x + 8.
                    canvas.Bar(x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
                               y + (row + 1) * scale - 1, pen.colour);
                }
            }
        }
    }
}

// Image buffer layout.
constexpr size_t kImageHeader = 4;

// Rows start on a whole byte, so an odd width is rounded up: 5 x 3 pixels take 4 + 3 * 3 = 13
// bytes.
size_t ImageBytes(long width, long height) {
    return kImageHeader + static_cast<size_t>((width + 1) / 2) * static_cast<size_t>(height);
}

// n pixels into n / 2 bytes, two a byte, the left one in the high nibble;
// 32 or 8 at a time, with the pixels' spare high bits known to be clear.
void PackRow(const uint8_t* src, uint8_t* out, long n) {
    // Works on whole pairs only; an odd last pixel is left for the caller to store.
    long i = 0;
#if defined(__SSE2__)
    // Read as a little-endian 16-bit lane, a pair has its left pixel in the low byte. Shifting
    // that up by 4 and the right one down by 8 joins them: pixels 3 and 10 are 0x0A03 and become
    // 0x3A.
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    for (; i + 32 <= n; i += 32, out += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16));
        const __m128i pa =
            _mm_or_si128(_mm_slli_epi16(_mm_and_si128(a, lowBytes), 4), _mm_srli_epi16(a, 8));
        const __m128i pb =
            _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b, lowBytes), 4), _mm_srli_epi16(b, 8));
        // The pack saturates, but with pixels of at most 15 no lane exceeds 0xFF, so it merely
        // drops the empty high bytes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pa, pb));
    }
#endif
    for (; i + 8 <= n; i += 8, out += 4) {
        uint64_t v;
        std::memcpy(&v, src + i, sizeof v);
        // The same joining in a plain integer, which leaves four result bytes with an empty byte
        // after each.
        v = ((v & 0x00FF00FF00FF00FFull) << 4) | ((v >> 8) & 0x00FF00FF00FF00FFull);
        // Closes the gaps in two steps: the results at bytes 0, 2, 4 and 6 move to 0, 1, 4 and 5,
        // then to 0 to 3.
        v = (v | v >> 8) & 0x0000FFFF0000FFFFull;
        v = (v | v >> 16) & 0xFFFFFFFFull;
        const uint32_t four = static_cast<uint32_t>(v);
        std::memcpy(out, &four, sizeof four);
    }
    for (; i + 2 <= n; i += 2) {
        *out++ = static_cast<uint8_t>(src[i] << 4 | src[i + 1]);
    }
}

// The reverse: n / 2 bytes into n pixels.
void UnpackRow(const uint8_t* in, uint8_t* dst, long n) {
    long i = 0;
#if defined(__SSE2__)
    const __m128i nibble = _mm_set1_epi8(0x0F);
    for (; i + 32 <= n; i += 32, in += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        // There is no shift for single bytes, so the 16-bit one brings in bits of the neighbouring
        // byte; the mask removes them.
        const __m128i left = _mm_and_si128(_mm_srli_epi16(v, 4), nibble);
        const __m128i right = _mm_and_si128(v, nibble);
        // Interleaving puts each left pixel before its right one; the low half holds the first 16
        // pixels, the high half the next 16.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(left, right));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16), _mm_unpackhi_epi8(left, right));
    }
#endif
    for (; i + 8 <= n; i += 8, in += 4) {
        uint32_t four;
        std::memcpy(&four, in, sizeof four);
        uint64_t v = four;
        // Spreads four bytes out to every second place, undoing the packing steps in reverse
        // order.
        v = (v | v << 16) & 0x0000FFFF0000FFFFull;
        v = (v | v << 8) & 0x00FF00FF00FF00FFull;
        // Splits each byte into two: 0x3A becomes 3 in the low byte, the left pixel in memory, and
        // 10 in the high byte.
        v = ((v >> 4) & 0x000F000F000F000Full) | ((v & 0x000F000F000F000Full) << 8);
        std::memcpy(dst + i, &v, sizeof v);
    }
    for (; i + 2 <= n; i += 2, ++in) {
        dst[i] = *in >> 4;
        dst[i + 1] = *in & 0x0F;
    }
}

// Pixels from to to of one image row onto a screen row, pixel 0 at x0.
template <typename Op>
void PutRow(const uint8_t* row, uint8_t* screenRow, long x0, long from, long to, Op op) {
    // An odd start takes one low nibble to reach a byte boundary, then come whole bytes, then
    // perhaps one high nibble. From 3 to 6 that is pixel 3, the pair 4 and 5, and pixel 6. With
    // from past to nothing is drawn, which the copying case of putimage relies on.
    long i = from;
    if (i <= to && (i & 1)) {
        op(screenRow[x0 + i], row[i / 2] & 0x0F);
        ++i;
    }
    for (; i + 1 <= to; i += 2) {
        const uint8_t pair = row[i / 2];
        op(screenRow[x0 + i], pair >> 4);
        op(screenRow[x0 + i + 1], pair & 0x0F);
    }
    if (i <= to) {
        op(screenRow[x0 + i], row[i / 2] >> 4);
    }
}

}  // namespace

void initgraph(int* driver, int* mode, const char* path) {
    Graphics& g = G();
    const bool wasOpen = g.open;
    g = Graphics();
    // The open flag alone survives the reset, so a second initgraph does not ask the host for a
    // screen again.
    g.open = wasOpen;

    // No driver pointer means detection. The caller's mode is checked only when VGA is asked for
    // by name; with detection it is ignored and overwritten.
    const int wanted = driver != nullptr ? *driver : DETECT;
    if (wanted != DETECT && wanted != VGA) {
        std::snprintf(g.notDetected, sizeof g.notDetected,
                      "graphics driver %d not available: only VGA", wanted);
        g.result = grNotDetected;
    } else if (wanted == VGA && mode != nullptr && *mode != VGAHI) {
        g.result = grInvalidMode;
    } else if (!g.open) {
        const char* whyNot = nullptr;
        if (pc::OpenDisplay(&whyNot)) {
            g.open = true;
        } else {
            // Copied, because the host's text stays readable only until its next open, while
            // grapherrormsg may want it later.
            std::snprintf(g.notDetected, sizeof g.notDetected, "%s",
                          whyNot != nullptr ? whyNot : "no display available");
            g.result = grNotDetected;
        }
    }
    if (g.result != grOk) {
        // On failure the error code replaces the driver number, and the caller's mode is left as
        // it was.
        if (driver != nullptr) {
            *driver = g.result;
        }
        return;
    }
    if (driver != nullptr) {
        *driver = VGA;
    }
    if (mode != nullptr) {
        *mode = VGAHI;
    }

    char fontFile[260];
    if (path != nullptr && *path != '\0') {
        std::snprintf(fontFile, sizeof fontFile, "%s/%s", path, kSmallFontFile);
    } else {
        std::snprintf(fontFile, sizeof fontFile, "%s", kSmallFontFile);
    }
    g.smallFont.Load(fontFile);

    std::memset(PictureForDrawing(), BLACK, size_t(G().width) * size_t(G().height));
}

// Reading the result also clears it, so a caller that needs the code twice has to keep it.
int graphresult() {
    const int result = G().result;
    G().result = grOk;
    return result;
}

const char* grapherrormsg(int code) {
    // Formatted messages share this one buffer, so such a pointer shows new text after the next
    // formatted message or initgraph.
    auto& text = G().errorText;
    switch (code) {
        case grOk:
            return "No error";
        case grNotDetected:
            std::snprintf(text, sizeof text, "Graphics hardware not detected (%.159s)",
                          G().notDetected[0] ? G().notDetected : "no display available");
            return text;
        case grFontNotFound:
            return "Font file not found";
        case grInvalidMode:
            return "Invalid graphics mode for selected driver";
        case grError:
            return "Graphics error";
        default:
            std::snprintf(text, sizeof text, "Graphics error (%d)", code);
            return text;
    }
}

void closegraph() {
    Graphics& g = G();
    // Closing twice calls the host only once. With the flag down, console output is gathered in
    // the text screen again.
    if (g.open) {
        g.open = false;
        pc::CloseDisplay();
        // Text mode starts with a clear screen.
        pc::TheMachine().dos().textScreen.clear();
    }
}

int getmaxx() {
    return G().width - 1;
}
int getmaxy() {
    return G().height - 1;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
    Graphics& g = G();
    // A bad box changes nothing but the result code. The bounds are those of the picture drawn
    // into, which may be an offscreen one.
    if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right ||
        top > bottom) {
        g.result = grError;
        return;
    }
    g.viewport = {left, top, right, bottom, clip};
    g.clip = ClipBoxOf(g.viewport);
    // The current position is relative to the viewport, so it restarts at the new origin.
    g.cpX = g.cpY = 0;
}

void getviewsettings(viewporttype* vp) {
    *vp = G().viewport;
}

void setdrawlimit(int left, int top, int right, int bottom) {
    Graphics& g = G();
    // Absolute screen pixels, not relative to the viewport, and cut to the screen. The clip box is
    // derived from the limit and has to follow it.
    g.limit = {std::max(left, 0), std::max(top, 0), std::min(right, pc::kScreenWidth - 1),
               std::min(bottom, pc::kScreenHeight - 1)};
    g.clip = ClipBoxOf(g.viewport);
}

void getdrawlimit(int* left, int* top, int* right, int* bottom) {
    const pc::ClipBox& limit = G().limit;
    *left = limit.x1;
    *top = limit.y1;
    *right = limit.x2;
    *bottom = limit.y2;
}

void clearviewport() {
    Graphics& g = G();
    const viewporttype& vp = g.viewport;
    viewporttype clipped = vp;
    clipped.clip = 1;
    // The viewport's edges are absolute already, so they go to the raster without AbsX and AbsY.
    CanvasIn(ClipBoxOf(clipped)).Bar(vp.left, vp.top, vp.right, vp.bottom, BLACK);
    g.cpX = g.cpY = 0;
}

void cleardevice() {
    const Graphics& g = G();
    const pc::ClipBox& limit = g.limit;
    // With the whole picture open to drawing, one memset over its contiguous rows does it. A
    // narrower draw limit must keep what lies outside, so only that box is blackened, whatever the
    // viewport; like the memset, it is not told to the log.
    if (g.target != nullptr ||
        (limit.x1 == 0 && limit.y1 == 0 && limit.x2 == pc::kScreenWidth - 1 &&
         limit.y2 == pc::kScreenHeight - 1)) {
        std::memset(PictureForDrawing(), BLACK, size_t(g.width) * size_t(g.height));
    } else {
        CanvasIn(limit, false).Bar(limit.x1, limit.y1, limit.x2, limit.y2, BLACK);
    }
    G().cpX = G().cpY = 0;
}

void setcolor(int colour) {
    G().colour = colour & 15;
    UpdatePen();
}
int getcolor() {
    return G().colour;
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    Graphics& g = G();
    // Both values are checked before either is stored, so a refused call leaves the line settings
    // whole.
    if (style < SOLID_LINE || style > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        g.result = grError;
        return;
    }
    g.lineStyle = style;
    // With another style the pattern argument is ignored and the earlier user pattern kept.
    if (style == USERBIT_LINE) {
        g.userPattern = static_cast<uint16_t>(pattern);
    }
    g.thickness = thickness;
    UpdatePen();
}

void getlinesettings(linesettingstype* line) {
    const Graphics& g = G();
    *line = {g.lineStyle, g.userPattern, g.thickness};
}

void setwritemode(int mode) {
    // Other modes are ignored without setting an error.
    if (mode == COPY_PUT || mode == XOR_PUT) {
        G().writeMode = mode;
        UpdatePen();
    }
}
int getwritemode() {
    return G().writeMode;
}

void setfillstyle(int pattern, int colour) {
    G().fillPattern = pattern;
    G().fillColour = colour & 15;
}
void getfillsettings(fillsettingstype* fill) {
    *fill = {G().fillPattern, G().fillColour};
}

void putpixel(int x, int y, int colour) {
    Canvas().Plot(AbsX(x), AbsY(y), colour & 15);
}

int getpixel(int x, int y) {
    x = AbsX(x);
    y = AbsY(y);
    // Tested against the picture, not the clip box, so pixels outside the viewport can be read;
    // those off the picture read as 0.
    if (x < 0 || y < 0 || x >= G().width || y >= G().height) {
        return 0;
    }
    return PictureForReading()[y * G().width + x];
}

void line(int x1, int y1, int x2, int y2) {
    const Graphics& g = G();
    const int left = g.viewport.left, top = g.viewport.top;
    Canvas().Line(left + x1, top + y1, left + x2, top + y2, g.pen);
}

void farline(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const Graphics& g = G();
    // Widened before the addition, so that ends far outside the range of int do not overflow.
    const int64_t left = g.viewport.left, top = g.viewport.top;
    Canvas().FarLine(left + x1, top + y1, left + x2, top + y2, g.pen);
}

void moveto(int x, int y) {
    G().cpX = x;
    G().cpY = y;
}

void lineto(int x, int y) {
    // line itself leaves the current position alone. It moves to the given end even where clipping
    // hides the line.
    line(G().cpX, G().cpY, x, y);
    moveto(x, y);
}

int getx() {
    return G().cpX;
}
int gety() {
    return G().cpY;
}

void rectangle(int left, int top, int right, int bottom) {
    Canvas().Rectangle(AbsX(left), AbsY(top), AbsX(right), AbsY(bottom), LinePen());
}

void bar(int left, int top, int right, int bottom) {
    Canvas().Bar(AbsX(left), AbsY(top), AbsX(right), AbsY(bottom), FillColour());
}

void ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    // The raster gets a colour and not the pen, so line style and thickness are not passed on for
    // curves.
    Canvas().Arc(AbsX(x), AbsY(y), startAngle, endAngle, xRadius, yRadius,
                 static_cast<uint8_t>(G().colour));
}

void sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    Canvas().Sector(AbsX(x), AbsY(y), startAngle, endAngle, xRadius, yRadius, FillColour(),
                    static_cast<uint8_t>(G().colour));
}

void fillellipse(int x, int y, int xRadius, int yRadius) {
    Canvas().FilledEllipse(AbsX(x), AbsY(y), xRadius, yRadius, FillColour(),
                           static_cast<uint8_t>(G().colour));
}

void fillpoly(int numPoints, const int* points) {
    if (numPoints <= 0 || points == nullptr) {
        return;
    }
    // The caller's points are const and relative to the viewport, so a copy is shifted: numPoints
    // pairs of x and y.
    std::vector<int> absolute(points, points + 2 * numPoints);
    for (int i = 0; i < numPoints; ++i) {
        const auto at = static_cast<size_t>(2 * i);
        absolute[at] = AbsX(absolute[at]);
        absolute[at + 1] = AbsY(absolute[at + 1]);
    }
    Canvas().FilledPolygon(absolute.data(), numPoints, FillColour(),
                           static_cast<uint8_t>(G().colour));
}

void settextstyle(int font, int direction, int charSize) {
    TextStyle& t = G().text;
    // An unknown font reports an error but still takes effect as the default font, with the given
    // size.
    if (font != DEFAULT_FONT && font != SMALL_FONT) {
        G().result = grFontNotFound;
        font = DEFAULT_FONT;
    }
    t.font = font;
    t.direction = direction;
    t.charSize = std::clamp(charSize, 0, 10);
}

void setusercharsize(int multX, int divX, int multY, int divY) {
    // One bad value refuses all four, silently, which keeps the divisors in StrokeScale above
    // zero.
    if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) {
        return;
    }
    TextStyle& t = G().text;
    t.multX = multX;
    t.divX = divX;
    t.multY = multY;
    t.divY = divY;
}

void outtext(const char* text) {
    Graphics& g = G();
    DrawText(AbsX(g.cpX), AbsY(g.cpY), text);
    // Only the horizontal position moves, by the width just drawn; outtextxy leaves both
    // coordinates alone.
    g.cpX += TextWidth(text);
}

void outtextxy(int x, int y, const char* text) {
    DrawText(AbsX(x), AbsY(y), text);
}

int textwidth(const char* text) {
    return TextWidth(text);
}

int textheight(const char*) {
    const Graphics& g = G();
    if (g.text.font == SMALL_FONT) {
        double sx, sy;
        StrokeScale(sx, sy);
        // The rows of the top and of the baseline both count: 8 pixels apart makes 9 rows.
        return Round((g.smallFont.baseline() - g.smallFont.capTop()) * sy) + 1;
    }
    return kBitmapCell * BitmapScale();
}

unsigned imagesize(int left, int top, int right, int bottom) {
    const long width = std::labs(static_cast<long>(right) - left) + 1;
    const long height = std::labs(static_cast<long>(bottom) - top) + 1;
    // The corners may come in any order. The header stores width and height less one in 16 bits
    // each, and larger sizes are refused here.
    if (width > 0xFFFF || height > 0xFFFF) {
        return kImageTooBig;
    }
    const size_t bytes = ImageBytes(width, height);
    return bytes >= kImageTooBig ? kImageTooBig : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
    auto* out = static_cast<uint8_t*>(buffer);
    if (imagesize(left, top, right, bottom) == kImageTooBig) {
        // A header no real image has, so putimage of this buffer does nothing.
        std::memset(out, 0xFF, kImageHeader);
        return;
    }
    const int x1 = AbsX(std::min(left, right)), x2 = AbsX(std::max(left, right));
    const int y1 = AbsY(std::min(top, bottom)), y2 = AbsY(std::max(top, bottom));
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    // Sizes less one, low byte first: a width of 640 is stored as 639, 0x027F, in the bytes 0x7F
    // and 0x02.
    out[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    out[1] = static_cast<uint8_t>((width - 1) >> 8);
    out[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    out[3] = static_cast<uint8_t>((height - 1) >> 8);
    uint8_t* row = out + kImageHeader;
    const uint8_t* screen = PictureForReading();
    const int pictureWidth = G().width, pictureHeight = G().height;
    const size_t rowBytes = static_cast<size_t>(width + 1) / 2;
    // Pixels off the picture are stored as 0.
    for (int y = y1; y <= y2; ++y, row += rowBytes) {
        // Half-filled bytes are merged with |= below, so they must start at zero. A row wholly on
        // the picture has such a byte only at its end, and only when the width is odd.
        if (y < 0 || y >= pictureHeight || x1 < 0 || x2 >= pictureWidth) {
            std::memset(row, 0, rowBytes);
        } else if (width & 1) {
            row[rowBytes - 1] = 0;
        }
        if (y < 0 || y >= pictureHeight) {
            continue;
        }
        const uint8_t* src = screen + ptrdiff_t(y) * pictureWidth;
        // Numbered from the image's left edge: with x1 = -3 the first pixel on the picture is
        // number 3, and 0 to 2 stay zero.
        const int from = std::max(x1, 0) - x1, to = std::min(x2, pictureWidth - 1) - x1;
        int i = from;
        if (i == 0) {
            // Whole pairs at once, then the pixel left over on the right.
            const int pairs = (to + 1) & ~1;
            // With to = 6, pairs is 6: pixels 0 to 5 are packed here and pixel 6 is merged in at
            // the end.
            PackRow(src + x1, row, pairs);
            i = pairs;
        }
        if (i <= to && (i & 1)) {
            // The first visible pixel is the right half of its byte; the left half lies off the
            // picture and stays 0.
            row[i / 2] |= src[x1 + i];
            ++i;
        }
        for (; i + 1 <= to; i += 2) {
            row[i / 2] = static_cast<uint8_t>(src[x1 + i] << 4 | src[x1 + i + 1]);
        }
        if (i <= to) {
            row[i / 2] |= src[x1 + i] << 4;
        }
    }
}

void putimage(int left, int top, const void* buffer, int op) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    const long width = (in[0] | in[1] << 8) + 1;
    const long height = (in[2] | in[3] << 8) + 1;
    // The all-ones header getimage writes for an oversized image gives a width of 65536 and is
    // turned away here.
    if (width > 0xFFFF || height > 0xFFFF || ImageBytes(width, height) >= kImageTooBig) {
        return;
    }
    const int x1 = AbsX(left), y1 = AbsY(top);
    const pc::ClipBox& box = G().clip;
    const size_t rowBytes = static_cast<size_t>(width + 1) / 2;
    const long xFrom = std::max<long>(x1, box.x1), xTo = std::min<long>(x1 + width - 1, box.x2);
    const long yFrom = std::max<long>(y1, box.y1), yTo = std::min<long>(y1 + height - 1, box.y2);
    // Has to come before the marking: DirtyMap's Mark puts reversed edges in order, so an empty
    // box would mark tiles that were not drawn.
    if (xFrom > xTo || yFrom > yTo) {
        return;
    }
    uint8_t* screen = G().target;
    if (screen == nullptr) {
        pc::Vga& vga = pc::TheMachine().vga();
        screen = vga.PixelsForMarkedDrawing();
        vga.changes().Mark(int(xFrom), int(yFrom), int(xTo), int(yTo));
    }
    for (long y = yFrom; y <= yTo; ++y) {
        const uint8_t* row = in + kImageHeader + static_cast<size_t>(y - y1) * rowBytes;
        uint8_t* dst = screen + y * G().width;
        // The clipped span again, as pixel numbers within the image row, whose parity selects the
        // nibble.
        const long from = xFrom - x1, to = xTo - x1;
        switch (op) {
            case XOR_PUT:
                PutRow(row, dst, x1, from, to, [](uint8_t& d, uint8_t v) { d ^= v; });
                break;
            case OR_PUT:
                PutRow(row, dst, x1, from, to, [](uint8_t& d, uint8_t v) { d |= v; });
                break;
            case AND_PUT:
                PutRow(row, dst, x1, from, to, [](uint8_t& d, uint8_t v) { d &= v; });
                break;
            case NOT_PUT:
                // The mask keeps the inverted value to four bits, as PackRow needs its pixels'
                // high bits clear.
                PutRow(row, dst, x1, from, to, [](uint8_t& d, uint8_t v) { d = ~v & 0x0F; });
                break;
            default: {
                long i = from;
                // UnpackRow starts at a byte's left pixel, so it serves only an even start. From 0
                // to 6 it copies six pixels and PutRow the seventh; from an odd start PutRow does
                // the whole row.
                if (!(i & 1)) {
                    const long pairs = (to - i + 1) & ~1L;
                    UnpackRow(row + i / 2, dst + x1 + i, pairs);
                    i += pairs;
                }
                PutRow(row, dst, x1, i, to, [](uint8_t& d, uint8_t v) { d = v; });
                break;
            }
        }
    }
}
