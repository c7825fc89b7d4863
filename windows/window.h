// Overlapping framed windows on the desktop and the window manager that
// keeps the screen true to the window list: what a window covers is saved
// under it (or, in repaint mode, repainted from the windows below), and each
// window remembers which windows lie above it (coveredBy) and below it
// (covers). Bounds are desktop-relative; the hit areas window-relative;
// clientViewport is absolute.
//
// After every public operation the active window's coveredBy is empty, W is
// in Q.coveredBy exactly when Q is in W.covers, covering has no cycle, and of
// two windows that overlap the one above has the larger stackOrder.
#pragma once

#include <cstdint>

#include "controls/control_group.h"
#include "events/message_queue.h"
#include "gfx/rect.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "views/view.h"
#include "windows/linked_range.h"
#include "windows/paint_batch.h"

class Control;
class Window;

// Style bits of a window (View::style).
constexpr uint8_t kWindowModal = 1;
constexpr uint8_t kWindowRepaintMode = 2;

// Window::showState.
constexpr uint8_t kWindowRemoved = 0;
constexpr uint8_t kWindowShown = 1;
constexpr uint8_t kWindowTakenOff = 3;

// desktop.dragMode.
constexpr uint8_t kDragNone = 0;
constexpr uint8_t kDragMoving = 1;
constexpr uint8_t kDragSizing = 2;

// A node of a covering list. Nodes come in pairs, in one block: W's node in
// Q.coveredBy first, then Q's node in W.covers, so that either finds the
// other and both are unlinked at once.
struct WindowNode {
    Window* window;
    WindowNode* next;
    WindowNode* prev;
};

// What a window asks of the menus above it; the application installs them
// for its lifetime. A hook left null does nothing.
struct WindowHooks {
    // Writes text into the hint field.
    void (*showHint)(const char* text) = nullptr;
    // The hint of the open menu level, which the field shows again after a drag.
    const char* (*menuHint)() = nullptr;
    // Puts the window system-menu box onto w's system box.
    void (*placeSystemBox)(const Window* w) = nullptr;
};

// The windows on the desktop, the drag of the active one and the hooks.
struct DesktopState {
    // Head of the windows on the desktop in opening order, linked by
    // nextWindow.
    Window* windowList = nullptr;
    Window* activeWindow = nullptr;
    // Cursor of the Ctrl-F6 walk through windowList.
    Window* cycleWindow = nullptr;

    // Shared with the mouse interrupt handler, which watches the mouse while
    // dragMode is not kDragNone and clears it when it posts MSG_DRAG_END.
    // Interrupts only run at the wait points, so plain variables suffice.
    uint8_t dragMode = kDragNone;
    // Mouse position at which the outline was last moved.
    int16_t dragAnchorX = 0;
    int16_t dragAnchorY = 0;

    // Palette indices of the title bars, set by the application's
    // LayoutDesktop.
    uint8_t activeTitleFillColour = BLUE;
    uint8_t inactiveTitleFillColour = LIGHTGRAY;
    uint8_t activeTitleTextColour = WHITE;
    uint8_t inactiveTitleTextColour = BLACK;

    WindowHooks hooks;

    // What the operation under way has yet to paint.
    PaintBatch paints;

    // No windows, no drag, the first title colours, no hooks. Windows still
    // open are not destroyed.
    void Reset();
};
extern DesktopState desktop;

// Whether object is a window on the desktop. Only the address is compared,
// so a message about a window that is gone may ask.
bool OnDesktop(const View* object);

class Window : public View {
  public:
    // The dialog passes hotkeyIndex 50, the graph window 0; windows are
    // never searched by hotkey.
    Window(int16_t id, const char* label, uint8_t style, uint8_t hotkeyIndex, int16_t x, int16_t y,
           int16_t w, int16_t h);
    // Destroys the client, closes the window and posts MSG_WINDOW_DESTROYED.
    ~Window() override;

    // Activate: brings the window to the front and makes it active.
    void GainFocus() override { Activate(); }
    // DrawDecor, ClearClient, PaintClient.
    void Draw() override;
    // The drag step while desktop.dragMode is set, then Ctrl-F4 / Ctrl-F5 / Ctrl-F6
    // unless the active window is modal, then the active window's client in
    // its client viewport.
    int16_t HandleKey(uint16_t key) override;
    int16_t HandleMessage(Message* message) override;

    virtual bool CanClose() { return true; }
    // Clamps bounds into the desktop and computes clientViewport and the
    // hit areas; restoreRect is set by the constructor only.
    virtual void Layout();
    // Leaves the client viewport selected for the derived class to draw in.
    virtual void PaintClient();

