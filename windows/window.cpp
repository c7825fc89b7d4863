#include "windows/window.h"

#include <vector>

#include "events/key_codes.h"
#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/dos.h"
#include "pc/graphics.h"

DesktopState desktop;

void DesktopState::Reset() {
    *this = DesktopState();
}

namespace {

void RingBell() {
    pc::DosPutChar('\a');
}

void Append(WindowNode*& list, WindowNode*& tail, WindowNode* node, Window* w) {
    node->window = w;
    node->next = nullptr;
    node->prev = tail;
    (tail != nullptr ? tail->next : list) = node;
    tail = node;
}

void Unlink(WindowNode*& list, WindowNode*& tail, const WindowNode* node) {
    (node->prev != nullptr ? node->prev->next : list) = node->next;
    (node->next != nullptr ? node->next->prev : tail) = node->prev;
}

// Drops every node of list together with its pair's other node, found at
// twin from it, in the list of the window the node names.
void DropPairs(WindowNode*& list, WindowNode*& tail, WindowNode* Window::*otherList,
               WindowNode* Window::*otherTail, int twin) {
    while (list != nullptr) {
        WindowNode* gone = list;
        list = gone->next;
        Window* q = gone->window;
        Unlink(q->*otherList, q->*otherTail, gone + twin);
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

void PutImageAt(const Rect& at, void*& image) {
    SetViewport(regions.desktopViewport);
    {
        CursorHidden hidden;
        putimage(at.x1, at.y1, image, COPY_PUT);
    }
    FreeImage(image);
}

void Deactivate() {
    if (desktop.activeWindow == nullptr) {
        return;
    }
    Window* previous = desktop.activeWindow;
    desktop.activeWindow = nullptr;
    previous->DrawDecor();
}

// Draws, bottom first, every marked window at or below q that the walk has
// not reached yet. kRepaintDone marks each window reached, so every window
// and every covering node is looked at once however many paths lead there.
void RepaintUpTo(Window* q) {
    if (q->style & kRepaintDone) {
        return;
    }
    q->style |= kRepaintDone;
    for (WindowNode* n = q->covers; n != nullptr; n = n->next) {
        RepaintUpTo(n->window);
    }
    if (q->style & kRepaintMarked) {
        q->Draw();
    }
}

}  // namespace

bool OnDesktop(const View* object) {
    for (const Window* q = desktop.windowList; q != nullptr; q = q->nextWindow) {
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
    client = nullptr;
    Close();
    events.theQueue.Post(id, MSG_WINDOW_DESTROYED, this);
}

void Window::Layout() {
    const int16_t t = regions.titleBarHeight;
    const int16_t dw = DesktopWidth();
    const int16_t dh = DesktopHeight();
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

    const int16_t w = static_cast<int16_t>(bounds.x2 - bounds.x1);
    const int16_t h = static_cast<int16_t>(bounds.y2 - bounds.y1);
    // The title bar reaches to w - 2t; the maximize (up) box is drawn at
    // w - 2t + 1 .. w - t - 1 and the restore (down) box at w - t .. w - 2.
    captionRect.Set(static_cast<int16_t>(t + 3), 3, static_cast<int16_t>(w - 2 * t),
                    static_cast<int16_t>(t + 3));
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
    const GraphicsStateSaver saved;
    Deactivate();
    Window** tail = &desktop.windowList;
    while (*tail != nullptr) {
        tail = &(*tail)->nextWindow;
    }
    *tail = this;
    nextWindow = nullptr;
    if (ImageSizeFor(bounds) == kImageTooBig) {
        style |= kWindowRepaintMode;
    }
    ComputeCovering();
    if (covers != nullptr) {
        SaveUnder();
    }
    showState = kWindowShown;
    desktop.activeWindow = this;
    Draw();
    events.theQueue.Post(id, MSG_WINDOW_OPENED, this);
    events.theQueue.Post(id, MSG_WINDOW_ACTIVATED, this);
}

void Window::Activate() {
    if (this == desktop.activeWindow || !OnDesktop(this)) {
        return;
    }
    const GraphicsStateSaver saved;
    Deactivate();
    if (showState == kWindowRemoved) {
        return;
    }
    desktop.activeWindow = this;
    if (coveredBy != nullptr) {
        TakeOff();
        for (WindowNode* n = coveredBy; n != nullptr; n = n->next) {
            n->window->PutBack();
        }
        SaveUnder();
        RestoreSelf();
        Forget();
        ComputeCovering();
    }
    showState = kWindowShown;
    DrawDecor();
    events.theQueue.Post(id, MSG_WINDOW_ACTIVATED, this);
}

void Window::Close() {
    if (!OnDesktop(this)) {
        return;
    }
    const GraphicsStateSaver saved;
    if (coveredBy == nullptr) {
        SetViewport(regions.desktopViewport);
        RestoreUnder();
    } else if (showState != kWindowRemoved) {
        TakeOff();
        for (WindowNode* n = coveredBy; n != nullptr; n = n->next) {
            n->window->PutBack();
        }
        showState = kWindowRemoved;
    }
    Forget();

    Window** link = &desktop.windowList;
    while (*link != this) {
        link = &(*link)->nextWindow;
    }
    *link = nextWindow;
    nextWindow = nullptr;
    if (desktop.cycleWindow == this) {
        desktop.cycleWindow = nullptr;
    }
    FreeImage(savedUnder);
    FreeImage(savedSelf);

    Window* successor = desktop.windowList;
    while (successor != nullptr && successor->coveredBy != nullptr &&
           successor->nextWindow != nullptr) {
        successor = successor->nextWindow;
    }
    if (successor == nullptr) {
        desktop.activeWindow = nullptr;
    } else if (successor->coveredBy == nullptr) {
        desktop.activeWindow = successor;
        successor->showState = kWindowShown;
        successor->DrawDecor();
    }
    if (desktop.activeWindow == this) {
        desktop.activeWindow = nullptr;
    }
    if (desktop.activeWindow != nullptr) {
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_ACTIVATED, desktop.activeWindow);
    }
}

void Window::ComputeCovering() {
    for (Window* q = desktop.windowList; q != nullptr; q = q->nextWindow) {
        Rect overlap;
        if (q != this && !IntersectRects(q->bounds, bounds, overlap)) {
            auto* pair = static_cast<WindowNode*>(AllocOrDie(2 * sizeof(WindowNode)));
            Append(q->coveredBy, q->coveredByTail, &pair[0], this);
            Append(covers, coversTail, &pair[1], q);
        }
    }
}

void Window::Forget() {
    // Every node naming this window is paired with one of its own.
    DropPairs(coveredBy, coveredByTail, &Window::covers, &Window::coversTail, 1);
    DropPairs(covers, coversTail, &Window::coveredBy, &Window::coveredByTail, -1);
}

void Window::TakeOff() {
    // Looked at first: a window reached again through another window above
    // it is off the screen already, with everything above it.
    if (showState == kWindowRemoved || showState == kWindowTakenOff) {
        return;
    }
    for (WindowNode* n = coveredBy; n != nullptr; n = n->next) {
        n->window->TakeOff();
    }
    SaveSelf();
    RestoreUnder();
    showState = kWindowTakenOff;
}

void Window::PutBack() {
    if (showState == kWindowShown || showState == kWindowRemoved) {
        return;
    }
    if (covers != nullptr) {
        SaveUnder();
    }
    RestoreSelf();
    showState = kWindowShown;
    for (WindowNode* n = coveredBy; n != nullptr; n = n->next) {
        n->window->PutBack();
    }
}

void Window::SaveImage(void*& image) {
    if (IsRepaintMode()) {
        return;
    }
    FreeImage(image);
    const unsigned size = ImageSizeFor(bounds);
    if (size == kImageTooBig) {
        // No buffer can hold it: from now on the window repaints instead.
        style |= kWindowRepaintMode;
        return;
    }
    image = AllocOrDie(size);
    SetViewport(regions.desktopViewport);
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
        Draw();
    } else if (savedSelf != nullptr) {
        PutImageAt(bounds, savedSelf);
    }
}

void Window::RestoreUnder() {
    SetViewport(regions.desktopViewport);
    if (IsRepaintMode() && covers != nullptr) {
        FillRect(bounds, WHITE);
        RepaintBelow();
    } else if (savedUnder != nullptr) {
        PutImageAt(bounds, savedUnder);
    } else {
        FillRect(bounds, WHITE);
    }
}

void Window::RepaintBelow() {
    // Taken-off windows stay unmarked: they are off the screen and put back
    // by their owners' PutBack, and repainting them here would show them.
    auto markable = [this](const Window* q) {
        return q != this && q->showState != kWindowRemoved && q->showState != kWindowTakenOff;
    };
    // The windows this one lay on, then everything above them, each taken
    // into the work list once.
    std::vector<Window*> work;
    for (WindowNode* n = covers; n != nullptr; n = n->next) {
        Window* q = n->window;
        if (markable(q)) {
            q->style |= kRepaintMarked;
            work.push_back(q);
        }
    }
    while (!work.empty()) {
        Window* q = work.back();
        work.pop_back();
        for (WindowNode* n = q->coveredBy; n != nullptr; n = n->next) {
            Window* above = n->window;
            if (markable(above) && !(above->style & kRepaintMarked)) {
                above->style |= kRepaintMarked;
                work.push_back(above);
            }
        }
    }

    for (Window* q = desktop.windowList; q != nullptr; q = q->nextWindow) {
        if (q->style & kRepaintMarked) {
            RepaintUpTo(q);
        }
    }

    for (Window* q = desktop.windowList; q != nullptr; q = q->nextWindow) {
        q->style &= static_cast<uint8_t>(~(kRepaintMarked | kRepaintDone));
    }
}

int16_t Window::HandleKey(uint16_t key) {
    if (desktop.windowList == nullptr || desktop.activeWindow == nullptr ||
        desktop.activeWindow->showState == kWindowRemoved) {
        return 0;
    }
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
    if (desktop.activeWindow != nullptr && desktop.activeWindow->IsModal()) {
        // Only the client area shows: the viewport's lowest rows lie below
        // the window. A press anywhere else, on the desktop or beyond it,
        // is refused.
        Rect shown = clientViewport.AsRect();
        shown.y2 = static_cast<int16_t>(shown.y2 - regions.titleBarHeight);
        if (shown.ToLocal(input.clickX, input.clickY)) {
            return HandToClient(message);
        }
        RingBell();
        return 0;
    }
    if (!regions.desktopViewport.AsRect().ToLocal(input.clickX, input.clickY)) {
        return 0;
    }

    if (!bounds.ToLocal(input.clickX, input.clickY)) {
        // In opening order, not in stacking order.
        for (Window* q = desktop.windowList; q != nullptr; q = q->nextWindow) {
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
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_CLOSE, desktop.activeWindow);
        desktop.cycleWindow = nullptr;
        return 1;
    }
    if (maximizeBoxRect.Contains(input.clickX, input.clickY)) {
        dragRect.Set(10, 10, static_cast<int16_t>(DesktopWidth() - 10),
                     static_cast<int16_t>(DesktopHeight() - 10));
        events.theQueue.Post(id, MSG_WINDOW_SET_RECT, this);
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
    if (desktop.hooks.placeSystemBox != nullptr && w != nullptr) {
        desktop.hooks.placeSystemBox(w);
    }
    return 1;
}
