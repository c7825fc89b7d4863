/*
 * Keeps overlapping windows on the screen in step with the window lists, and turns keys and mouse
 * presses into operations on them. desktop.windowList holds the opening order, while the paired
 * covering nodes and stackOrder say which window lies over which. To change something underneath,
 * a window and those above it are taken off, and the others are then put back. Pixels come from
 * saved images or, in repaint mode, from redrawing the windows below. Paints are queued in
 * desktop.paints, so the queue must be flushed before the screen is read.
 */
#include "windows/window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "events/key_codes.h"
#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "windows/uncovered_area.h"

DesktopState desktop;

void DesktopState::Reset() {
    *this = DesktopState();
}

namespace {

void RingBell() {
    pc::DosPutChar('\a');
}

// An empty list has a null tail, and then the node becomes the head as well; list and tail must be
// passed as a matching pair.
void Append(WindowNode*& list, WindowNode*& tail, WindowNode* node, Window* w) {
    node->window = w;
    node->next = nullptr;
    node->prev = tail;
    (tail != nullptr ? tail->next : list) = node;
    tail = node;
}

// A node at either end moves the head or tail instead of a neighbour. The node's own links stay as
// they were and its memory is not released here.
void Unlink(WindowNode*& list, WindowNode*& tail, const WindowNode* node) {
    (node->prev != nullptr ? node->prev->next : list) = node->next;
    (node->next != nullptr ? node->next->prev : tail) = node->prev;
}

// Drops every node of list together with its pair's other node, found at
// twin from it, in the list of the window the node names.
void DropPairs(WindowNode*& list, WindowNode*& tail, WindowNode* Window::*otherList,
               WindowNode* Window::*otherTail, int twin) {
    // The head is popped without mending the next node's prev, since the whole list is going and
    // nothing here reads it; tail is cleared once at the end.
    while (list != nullptr) {
        WindowNode* gone = list;
        list = gone->next;
        Window* q = gone->window;
        Unlink(q->*otherList, q->*otherTail, gone + twin);
        // The block starts at the pair's first node. With twin 1 that is gone itself; with twin -1
        // it is gone - 1. Both nodes go with this one call, so the other must be out of its list
        // already.
        FreeBlock(twin > 0 ? gone : gone + twin);
    }
    tail = nullptr;
}

void FreeImage(void*& image) {
    if (image != nullptr) {
        FreeBlock(image);
        image = nullptr;
    }
}

// An operation of the window manager: its paints are made when the
// outermost one ends, and then the caller's drawing state comes back.
class Operation {
  public:
    Operation() { desktop.paints.Begin(); }
    // Members are destroyed after the destructor's body, so saved_ outlives End and the paints End
    // makes cannot leak their drawing state to the caller.
    ~Operation() { desktop.paints.End(); }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

  private:
    const GraphicsStateSaver saved_;
};

void Deactivate() {
    if (desktop.activeWindow == nullptr) {
        return;
    }
    Window* previous = desktop.activeWindow;
    // Cleared before the paint is asked for, because the batch records the active window at that
    // moment; the other way round the title would come out in active colours.
    desktop.activeWindow = nullptr;
    desktop.paints.Decor(previous);
}

bool OnScreen(const Window* q) {
    return q->showState == kWindowShown;
}

bool Inside(const Rect& a, const Rect& b) {
    return a.x1 >= b.x1 && a.y1 >= b.y1 && a.x2 <= b.x2 && a.y2 <= b.y2;
}

// Whether upper lies on lower: they overlap with area and upper came above.
bool LiesOn(const Window* upper, const Window* lower) {
    Rect overlap;
    return upper->stackOrder > lower->stackOrder &&
           !IntersectRects(upper->bounds, lower->bounds, overlap);
}

}  // namespace

bool OnDesktop(const View* object) {
    for (const Window* q : OpenWindows()) {
        if (q == object) {
            return true;
        }
    }
    return false;
}

