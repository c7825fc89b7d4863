/*
 * Builds the frames, boxes, glyphs and title bars of the windows from a few primitives of the
 * graphics library. The composite routines call the plain ones and paint in layers, so a later
 * call covers what an earlier one drew. They share the library's current colour, line style, fill
 * style and position, which makes the order of the setting calls part of the result.
 */
#include "gfx/draw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "events/fatal_exit.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"

namespace {

// The arcs are centred one radius in from each corner, with angles running anticlockwise from the
// right. With r (0, 0, 99, 49), a 10 and b 5 the centres are (10, 5), (10, 44), (89, 5) and (89,
// 44). The callback lets ellipse and sector share this, for outlines or filled wedges.
void QuarterArcs(const Rect& r, int a, int b, void (*arc)(int, int, int, int, int, int)) {
    {
        CursorHidden hidden;
        arc(r.x1 + a, r.y1 + b, 90, 180, a, b);
    }
    {
        CursorHidden hidden;
        arc(r.x1 + a, r.y2 - b, 180, 270, a, b);
    }
    {
        CursorHidden hidden;
        arc(r.x2 - a, r.y1 + b, 0, 90, a, b);
    }
    CursorHidden hidden;
    arc(r.x2 - a, r.y2 - b, 270, 360, a, b);
}

void Line(int x1, int y1, int x2, int y2) {
    CursorHidden hidden;
    line(x1, y1, x2, y2);
}

void NormalLine() {
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
}

}  // namespace

void DrawFrame(const Rect& r) {
    CursorHidden hidden;
    rectangle(r.x1, r.y1, r.x2, r.y2);
}

void DottedFrame(const Rect& r, int colour) {
    setcolor(colour);
    setlinestyle(DOTTED_LINE, 1, NORM_WIDTH);
    DrawFrame(r);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
}

void FillRect(const Rect& r, int colour) {
    setfillstyle(SOLID_FILL, colour);
    CursorHidden hidden;
    bar(r.x1, r.y1, r.x2, r.y2);
}

void FillRectMode(const Rect& r, int colour, int mode) {
    if (mode != COPY_PUT) {
        setwritemode(mode);
    }
    FillRect(r, colour);
    if (mode != COPY_PUT) {
        setwritemode(COPY_PUT);
    }
}