    // Open, Activate and Close give the caller back its drawing state.
    // Puts the window on the desktop: on top, active, drawn; posts
    // MSG_WINDOW_OPENED then MSG_WINDOW_ACTIVATED. A window whose image
    // would not fit one image buffer is switched to repaint mode here.
    void Open();
    // Brings the window to the front, making it active; no effect on a
    // window that is not in desktop.windowList.
    void Activate();
    // Takes the window off the desktop and out of desktop.windowList; the first
    // uncovered window in opening order becomes active. No effect on a
    // window that is not in desktop.windowList.
    void Close();
    void AddControl(Control* control);
    void DrawDecor();
    void ClearClient();

    // Screen management.
    void TakeOff();
    void PutBack();
    void SaveSelf();
    void SaveUnder();
    void RestoreSelf();
    void RestoreUnder();
    // Enters the window into the covering lists of the windows it overlaps,
    // above them, and gives it the largest stackOrder.
    void ComputeCovering();
    void Forget();
    // Gives back, for a window that is leaving the screen, what it covers
    // without an image: its place becomes desktop, and the windows on the
    // screen that it lay on, and every one on the screen above those, show
    // as drawing each of them whole, bottom first, shows them. Only the part
    // of each that the others leave is drawn, and one they hide is not drawn
    // at all, so each window's Draw must paint its whole bounds and nothing
    // outside them. The caller's drawing state comes back.
    void RepaintBelow();

    bool IsModal() const { return (style & kWindowModal) != 0; }
    bool IsRepaintMode() const { return (style & kWindowRepaintMode) != 0; }

    // Moving and sizing (the outline is dragRect, desktop-relative).
    // Toggles the dashed XOR outline of dragRect; the drawing state is the
    // caller's again after it.
    void DrawDragOutline();
    // Closes the window, gives it dragRect, lays it out, reopens it on top
    // and rings the bell.
    void ApplyDragRect();

    uint8_t closeUnasked = 1;
    Rect dragRect;
    Rect restoreRect;
    uint8_t showState = kWindowShown;
    ControlGroup* client = nullptr;
    ViewportRec clientViewport{};
    // Heap images of what the window covers and of itself while taken off,
    // each ImageSizeFor(bounds) bytes from AllocOrDie, or none.
    void* savedUnder = nullptr;
    void* savedSelf = nullptr;
    Window* nextWindow = nullptr;
    Rect captionRect;
    Rect systemBoxRect;
    Rect maximizeBoxRect;
    Rect restoreBoxRect;
    Rect sizeGripRect;
    WindowNode* coveredBy = nullptr;
    WindowNode* covers = nullptr;
    // The last nodes of the two lists, where entries are appended.
    WindowNode* coveredByTail = nullptr;
    WindowNode* coversTail = nullptr;
    // When the window last came on top: larger than that of every window
    // then on the desktop.
    uint64_t stackOrder = 0;

  private:
    void SaveImage(void*& image);
    // "MOVING WIN", the outline and the anchor; a press also reads away the
    // release count so that an earlier release does not end the drag, a key
    // reads the pointer so that the anchor is where the pointer is.
    void StartDrag(uint8_t mode, bool byMouse);
    // The moving keys keep the outline's size and keep it inside the desktop
    // less 2 pixels; the keypad digits size it.
    void KeyboardDragStep(uint16_t key);
    // MSG_DRAG_END: erases the active window's outline, puts the menu's hint
    // back and applies dragRect.
    void EndDrag();
    int16_t HandleMouseDown(Message* message);
    // The client takes the message in the client viewport; the caller's
    // drawing state comes back.
    int16_t HandToClient(Message* message);
    int16_t HandleActivated(Message* message);
};

// Range walks over the window lists: for (Window* q : CoveredBy(w)) ...
inline Window* Itself(Window* w) {
    return w;
}
inline Window* NamedWindow(WindowNode* n) {
    return n->window;
}
using WindowRange = LinkedRange<Window, &Window::nextWindow, &Itself>;
using WindowNodeRange = LinkedRange<WindowNode, &WindowNode::next, &NamedWindow>;
// desktop.windowList, in opening order.
inline WindowRange OpenWindows() {
    return WindowRange(desktop.windowList);
}
// The windows above w that overlap it, in the order they came above it.
inline WindowNodeRange CoveredBy(const Window* w) {
    return WindowNodeRange(w->coveredBy);
}
// The windows below w that it overlaps, in opening order.
inline WindowNodeRange Covers(const Window* w) {
    return WindowNodeRange(w->covers);
}

// The mouse step of a drag, for the application's MSG_DRAG_MOVE: moves the
// active window's outline by the mouse's travel since desktop.dragAnchorX/Y, keeping
// its size and sliding it back inside the desktop less 2 pixels, or, when
// sizing, moves only its bottom-right corner, to no less than 100 x 100 and
// no further than the desktop less 2 pixels; then takes the mouse position
// as the new anchor. Does nothing without an active window or once the drag
// has ended.
void DragStep();