Window::Window(int16_t aId, const char* aLabel, uint8_t aStyle, uint8_t aHotkeyIndex, int16_t x,
               int16_t y, int16_t w, int16_t h)
    : View(aId, aLabel, 0, aStyle, x, y, w, h) {
    this->hotkeyIndex = aHotkeyIndex;
    clientViewport.clip = 1;
    client = new ControlGroup(0, "", 0, 0, 0, 0);
    // A virtual call in a constructor runs this class's own version, so a derived Layout is not
    // reached from here.
    Layout();
    if (desktop.activeWindow != nullptr) {
        const Rect& a = desktop.activeWindow->bounds;
        restoreRect.Set(static_cast<int16_t>(a.x1 + 20), static_cast<int16_t>(a.y1 + 20),
                        static_cast<int16_t>(a.x1 + 310), static_cast<int16_t>(a.y1 + 200));
    } else {
        restoreRect.Set(20, 20, 310, 210);
    }
}

Window::~Window() {
    delete client;
    // Paints made during Close may still reach ClearClient, which tests client for null before
    // drawing it.
    client = nullptr;
    Close();
    // The pointer in this message outlives the object, so a receiver may compare it, as OnDesktop
    // does, but not follow it.
    events.theQueue.Post(id, MSG_WINDOW_DESTROYED, this);
}

void Window::Layout() {
    const int16_t t = regions.titleBarHeight;
    const int16_t dw = DesktopWidth();
    const int16_t dh = DesktopHeight();
    // A box that reaches too far is trimmed, not moved: on a desktop 640 wide an x2 of 700 becomes
    // 638 and x1 stays. The minimum size is applied last, so x2 ends above x1 and y2 above y1
    // whatever the earlier clamps did.
    if (bounds.x2 > dw - 2) {
        bounds.x2 = static_cast<int16_t>(dw - 2);
    }
    if (bounds.y2 > dh - 2) {
        bounds.y2 = static_cast<int16_t>(dh - 2);
    }
    if (bounds.x1 < 2) {
        bounds.x1 = 2;
    }
    if (bounds.y1 < 2) {
        bounds.y1 = 2;
    }
    if (bounds.x2 <= bounds.x1) {
        bounds.x2 = static_cast<int16_t>(bounds.x1 + 1);
    }
    if (bounds.y2 <= bounds.y1) {
        bounds.y2 = static_cast<int16_t>(bounds.y1 + 1);
    }

    const int16_t dx = regions.desktopViewport.x1;
    const int16_t dy = regions.desktopViewport.y1;
    // As tall as the frame's interior but starting below the title bar: its
    // lowest t rows lie outside the window, and clients keep above them.
    clientViewport.x1 = static_cast<int16_t>(bounds.x1 + dx + 3);
    clientViewport.y1 = static_cast<int16_t>(bounds.y1 + dy + t + 3);
    clientViewport.x2 = static_cast<int16_t>(bounds.x2 + dx - 3);
    clientViewport.y2 = static_cast<int16_t>(bounds.y2 + dy + t - 3);

    // Distances between inclusive edges, so window-relative columns run from 0 to w and rows from
    // 0 to h.
    const int16_t w = static_cast<int16_t>(bounds.x2 - bounds.x1);
    const int16_t h = static_cast<int16_t>(bounds.y2 - bounds.y1);
    // The title bar reaches to w - 2t; the maximize (up) box is drawn at
    // w - 2t + 1 .. w - t - 1 and the restore (down) box at w - t .. w - 2.
    captionRect.Set(static_cast<int16_t>(t + 3), 3, static_cast<int16_t>(w - 2 * t),
                    static_cast<int16_t>(t + 3));
    // For t = 10 and w = 200 the row of boxes reads: system 3..13, caption 13..180, maximize
    // 181..189, restore 190..198.
    systemBoxRect.Set(3, 3, static_cast<int16_t>(t + 3), static_cast<int16_t>(t + 3));
    maximizeBoxRect.Set(static_cast<int16_t>(w - 2 * t + 1), 3, static_cast<int16_t>(w - t - 1),
                        static_cast<int16_t>(t + 3));
    restoreBoxRect.Set(static_cast<int16_t>(w - t), 3, static_cast<int16_t>(w - 2),
                       static_cast<int16_t>(t + 3));
    sizeGripRect.Set(static_cast<int16_t>(w - 6), static_cast<int16_t>(h - 6), w, h);
}

void Window::Draw() {
    DrawDecor();
    ClearClient();
    PaintClient();
}

void Window::PaintClient() {
    SetViewport(clientViewport);
}