void DrawEllipseIn(const Rect& r) {
    CursorHidden hidden;
    ellipse((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, 0, 360, (r.x2 - r.x1) / 2, (r.y2 - r.y1) / 2);
}

void FillEllipseIn(const Rect& r, int colour) {
    setfillstyle(SOLID_FILL, colour);
    CursorHidden hidden;
    fillellipse((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, (r.x2 - r.x1) / 2, (r.y2 - r.y1) / 2);
}

void DrawRoundRect(const Rect& r, int16_t cornerW, int16_t cornerH) {
    const int a = cornerW / 2;
    const int b = cornerH / 2;
    QuarterArcs(r, a, b, ellipse);
    Line(r.x1 + a, r.y1, r.x2 - a, r.y1);
    Line(r.x1 + a, r.y2, r.x2 - a, r.y2);
    Line(r.x1, r.y1 + b, r.x1, r.y2 - b);
    Line(r.x2, r.y1 + b, r.x2, r.y2 - b);
}

void FillRoundRect(const Rect& r, int16_t cornerW, int16_t cornerH, int colour) {
    setfillstyle(SOLID_FILL, colour);
    // sector outlines its wedge in the current colour, so that has to match the fill.
    setcolor(colour);
    const int a = cornerW / 2;
    const int b = cornerH / 2;
    {
        CursorHidden hidden;
        // The middle bar takes the full height and the two side bars stop b short of it at both
        // ends, which leaves the corners to the sectors.
        bar(r.x1 + a, r.y1, r.x2 - a, r.y2);
    }
    {
        CursorHidden hidden;
        bar(r.x1, r.y1 + b, r.x1 + a, r.y2 - b);
    }
    {
        CursorHidden hidden;
        bar(r.x2 - a, r.y1 + b, r.x2, r.y2 - b);
    }
    QuarterArcs(r, a, b, sector);
}

uint16_t ImageSizeFor(const Rect& r) {
    return static_cast<uint16_t>(imagesize(r.x1, r.y1, r.x2 + 2, r.y2 + 2));
}

void* AllocOrDie(uint32_t size) {
    // A zero-byte request still has to give a block that FreeBlock can take.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        FatalExit("Sorry,no room");
    }
    return block;
}

void FreeBlock(void* block) {
    std::free(block);
}

void DrawHotkeyUnderline(const char* label, uint8_t hotkeyIndex, int16_t x, int16_t y) {
    if (hotkeyIndex == kNoHotkey) {
        return;
    }
    char copy[kLabelSize];
    std::snprintf(copy, sizeof copy, "%s", label);
    const size_t length = std::strlen(copy);
    // The longer prefix is measured first, since the second cut shortens the same buffer. For
    // "Save" and index 1 the prefixes are "Sa" and "S", and the stroke runs between their widths.
    // An index past the end is held at the length, so both widths are equal.
    copy[std::min<size_t>(hotkeyIndex + 1, length)] = '\0';
    const int wAfter = textwidth(copy);
    copy[std::min<size_t>(hotkeyIndex, length)] = '\0';
    const int wBefore = textwidth(copy);
    const int h = textheight("U");
    Line(x + wBefore, y + h + 2, x + wAfter, y + h + 2);
}

void RaisedBox(const Rect& r) {
    FillRect(r, LIGHTGRAY);
    NormalLine();
    setcolor(BLACK);
    DrawRoundRect(r, 2, 2);
    Rect e = r;
    e.Inflate(-1, -1);
    // The right and bottom edges go in one pixel more, because the thick line is three pixels wide
    // and centred on its path: for r (0, 0, 20, 20) it runs at 18, covers 17 to 19 and leaves the
    // outline at 20.
    --e.x2;
    --e.y2;
    {
        CursorHidden hidden;
        setcolor(WHITE);
        moveto(e.x1, e.y2);
        lineto(e.x1, e.y1);
        lineto(e.x2, e.y1);
    }
    {
        CursorHidden hidden;
        setlinestyle(SOLID_LINE, 1, THICK_WIDTH);
        setcolor(DARKGRAY);
        // There is no moveto here: the dark path goes on from the top right corner, where the
        // white one ended.
        lineto(e.x2, e.y2);
        lineto(e.x1, e.y2);
    }
    NormalLine();
}

void SunkenFrame(const Rect& r) {
    CursorHidden hidden;
    setcolor(DARKGRAY);
    moveto(r.x1, r.y2);
    lineto(r.x1, r.y1);
    lineto(r.x2, r.y1);
    // The white half goes on from the top right corner and ends on the bottom left pixel, where
    // the path began, so white wins there.
    setcolor(WHITE);
    lineto(r.x2, r.y2);
    lineto(r.x1, r.y2);
}

void WindowFrame(const Rect& r) {
    Rect f = r;
    NormalLine();
    setcolor(BLACK);
    DrawFrame(f);
    setlinestyle(SOLID_LINE, 1, THICK_WIDTH);
    // The thick line at inset 2 covers insets 1 to 3, and the black frame at inset 3 then
    // overdraws its innermost pixel, so the grey has to come first.
    f.Inflate(-2, -2);
    setcolor(LIGHTGRAY);
    DrawFrame(f);
    NormalLine();
    setcolor(BLACK);
    f.Inflate(-1, -1);
    DrawFrame(f);
    const int t = regions.titleBarHeight;
    Line(f.x1, f.y1 + t, f.x1 - 3, f.y1 + t);
    Line(f.x1 + t, f.y1, f.x1 + t, f.y1 - 3);
    Line(f.x2, f.y1 + t, f.x2 + 3, f.y1 + t);
    Line(f.x2 - t, f.y1, f.x2 - t, f.y1 - 3);
    Line(f.x2, f.y2 - t, f.x2 + 3, f.y2 - t);
    Line(f.x2 - t, f.y2, f.x2 - t, f.y2 + 3);
    Line(f.x1, f.y2 - t, f.x1 - 3, f.y2 - t);
    Line(f.x1 + t, f.y2, f.x1 + t, f.y2 + 3);
    Line(f.x1, f.y1 + t, f.x2, f.y1 + t);
}

void DrawWindowDecor(const Rect& r, const char* title, int fill, int textColour) {
    const int16_t t = regions.titleBarHeight;
    WindowFrame(r);
    Rect inner = r;
    inner.Inflate(-3, -3);

    Rect box{inner.x1, inner.y1, static_cast<int16_t>(inner.x1 + t - 1),
             static_cast<int16_t>(inner.y1 + t - 1)};
    setcolor(BLACK);
    DrawFrame(box);
    box.Inflate(-1, -1);
    FillRect(box, LIGHTGRAY);
    {
        CursorHidden hidden;
        setcolor(DARKGRAY);
        moveto(box.x1 + 5, box.y1);
        outtext("-");
    }

    Rect right{static_cast<int16_t>(inner.x2 - t + 3), inner.y1, static_cast<int16_t>(inner.x2 + 1),
               static_cast<int16_t>(inner.y1 + t - 1)};
    Rect left = right;
    // A shift of one less than t sets the boxes side by side: with t 20 the right one covers
    // inner.x2 - 17 to inner.x2 + 1 and the left one inner.x2 - 36 to inner.x2 - 18.
    left.Offset(static_cast<int16_t>(1 - t), 0);
    RaisedBox(right);
    RaisedBox(left);
    // The glyph frames take the dark grey RaisedBox leaves current.
    ArrowGlyph(right.x1, right.y1, static_cast<int16_t>(right.x2 - 3), right.y2, ArrowDown, BLACK);
    ArrowGlyph(left.x1, left.y1, static_cast<int16_t>(left.x2 - 3), left.y2, ArrowUp, BLACK);

    // The title's own bar ends at inner.x2 - 2t + 2; the fill also takes the
    // one column from there to the maximize box, which nothing else paints.
    const Rect bar{static_cast<int16_t>(inner.x1 + t), inner.y1,
                   static_cast<int16_t>(inner.x2 - 2 * t + 3),
                   static_cast<int16_t>(inner.y1 + t - 1)};
    const int16_t titleRight = static_cast<int16_t>(bar.x2 - 1);
    FillRect(bar, fill);
    CursorHidden hidden;
    setcolor(textColour);
    // A title wider than its bar stays centred on it but is cut at its ends,
    // so that it never covers the frame or the boxes.
    const ViewportRec outer = GetViewport();
    ViewportRec inBar;
    if (ViewportWithin(outer, bar, inBar)) {
        const GraphicsStateSaver saved;
        SetViewport(inBar);
        // Coordinates now count from inBar, so dx and dy carry them over from outer: with outer.x1
        // 5 and inBar.x1 105, dx is -100.
        const int16_t dx = static_cast<int16_t>(outer.x1 - inBar.x1);
        const int16_t dy = static_cast<int16_t>(outer.y1 - inBar.y1);
        moveto(dx + bar.x1 + (titleRight - bar.x1) / 2 - textwidth(title) / 2, dy + bar.y1);
        outtext(title);
    }
}

void ArrowGlyph(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int direction, int fill) {
    // With corners (0, 0) and (19, 19) s is 3 and the centre (9, 9), so the up arrow has its tip
    // at (9, 6) and its base from (3, 12) to (15, 12). A side below 6 makes s 0, and the three
    // points fall together on the centre.
    const int s = std::min(x2 - x1, y2 - y1) / 6;
    const int cx = (x1 + x2) / 2;
    const int cy = (y1 + y2) / 2;
    int points[6];
    switch (direction) {
        case ArrowUp:
            points[0] = cx, points[1] = cy - s;
            points[2] = cx - 2 * s, points[3] = cy + s;
            points[4] = cx + 2 * s, points[5] = cy + s;
            break;
        case ArrowRight:
            points[0] = cx + s, points[1] = cy;
            points[2] = cx - s, points[3] = cy - 2 * s;
            points[4] = cx - s, points[5] = cy + 2 * s;
            break;
        case ArrowDown:
            points[0] = cx, points[1] = cy + s;
            points[2] = cx - 2 * s, points[3] = cy - s;
            points[4] = cx + 2 * s, points[5] = cy - s;
            break;
        default:
            points[0] = cx - s, points[1] = cy;
            points[2] = cx + s, points[3] = cy - 2 * s;
            points[4] = cx + s, points[5] = cy + 2 * s;
            break;
    }
    setfillstyle(SOLID_FILL, fill);
    NormalLine();
    {
        CursorHidden hidden;
        rectangle(x1, y1, x2, y2);
    }
    CursorHidden hidden;
    fillpoly(3, points);
}
