// Moving, sizing, maximizing and restoring the active window with a dashed
// XOR outline of dragRect.
#include "events/key_codes.h"
#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "windows/window.h"

namespace {

constexpr const char* kMovingHint = "MOVING WIN";
constexpr int16_t kMinDragSize = 100;

// The hint draws in a viewport of its own; the drag goes on in the caller's.
void ShowHintKeepingState(const char* text) {
    const GraphicsStateSaver saved;
    if (desktop.hooks.showHint != nullptr) {
        desktop.hooks.showHint(text);
    }
}

void ShowMenuHint() {
    ShowHintKeepingState(desktop.hooks.menuHint != nullptr ? desktop.hooks.menuHint() : "");
}

void Shift(int16_t& a, int16_t& b, int d) {
    a = static_cast<int16_t>(a + d);
    b = static_cast<int16_t>(b + d);
}

void Grow(int16_t& a, int d) {
    a = static_cast<int16_t>(a + d);
}

// A moved outline keeps its size and slides back inside the area a window
// may take (2 pixels from each desktop edge), so that its title bar stays
// within reach; when it is larger than that area, its top left wins.
void KeepInside(Rect& r) {
    const int16_t right = static_cast<int16_t>(DesktopWidth() - 2);
    const int16_t bottom = static_cast<int16_t>(DesktopHeight() - 2);
    if (r.x2 > right) {
        r.Offset(static_cast<int16_t>(right - r.x2), 0);
    }
    if (r.y2 > bottom) {
        r.Offset(0, static_cast<int16_t>(bottom - r.y2));
    }
    if (r.x1 < 2) {
        r.Offset(static_cast<int16_t>(2 - r.x1), 0);
    }
    if (r.y1 < 2) {
        r.Offset(0, static_cast<int16_t>(2 - r.y1));
    }
}

// The keys that move or size the outline: the arrows and Home, PgUp, End,
// PgDn move it by 1 or 10 pixels, the keypad digits (Num Lock on) move its
// bottom-right corner.
struct DragKey {
    uint16_t key;
    bool sizing;
    int8_t dx, dy;
};

constexpr DragKey kDragKeys[] = {
    {KEY_LEFT, false, -1, 0},    {KEY_RIGHT, false, 1, 0},    {KEY_UP, false, 0, -1},
    {KEY_DOWN, false, 0, 1},     {KEY_HOME, false, -10, -10}, {KEY_PGUP, false, 10, -10},
    {KEY_END, false, -10, 10},   {KEY_PGDN, false, 10, 10},   {KEY_PAD_4, true, -1, 0},
    {KEY_PAD_6, true, 1, 0},     {KEY_PAD_8, true, 0, -1},    {KEY_PAD_2, true, 0, 1},
    {KEY_PAD_7, true, -10, -10}, {KEY_PAD_9, true, 10, -10},  {KEY_PAD_1, true, -10, 10},
    {KEY_PAD_3, true, 10, 10},
};

// One axis of a keyboard step; lo and hi are the outline's edges on it and
// extent the desktop's. A step of 10 keeps 10 pixels more room than a step
// of 1; a step with no room is left out.
void StepAxis(int16_t& lo, int16_t& hi, int d, int extent, bool sizing) {
    if (d == 0) {
        return;
    }
    const int slack = d == 1 || d == -1 ? 0 : (d < 0 ? -d : d);
    if (d > 0 && hi >= extent - slack) {
        return;
    }
    if (d < 0 && (sizing ? hi <= lo + kMinDragSize + slack : lo <= slack)) {
        return;
    }
    if (sizing) {
        Grow(hi, d);
    } else {
        Shift(lo, hi, d);
    }
}

}  // namespace

void Window::DrawDragOutline() {
    const GraphicsStateSaver saved;
    setwritemode(XOR_PUT);
    setcolor(GREEN);
    SetViewport(regions.desktopViewport);
    setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
    DrawFrame(dragRect);
}

void Window::StartDrag(uint8_t mode, bool byMouse) {
    dragRect = bounds;
    desktop.dragMode = mode;
    // Also while sizing.
    ShowHintKeepingState(kMovingHint);
    DrawDragOutline();
    if (input.theMouse != nullptr) {
        if (byMouse) {
            // So that a release before the press is not counted.
            input.theMouse->GetReleaseCount(0);
        } else {
            // input.mouseX/Y may be stale; the first pointer motion must not make
            // the outline jump.
            input.theMouse->GetPosition();
        }
    }
    desktop.dragAnchorX = input.mouseX;
    desktop.dragAnchorY = input.mouseY;
}

void Window::KeyboardDragStep(uint16_t key) {
    Rect& r = dragRect;
    DrawDragOutline();
    switch (key) {
        case KEY_ESC:
            // The outline stays erased and the window keeps its rectangle.
            desktop.dragMode = kDragNone;
            ShowMenuHint();
            return;
        case KEY_ENTER:
            events.theQueue.Post(desktop.activeWindow->id, MSG_DRAG_END, desktop.activeWindow);
            // MSG_DRAG_END erases it.
            DrawDragOutline();
            desktop.dragMode = kDragNone;
            return;
        default:
            break;
    }
    for (const DragKey& k : kDragKeys) {
        if (k.key == key) {
            StepAxis(r.x1, r.x2, k.dx, DesktopWidth(), k.sizing);
            StepAxis(r.y1, r.y2, k.dy, DesktopHeight(), k.sizing);
            if (!k.sizing) {
                KeepInside(r);
            }
            break;
        }
    }
    DrawDragOutline();
}

void Window::EndDrag() {
    desktop.dragMode = kDragNone;
    if (desktop.activeWindow != nullptr) {
        desktop.activeWindow->DrawDragOutline();
    }
    ShowMenuHint();
    ApplyDragRect();
}

void Window::ApplyDragRect() {
    Close();
    bounds = dragRect;
    Layout();
    Open();
    pc::DosPutChar('\a');
}

void DragStep() {
    Window* a = desktop.activeWindow;
    // A move queued behind the end of its drag has no outline to move.
    if (a == nullptr || desktop.dragMode == kDragNone) {
        return;
    }
    a->DrawDragOutline();
    const int16_t dx = static_cast<int16_t>(input.mouseX - desktop.dragAnchorX);
    const int16_t dy = static_cast<int16_t>(input.mouseY - desktop.dragAnchorY);
    Rect& r = a->dragRect;
    if (desktop.dragMode == kDragMoving) {
        r.Offset(dx, dy);
        KeepInside(r);
    } else {
        Grow(r.x2, dx);
        Grow(r.y2, dy);
        // The smallest size keyboard sizing allows.
        if (r.x2 < r.x1 + kMinDragSize) {
            r.x2 = static_cast<int16_t>(r.x1 + kMinDragSize);
        }
        if (r.y2 < r.y1 + kMinDragSize) {
            r.y2 = static_cast<int16_t>(r.y1 + kMinDragSize);
        }
        if (r.x2 > DesktopWidth() - 2) {
            r.x2 = static_cast<int16_t>(DesktopWidth() - 2);
        }
        if (r.y2 > DesktopHeight() - 2) {
            r.y2 = static_cast<int16_t>(DesktopHeight() - 2);
        }
    }
    desktop.dragAnchorX = input.mouseX;
    desktop.dragAnchorY = input.mouseY;
    a->DrawDragOutline();
}