void Window::DrawDecor() {
    SetViewport(regions.desktopViewport);
    // During a batched paint desktop.activeWindow is the one recorded with the paint, so this test
    // gives the colours of the time of asking.
    if (this == desktop.activeWindow) {
        DrawWindowDecor(bounds, label, desktop.activeTitleFillColour,
                        desktop.activeTitleTextColour);
    } else {
        DrawWindowDecor(bounds, label, desktop.inactiveTitleFillColour,
                        desktop.inactiveTitleTextColour);
    }
}

void Window::ClearClient() {
    SetViewport(clientViewport);
    const int16_t cw = static_cast<int16_t>(clientViewport.x2 - clientViewport.x1);
    const int16_t ch = static_cast<int16_t>(clientViewport.y2 - clientViewport.y1);
    Rect area;
    // The title bar's height comes off the bottom because the viewport runs that far below the
    // window; filling all of it would paint over whatever lies beneath the frame.
    area.Set(1, 1, static_cast<int16_t>(cw - 1),
             static_cast<int16_t>(ch - regions.titleBarHeight - 1));
    FillRect(area, WHITE);
    if (client != nullptr) {
        client->Draw();
    }
}

void Window::AddControl(Control* control) {
    client->AddChild(control);
}

void Window::Open() {
    if (OnDesktop(this)) {
        return;
    }
    const Operation operation;
    // Comes before SaveUnder, so that the image kept of what lies below shows the previous
    // window's title in inactive colours.
    Deactivate();
    Window* last = nullptr;
    for (Window* q : OpenWindows()) {
        last = q;
    }
    (last != nullptr ? last->nextWindow : desktop.windowList) = this;
    nextWindow = nullptr;
    // Decided before SaveUnder, which keeps no image for a window in repaint mode.
    if (ImageSizeFor(bounds) == kImageTooBig) {
        style |= kWindowRepaintMode;
    }
    // Fills covers, which decides whether anything below needs saving. With nothing below,
    // RestoreUnder later paints plain desktop.
    ComputeCovering();
    if (covers != nullptr) {
        SaveUnder();
    }
    showState = kWindowShown;
    desktop.activeWindow = this;
    desktop.paints.Whole(this, bounds);
    events.theQueue.Post(id, MSG_WINDOW_OPENED, this);
    events.theQueue.Post(id, MSG_WINDOW_ACTIVATED, this);
}

void Window::Activate() {
    if (this == desktop.activeWindow || !OnDesktop(this)) {
        return;
    }
    const Operation operation;
    Deactivate();
    if (showState == kWindowRemoved) {
        return;
    }
    desktop.activeWindow = this;
    // With nothing above it the window is already in front of all it overlaps, and a new title bar
    // is enough.
    if (coveredBy != nullptr) {
        TakeOff();
        for (Window* q : CoveredBy(this)) {
            q->PutBack();
        }
        // The windows that were above are back on the screen and now lie under this one, so the
        // image is taken even when covers is empty.
        SaveUnder();
        RestoreSelf();
        // Waits until the walk over coveredBy is done, since it frees those nodes. ComputeCovering
        // then needs both lists empty, or it would enter the same pairs twice.
        Forget();
        ComputeCovering();
    }
    showState = kWindowShown;
    desktop.paints.Decor(this);
    events.theQueue.Post(id, MSG_WINDOW_ACTIVATED, this);
}

void Window::Close() {
    if (!OnDesktop(this)) {
        return;
    }
    const Operation operation;
    // Nothing lies on an uncovered window, so giving back what is under it is enough. A covered
    // one must first have those above lifted, or the restored pixels would overwrite them.
    if (coveredBy == nullptr) {
        SetViewport(regions.desktopViewport);
        RestoreUnder();
    } else if (showState != kWindowRemoved) {
        TakeOff();
        for (Window* q : CoveredBy(this)) {
            q->PutBack();
        }
        showState = kWindowRemoved;
    }
    // Comes after RestoreUnder and the walk above, which still read the covering lists.
    Forget();

    Window* before = nullptr;
    for (Window* q : OpenWindows()) {
        if (q == this) {
            break;
        }
        before = q;
    }
    (before != nullptr ? before->nextWindow : desktop.windowList) = nextWindow;
    nextWindow = nullptr;
    if (desktop.cycleWindow == this) {
        desktop.cycleWindow = nullptr;
    }
    // An image handed to the batch has left a null here, so this releases just what was not used,
    // such as the savedSelf that TakeOff made.
    FreeImage(savedUnder);
    FreeImage(savedSelf);

    // The first uncovered window in opening order, or the last window.
    Window* successor = nullptr;
    for (Window* q : OpenWindows()) {
        successor = q;
        if (q->coveredBy == nullptr) {
            break;
        }
    }
    if (successor == nullptr) {
        desktop.activeWindow = nullptr;
    } else if (successor->coveredBy == nullptr) {
        desktop.activeWindow = successor;
        successor->showState = kWindowShown;
        desktop.paints.Decor(successor);
    }
    // Reached with the closing window still active when the search found no uncovered successor;
    // the pointer must not stay on a window that has left the list.
    if (desktop.activeWindow == this) {
        desktop.activeWindow = nullptr;
    }
    if (desktop.activeWindow != nullptr) {
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_ACTIVATED, desktop.activeWindow);
    }
}

