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
    if (byMouse && input.theMouse != nullptr) {
        // So that a release before the press is not counted.
        input.theMouse->GetReleaseCount(0);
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
    if (a == nullptr) {
        return;
    }
    a->DrawDragOutline();
    const int16_t dx = static_cast<int16_t>(input.mouseX - desktop.dragAnchorX);
    const int16_t dy = static_cast<int16_t>(input.mouseY - desktop.dragAnchorY);
    Rect& r = a->dragRect;
    if (desktop.dragMode == kDragMoving) {
        r.Offset(dx, dy);
    } else {
        Grow(r.x2, dx);
        Grow(r.y2, dy);
    }
    // Edge by edge: an outline pushed against a limit shrinks.
    if (r.x2 > DesktopWidth() - 2) {
        r.x2 = static_cast<int16_t>(DesktopWidth() - 2);
    }
    if (r.y2 > DesktopHeight() - 2) {
        r.y2 = static_cast<int16_t>(DesktopHeight() - 2);
    }
    if (r.x1 < 2) {
        r.x1 = 2;
    }
    if (r.y1 < 2) {
        r.y1 = 2;
    }
    desktop.dragAnchorX = input.mouseX;
    desktop.dragAnchorY = input.mouseY;
    a->DrawDragOutline();
}
