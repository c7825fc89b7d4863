// Moving, sizing, maximizing and restoring the active window with a dashed
// XOR outline of dragRect.
#include "events/key_codes.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "windows/window.h"

namespace {

constexpr const char* kMovingHint = "MOVING WIN";
constexpr int16_t kMinDragSize = 100;

void ShowHintKeepingViewport(const char* text) {
    savedViewport = GetViewport();
    if (windowHooks.showHint != nullptr) {
        windowHooks.showHint(text);
    }
    SetViewport(savedViewport);
}

void ShowMenuHint() {
    ShowHintKeepingViewport(windowHooks.menuHint != nullptr ? windowHooks.menuHint() : "");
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

bool IsMoveKey(uint16_t key) {
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_HOME:
        case KEY_PGUP:
        case KEY_END:
        case KEY_PGDN:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Window::DrawDragOutline() {
    savedViewport = GetViewport();
    setwritemode(XOR_PUT);
    setcolor(GREEN);
    SetViewport(regions.desktopViewport);
    setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
    DrawFrame(dragRect);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
    setwritemode(COPY_PUT);
    SetViewport(savedViewport);
}

void Window::StartDrag(uint8_t mode, bool byMouse) {
    dragRect = bounds;
    desktop.dragMode = mode;
    // Also while sizing.
    ShowHintKeepingViewport(kMovingHint);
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
    const int16_t dw = DesktopWidth();
    const int16_t dh = DesktopHeight();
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
        case KEY_LEFT:
            if (r.x1 > 0) {
                Shift(r.x1, r.x2, -1);
            }
            break;
        case KEY_RIGHT:
            if (r.x2 < dw) {
                Shift(r.x1, r.x2, 1);
            }
            break;
        case KEY_UP:
            if (r.y1 > 0) {
                Shift(r.y1, r.y2, -1);
            }
            break;
        case KEY_DOWN:
            if (r.y2 < dh) {
                Shift(r.y1, r.y2, 1);
            }
            break;
        case KEY_HOME:
            if (r.x1 > 10) {
                Shift(r.x1, r.x2, -10);
            }
            if (r.y1 > 10) {
                Shift(r.y1, r.y2, -10);
            }
            break;
        case KEY_PGUP:
            if (r.x2 < dw - 10) {
                Shift(r.x1, r.x2, 10);
            }
            if (r.y1 > 10) {
                Shift(r.y1, r.y2, -10);
            }
            break;
        case KEY_END:
            if (r.x1 > 10) {
                Shift(r.x1, r.x2, -10);
            }
            if (r.y2 < dh - 10) {
                Shift(r.y1, r.y2, 10);
            }
            break;
        case KEY_PGDN:
            if (r.x2 < dw - 10) {
                Shift(r.x1, r.x2, 10);
            }
            if (r.y2 < dh - 10) {
                Shift(r.y1, r.y2, 10);
            }
            break;
        case KEY_PAD_4:
            if (r.x2 > r.x1 + 100) {
                Grow(r.x2, -1);
            }
            break;
        case KEY_PAD_6:
            if (r.x2 < dw) {
                Grow(r.x2, 1);
            }
            break;
        case KEY_PAD_8:
            if (r.y2 > r.y1 + 100) {
                Grow(r.y2, -1);
            }
            break;
        case KEY_PAD_2:
            if (r.y2 < dh) {
                Grow(r.y2, 1);
            }
            break;
        case KEY_PAD_7:
            if (r.x2 > r.x1 + 110) {
                Grow(r.x2, -10);
            }
            if (r.y2 > r.y1 + 110) {
                Grow(r.y2, -10);
            }
            break;
        case KEY_PAD_9:
            if (r.x2 < dw - 10) {
                Grow(r.x2, 10);
            }
            if (r.y2 > r.y1 + 110) {
                Grow(r.y2, -10);
            }
            break;
        case KEY_PAD_1:
            if (r.x2 > r.x1 + 110) {
                Grow(r.x2, -10);
            }
            if (r.y2 < dh - 10) {
                Grow(r.y2, 10);
            }
            break;
        case KEY_PAD_3:
            if (r.x2 < dw - 10) {
                Grow(r.x2, 10);
            }
            if (r.y2 < dh - 10) {
                Grow(r.y2, 10);
            }
            break;
        default:
            break;
    }
    if (IsMoveKey(key)) {
        KeepInside(r);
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