void Window::ComputeCovering() {
    uint64_t top = 0;
    for (Window* q : OpenWindows()) {
        Rect overlap;
        if (q != this && !IntersectRects(q->bounds, bounds, overlap)) {
            // One allocation holds both nodes, and DropPairs relies on their order: the node for
            // q's coveredBy first, the one for covers second.
            auto* pair = static_cast<WindowNode*>(AllocOrDie(2 * sizeof(WindowNode)));
            Append(q->coveredBy, q->coveredByTail, &pair[0], this);
            Append(covers, coversTail, &pair[1], q);
        }
        if (q != this) {
            top = std::max(top, q->stackOrder);
        }
    }
    // Every other window counts here, overlapping or not: beside windows at 3 and 5 this one gets
    // 6, and a lone window gets 1.
    stackOrder = top + 1;
}

void Window::Forget() {
    // Every node naming this window is paired with one of its own.
    DropPairs(coveredBy, coveredByTail, &Window::covers, &Window::coversTail, 1);
    // Nodes in covers are second in their block, so the partner lies one back; those in coveredBy
    // are first, hence the 1 above.
    DropPairs(covers, coversTail, &Window::coveredBy, &Window::coveredByTail, -1);
}

void Window::TakeOff() {
    // Looked at first: a window reached again through another window above
    // it is off the screen already, with everything above it.
    if (showState == kWindowRemoved || showState == kWindowTakenOff) {
        return;
    }
    const Operation operation;
    // The windows above leave first, so that SaveSelf can read this one whole and RestoreUnder
    // does not paint across them.
    for (Window* q : CoveredBy(this)) {
        q->TakeOff();
    }
    // Must precede RestoreUnder, which paints over the very pixels being saved.
    SaveSelf();
    RestoreUnder();
    showState = kWindowTakenOff;
}

void Window::PutBack() {
    // The walks can reach a window by more than one path; the second time it is already shown and
    // must not save or paint again.
    if (showState == kWindowShown || showState == kWindowRemoved) {
        return;
    }
    const Operation operation;
    // Taken before RestoreSelf covers those pixels.
    if (covers != nullptr) {
        SaveUnder();
    }
    RestoreSelf();
    showState = kWindowShown;
    for (Window* q : CoveredBy(this)) {
        q->PutBack();
    }
}

void Window::SaveImage(void*& image) {
    if (IsRepaintMode()) {
        return;
    }
    // An image still held from an earlier save would otherwise be lost when the pointer is
    // overwritten.
    FreeImage(image);
    const unsigned size = ImageSizeFor(bounds);
    if (size == kImageTooBig) {
        // No buffer can hold it: from now on the window repaints instead.
        style |= kWindowRepaintMode;
        return;
    }
    image = AllocOrDie(size);
    // Paints still in the queue are not on the screen yet, and getimage would read stale pixels
    // without this.
    desktop.paints.Flush();
    // Selected after Flush, whose paints choose viewports of their own; bounds is relative to the
    // desktop.
    SetViewport(regions.desktopViewport);
    // Keeps the pointer's shape out of the image, which would otherwise bring it back at an old
    // position.
    CursorHidden hidden;
    getimage(bounds.x1, bounds.y1, bounds.x2, bounds.y2, image);
}

void Window::SaveSelf() {
    SaveImage(savedSelf);
}

void Window::SaveUnder() {
    SaveImage(savedUnder);
}

void Window::RestoreSelf() {
    if (IsRepaintMode()) {
        desktop.paints.Whole(this, bounds);
    } else if (savedSelf != nullptr) {
        // Hands the buffer over and leaves savedSelf null. Without an image and outside repaint
        // mode nothing is painted.
        desktop.paints.Image(bounds, savedSelf);
    }
}

