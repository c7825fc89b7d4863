// Moving, sizing, maximizing and restoring the active window with a dashed
// XOR outline of dragRect.
#include "app/graphics_startup.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/viewport.h"
#include "menus/menu_item.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "views/window.h"

namespace {

// Dw and Dh.
int16_t DesktopWidth() {
    // The largest x in coordinates local to the desktop viewport, the ones dragRect is kept in.
    return static_cast<int16_t>(desktopViewport.x2 - desktopViewport.x1);
}
int16_t DesktopHeight() {
    return static_cast<int16_t>(desktopViewport.y2 - desktopViewport.y1);
}

// BIOS key codes: scan code in the high byte, character in the low one. The keypad's 4 sends scan
// code 0x4B either way, with 0x00 as an arrow and 0x34 with Num Lock on, so the plain codes move
// the outline and the digit codes size it.
constexpr uint16_t kKeyEsc = 0x011B;
constexpr uint16_t kKeyEnter = 0x1C0D;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyUp = 0x4800;
constexpr uint16_t kKeyDown = 0x5000;
constexpr uint16_t kKeyHome = 0x4700;
constexpr uint16_t kKeyPgUp = 0x4900;
constexpr uint16_t kKeyEnd = 0x4F00;
constexpr uint16_t kKeyPgDn = 0x5100;
// Keypad digits as they come with Num Lock on.
constexpr uint16_t kKeyPad4 = 0x4B34;
constexpr uint16_t kKeyPad6 = 0x4D36;
constexpr uint16_t kKeyPad8 = 0x4838;
constexpr uint16_t kKeyPad2 = 0x5032;
constexpr uint16_t kKeyPad7 = 0x4737;
constexpr uint16_t kKeyPad9 = 0x4939;
constexpr uint16_t kKeyPad1 = 0x4F31;
constexpr uint16_t kKeyPad3 = 0x5133;

constexpr const char* kMovingHint = "MOVING WIN";

// savedViewport is one shared slot that DrawDragOutline uses as well, so neither may run between
// the other's save and restore.
void ShowHintKeepingViewport(const char* text) {
    savedViewport = GetViewport();
    MenuItem::ShowHint(text);
    SetViewport(savedViewport);
}

void ShowMenuHint() {
    ShowHintKeepingViewport(openMenu != nullptr ? openMenu->hint : "");
}

void Shift(int16_t& a, int16_t& b, int d) {
    a = static_cast<int16_t>(a + d);
    b = static_cast<int16_t>(b + d);
}

void Grow(int16_t& a, int d) {
    a = static_cast<int16_t>(a + d);
}

}  // namespace

// XOR drawing makes this its own eraser: a second call with the same dragRect brings the old
// pixels back. A change to dragRect while the outline shows must therefore stand between two
// calls. Line style, write mode and viewport are put back afterwards; the colour stays GREEN.
void Window::DrawDragOutline() {
    savedViewport = GetViewport();
    setwritemode(XOR_PUT);
    setcolor(GREEN);
    SetViewport(desktopViewport);
    setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
    DrawFrame(dragRect);
    setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
    setwritemode(COPY_PUT);
    SetViewport(savedViewport);
}

// The drag works on a copy of bounds, which itself stays as it is until ApplyDragRect, so a drag
// can be given up.
void Window::StartDrag(uint8_t mode, bool byMouse) {
    dragRect = bounds;
    dragMode = mode;
    // Also while sizing.
    ShowHintKeepingViewport(kMovingHint);
    DrawDragOutline();
    if (byMouse && theMouse != nullptr) {
        // So that a release before the press is not counted.
        theMouse->GetReleaseCount(0);
    }
    dragAnchorX = mouseX;
    dragAnchorY = mouseY;
}