void Window::RestoreUnder() {
    // Three sources in turn: the windows below drawn afresh, the saved image, and plain desktop
    // when neither applies.
    if (IsRepaintMode() && covers != nullptr) {
        RepaintBelow();
    } else if (savedUnder != nullptr) {
        desktop.paints.Image(bounds, savedUnder);
    } else {
        desktop.paints.Desktop(bounds);
    }
}

void Window::RepaintBelow() {
    if (covers == nullptr) {
        return;
    }
    // The windows on the screen, bottom first. Taken-off windows are off the
    // screen and put back by their owners' PutBack: they are left out.
    auto below = [](const Window* a, const Window* b) { return a->stackOrder < b->stackOrder; };
    std::vector<Window*> stack;
    for (Window* q : OpenWindows()) {
        if (q != this && OnScreen(q)) {
            stack.push_back(q);
        }
    }
    // The window list is in opening order and Activate does not reorder it, so the stacking has to
    // come from stackOrder.
    std::sort(stack.begin(), stack.end(), below);

    // Bottom up, the windows to repaint: those this one lay on and every one
    // that lies on a window to repaint, which overlaps one of them with area
    // (a bounds that lies inside another's adds nothing to that test).
    std::vector<Window*> repainted;
    std::vector<Rect> reach;
    Rect all = bounds;
    for (Window* q : stack) {
        Rect overlap;
        // Catches windows this one never touched. If it lay on A, and B lies on A elsewhere,
        // drawing A whole would cover part of B, so B is repainted too.
        const bool onOne = std::any_of(reach.begin(), reach.end(), [&](const Rect& r) {
            return !IntersectRects(r, q->bounds, overlap);
        });
        if (!onOne && !LiesOn(this, q)) {
            continue;
        }
        repainted.push_back(q);
        if (std::none_of(reach.begin(), reach.end(),
                         [&](const Rect& r) { return Inside(q->bounds, r); })) {
            reach.push_back(q->bounds);
        }
        // The area examined must span all repainted windows, as parts of them may lie outside this
        // one's bounds.
        all = Around(all, q->bounds);
    }

    // Top down, the part of each that the ones above leave, and the box
    // around it; a window they hide is not drawn.
    UncoveredArea left(all);
    std::vector<std::pair<Window*, Rect>> shown;
    for (auto it = repainted.rbegin(); it != repainted.rend(); ++it) {
        Rect box;
        if (left.BoundsWithin((*it)->bounds, box)) {
            shown.emplace_back(*it, box);
            left.Remove((*it)->bounds);
        }
    }

    const Operation operation;
    // shown was gathered top first, so walking it backwards queues the lowest window first.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        desktop.paints.Whole(it->first, it->second);
    }
    // What none of them takes of this window's place becomes desktop.
    for (const Rect& part : left.PartsWithin(bounds)) {
        desktop.paints.Desktop(part);
    }
}

int16_t Window::HandleKey(uint16_t key) {
    // Keys go by the active window, whichever window received the message.
    if (desktop.windowList == nullptr || desktop.activeWindow == nullptr ||
        desktop.activeWindow->showState == kWindowRemoved) {
        return 0;
    }
    // While a drag is on it takes all keys, ahead of the shortcuts and the client, even in a modal
    // window.
    if (desktop.dragMode != kDragNone) {
        KeyboardDragStep(key);
        return 1;
    }
    if (!desktop.activeWindow->IsModal()) {
        switch (key) {
            case KEY_CTRL_F4:
                events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_CLOSE,
                                     desktop.activeWindow);
                desktop.cycleWindow = nullptr;
                return 1;
            case KEY_CTRL_F5:
                StartDrag(kDragMoving, false);
                return 1;
            case KEY_CTRL_F6:
                // A null cursor starts at the head. With A, B and C opened in that order and C
                // active, repeated presses activate A, B, C and then A again, since the step past
                // C leaves null.
                if (desktop.cycleWindow == nullptr) {
                    desktop.cycleWindow = desktop.windowList;
                }
                if (desktop.cycleWindow == nullptr || desktop.cycleWindow == desktop.activeWindow) {
                    return 0;
                }
                desktop.cycleWindow->Activate();
                desktop.cycleWindow = desktop.cycleWindow->nextWindow;
                return 1;
            default:
                break;
        }
    }
    Window* active = desktop.activeWindow;
    if (active->client == nullptr) {
        return 0;
    }
    const GraphicsStateSaver saved;
    SetViewport(active->clientViewport);
    return active->client->HandleKey(key);
}

int16_t Window::HandToClient(Message* message) {
    if (client == nullptr) {
        return 0;
    }
    const GraphicsStateSaver saved;
    SetViewport(clientViewport);
    return client->HandleMessage(message);
}

int16_t Window::HandleMessage(Message* message) {
    switch (message->code) {
        case MSG_KEY:
            // The key is taken from events.lastKey, not from the message.
            return HandleKey(events.lastKey);
        case MSG_MOUSE_DOWN:
            return HandleMouseDown(message);
        case MSG_WINDOW_OPENED:
            return 1;
        case MSG_WINDOW_ACTIVATED:
            return HandleActivated(message);
        case MSG_DRAG_END:
            EndDrag();
            return 1;
        case MSG_WINDOW_SET_RECT:
            ApplyDragRect();
            return 1;
        default:
            return HandToClient(message);
    }
}

int16_t Window::HandleMouseDown(Message* message) {
    if (input.theMouse != nullptr) {
        input.theMouse->GetPosition();
    }
    input.clickX = input.mouseX;
    input.clickY = input.mouseY;
    // Tested before any other hit area, so a modal window cannot be moved, sized or left by a
    // press.
    if (desktop.activeWindow != nullptr && desktop.activeWindow->IsModal()) {
        // Only the client area shows: the viewport's lowest rows lie below
        // the window. A press anywhere else, on the desktop or beyond it,
        // is refused.
        Rect shown = clientViewport.AsRect();
        // With a title bar of 10 and a window bottom at 150 on a desktop starting at row 0, the
        // viewport ends at 157 and this gives 147, the last row inside the frame.
        shown.y2 = static_cast<int16_t>(shown.y2 - regions.titleBarHeight);
        if (shown.ToLocal(input.clickX, input.clickY)) {
            return HandToClient(message);
        }
        RingBell();
        return 0;
    }
    // ToLocal also shifts the click when it succeeds: to desktop coordinates here, then to window
    // coordinates by the test on bounds, which is what the hit rectangles below are measured in.
    if (!regions.desktopViewport.AsRect().ToLocal(input.clickX, input.clickY)) {
        return 0;
    }

    if (!bounds.ToLocal(input.clickX, input.clickY)) {
        // In opening order, not in stacking order.
        for (Window* q : OpenWindows()) {
            if (q->bounds.Contains(input.clickX, input.clickY)) {
                q->Activate();
                return 1;
            }
        }
        return 0;
    }

    if (captionRect.Contains(input.clickX, input.clickY)) {
        StartDrag(kDragMoving, true);
        return 1;
    }
    if (sizeGripRect.Contains(input.clickX, input.clickY)) {
        StartDrag(kDragSizing, true);
        return 1;
    }
    if (systemBoxRect.Contains(input.clickX, input.clickY)) {
        // The close is posted, not carried out, so the window is still open when this returns.
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_CLOSE, desktop.activeWindow);
        desktop.cycleWindow = nullptr;
        return 1;
    }
    if (maximizeBoxRect.Contains(input.clickX, input.clickY)) {
        dragRect.Set(10, 10, static_cast<int16_t>(DesktopWidth() - 10),
                     static_cast<int16_t>(DesktopHeight() - 10));
        events.theQueue.Post(id, MSG_WINDOW_SET_RECT, this);
        // bounds is still the old rectangle here, as the new one waits in dragRect for the posted
        // message; this is what the restore box later goes back to.
        restoreRect = bounds;
        return 1;
    }
    if (restoreBoxRect.Contains(input.clickX, input.clickY)) {
        dragRect = restoreRect;
        events.theQueue.Post(id, MSG_WINDOW_SET_RECT, this);
        return 1;
    }
    // Presses elsewhere are not passed to the client of a window that is not modal.
    return 0;
}

int16_t Window::HandleActivated(Message* message) {
    auto* w = static_cast<Window*>(message->object);
    // The hook is given the window named in the message, which need not be the one handling it.
    if (desktop.hooks.placeSystemBox != nullptr && w != nullptr) {
        desktop.hooks.placeSystemBox(w);
    }
    return 1;
}