// Erases the outline, changes dragRect by the key and draws it again. Each axis has its own test,
// so a corner key still works along one axis when the other is at its limit.
void Window::KeyboardDragStep(uint16_t key) {
    const int16_t dw = DesktopWidth();
    const int16_t dh = DesktopHeight();
    Rect& r = dragRect;
    DrawDragOutline();
    switch (key) {
        case kKeyEsc:
            // The outline stays erased and the window keeps its rectangle.
            dragMode = kDragNone;
            ShowMenuHint();
            return;
        case kKeyEnter:
            // dragRect has to keep its value until this message is handled, since EndDrag erases
            // the outline and places the window with it.
            theQueue.Post(activeWindow->id, MSG_DRAG_END, activeWindow);
            // MSG_DRAG_END erases it.
            DrawDragOutline();
            dragMode = kDragNone;
            return;
        case kKeyLeft:
            if (r.x1 > 0) {
                Shift(r.x1, r.x2, -1);
            }
            break;
        case kKeyRight:
            if (r.x2 < dw) {
                Shift(r.x1, r.x2, 1);
            }
            break;
        case kKeyUp:
            if (r.y1 > 0) {
                Shift(r.y1, r.y2, -1);
            }
            break;
        case kKeyDown:
            if (r.y2 < dh) {
                Shift(r.y1, r.y2, 1);
            }
            break;
        case kKeyHome:
            // A step of 10 needs more than 10 free: x1 = 11 goes to 1, while x1 = 10 is left to
            // the single steps.
            if (r.x1 > 10) {
                Shift(r.x1, r.x2, -10);
            }
            if (r.y1 > 10) {
                Shift(r.y1, r.y2, -10);
            }
            break;
        case kKeyPgUp:
            if (r.x2 < dw - 10) {
                Shift(r.x1, r.x2, 10);
            }
            if (r.y1 > 10) {
                Shift(r.y1, r.y2, -10);
            }
            break;
        case kKeyEnd:
            if (r.x1 > 10) {
                Shift(r.x1, r.x2, -10);
            }
            if (r.y2 < dh - 10) {
                Shift(r.y1, r.y2, 10);
            }
            break;
        case kKeyPgDn:
            if (r.x2 < dw - 10) {
                Shift(r.x1, r.x2, 10);
            }
            if (r.y2 < dh - 10) {
                Shift(r.y1, r.y2, 10);
            }
            break;
        case kKeyPad4:
            // Shrinking stops at 100 wide. The steps of 10 below ask for more than 110, so 111
            // goes to 101 and 110 stays.
            if (r.x2 > r.x1 + 100) {
                Grow(r.x2, -1);
            }
            break;
        case kKeyPad6:
            if (r.x2 < dw) {
                Grow(r.x2, 1);
            }
            break;
        case kKeyPad8:
            if (r.y2 > r.y1 + 100) {
                Grow(r.y2, -1);
            }
            break;
        case kKeyPad2:
            if (r.y2 < dh) {
                Grow(r.y2, 1);
            }
            break;
        case kKeyPad7:
            if (r.x2 > r.x1 + 110) {
                Grow(r.x2, -10);
            }
            if (r.y2 > r.y1 + 110) {
                Grow(r.y2, -10);
            }
            break;
        case kKeyPad9:
            if (r.x2 < dw - 10) {
                Grow(r.x2, 10);
            }
            if (r.y2 > r.y1 + 110) {
                Grow(r.y2, -10);
            }
            break;
        case kKeyPad1:
            if (r.x2 > r.x1 + 110) {
                Grow(r.x2, -10);
            }
            if (r.y2 < dh - 10) {
                Grow(r.y2, 10);
            }
            break;
        case kKeyPad3:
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

// The outline has to go before ApplyDragRect repaints the screen; XOR on fresh pixels would draw
// it instead of erasing it.
void Window::EndDrag() {
    dragMode = kDragNone;
    if (activeWindow != nullptr) {
        activeWindow->DrawDragOutline();
    }
    ShowMenuHint();
    ApplyDragRect();
}

// Close restores the screen at the old bounds, so it must run before bounds changes, and Layout
// must derive the other rectangles from the new bounds before Open draws with them.
void Window::ApplyDragRect() {
    Close();
    bounds = dragRect;
    Layout();
    Open();
    pc::DosPutChar('\a');
}

void DragStep() {
    Window* a = activeWindow;
    if (a == nullptr) {
        return;
    }
    a->DrawDragOutline();
    // Movement since the last step, not since the press; the anchor moves on at the end.
    const int16_t dx = static_cast<int16_t>(mouseX - dragAnchorX);
    const int16_t dy = static_cast<int16_t>(mouseY - dragAnchorY);
    Rect& r = a->dragRect;
    if (dragMode == kDragMoving) {
        // For an outline from 5 to 205 and dx = -10 this gives -5 to 195, and the limits below
        // make it 2 to 195, so 193 wide instead of 200.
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
    dragAnchorX = mouseX;
    dragAnchorY = mouseY;
    a->DrawDragOutline();
}
