/*
 * Runs the program from graphics start-up to quit as one message loop. The constructor takes over
 * the interrupt vectors, whose handlers post into events.theQueue; RunOnce takes the messages off
 * again and HandleCurrentMessage offers each one to DefaultMessage, then to the open menu and last
 * to the active window, stopping as soon as one of the first two claims it. RunModal nests the
 * same RunOnce for a dialog while the outer queue is put aside. The order inside StartUp matters,
 * because its steps read regions, colours and menu items that earlier steps have set.
 */
#include "app/application.h"

#include <cstddef>

#include "app/desktop.h"
#include "app/dos_shell.h"
#include "app/graphics_startup.h"
#include "app/interrupt_handlers.h"
#include "app/message_check.h"
#include "events/key_codes.h"
#include "gfx/mouse_cursor.h"
#include "pc/graphics.h"
#include "pc/interrupts.h"
#include "pc/pump.h"
#include "windows/window.h"

namespace {

// The texts are held in the rows, so the tables need no relocation and stay
// in read-only data.
struct SystemMenuRow {
    // DoCommand tests these values against the kCmd constants, so an id changed here needs its
    // constant changed as well.
    int16_t id;
    // Room for 11 characters and the terminator, the ampersand included; a longer literal does not
    // compile.
    char label[12];
    char hint[24];
};

// Close has to stay the last row: BuildMenus disables the items by index and leaves just the last
// one enabled.
constexpr SystemMenuRow kDesktopMenuRows[kSystemMenuSize] = {
    {1000, "&Restore", "Restore windnow "}, {1001, "&Move", "Move window"},
    {1002, "&Size", "Change window size"},  {1003, "Mi&nimize", "Iconinize window"},
    {1004, "Ma&ximize", "Streatch window"}, {1005, "Close", "Close window"},
};

// Close is last here too, since BuildMenus ties Alt+F4 to the item at kSystemMenuSize - 1.
constexpr SystemMenuRow kWindowMenuRows[kSystemMenuSize] = {
    {2000, "&Restore", "Restore windnow to "}, {2001, "&Move", "Move window"},
    {2002, "&Size", "Change window size"},     {2003, "Mi&nimize", "Iconinize window"},
    {2004, "Ma&ximize", "Streatch window"},    {2005, "Close", "Close window"},
};

// A system menu box sits in the title row at the root item's left end.
void PlaceSystemBox(PopupMenu* box, const MenuItem* root) {
    box->bounds.x1 = root->bounds.x1 + 1;
    box->bounds.y1 = root->bounds.y1 + 1;
    // Needs titleBarHeight, which StartGraphics sets. With a height of 20 and a root item starting
    // at 0, the box runs from x = 1 to x = 19.
    box->bounds.x2 = static_cast<int16_t>(box->bounds.x1 + regions.titleBarHeight - 2);
    box->bounds.y2 = root->bounds.y2 - 1;
}

// With no menu open the result is an empty text, not a null pointer.
const char* OpenMenuHint() {
    return menus.openMenu != nullptr ? menus.openMenu->hint : "";
}

// The box moves one pixel inside the window's system box.
void PlaceWindowMenuBox(const Window* w) {
    if (session.windowMenuBox == nullptr) {
        return;
    }
    // Window bounds count from the desktop viewport and the box from the shell viewport, so the
    // distance between the two is added. With a title bar height of 20 the viewports lie 40 rows
    // apart, and a window at (0, 0) gets its box at (4, 44).
    const int16_t x = static_cast<int16_t>(w->bounds.x1 + regions.desktopViewport.x1 -
                                           regions.shellViewport.x1 + 4);
    const int16_t y = static_cast<int16_t>(w->bounds.y1 + regions.desktopViewport.y1 -
                                           regions.shellViewport.y1 + 4);
    // MoveBy takes a distance, so the present position is subtracted; placing the box twice on the
    // same window then moves it no further.
    MenuItem::MoveBy(session.windowMenuBox,
                     static_cast<int16_t>(x - session.windowMenuBox->bounds.x1),
                     static_cast<int16_t>(y - session.windowMenuBox->bounds.y1));
    // Clears kViewHidden, which BuildMenus and CloseWindow set.
    session.windowMenuBox->flags = 0;
}

// The menu is shut out while a window is being dragged or a modal window is active. RunOnce
// applies the same test before it calls Idle.
bool MenuMaySeeMessages() {
    return desktop.activeWindow == nullptr ||
           (desktop.dragMode == kDragNone && !desktop.activeWindow->IsModal());
}

}  // namespace

WindowHooks ApplicationWindowHooks() {
    WindowHooks hooks;
    hooks.showHint = MenuItem::ShowHint;
    hooks.menuHint = OpenMenuHint;
    hooks.placeSystemBox = PlaceWindowMenuBox;
    return hooks;
}

// Create the object with new, because GiveBackForFatalExit deletes session.theApp. itemCapacity is
// declared before menuItems and so is set first: a capacity of 10 becomes 40 and gives 41 slots,
// all null, which lets the destructor delete unused ones without a test.
Application::Application(int16_t capacity, const char* titleText)
    : itemCapacity(capacity < kMinItemCapacity ? kMinItemCapacity : capacity),
      menuItems(new MenuItem*[static_cast<std::size_t>(itemCapacity) + 1]()),
      title(titleText) {
    for (int i = 0; i < kSystemMenuSize; ++i) {
        session.desktopMenuItems[i] = nullptr;
        session.windowMenuItems[i] = nullptr;
    }
    session.theApp = this;
    // A virtual call in a constructor runs this class's version, so an override of ResetQueue is
    // not reached from here. The queue is emptied before the handlers that post into it are
    // installed.
    ResetQueue();
    HookInterrupts();
    // Set before StartUp, so that a failure in StartGraphics already gives the vectors back.
    events.fatalExitHook = GiveBackForFatalExit;
    desktop.hooks = ApplicationWindowHooks();
}

Application::~Application() {
    // Runs up to and including itemCapacity, since the array has one slot more than the capacity.
    for (int16_t i = 0; i <= itemCapacity; ++i) {
        delete menuItems[i];
    }
    delete session.desktopMenuBox;
    // The pointer outlives this object in session, so it is cleared; PlaceWindowMenuBox,
    // CloseWindow and DrawDesktop test the box pointers for null.
    session.desktopMenuBox = nullptr;
    for (MenuItem*& item : session.desktopMenuItems) {
        delete item;
        item = nullptr;
    }
    delete session.windowMenuBox;
    session.windowMenuBox = nullptr;
    for (MenuItem*& item : session.windowMenuItems) {
        delete item;
        item = nullptr;
    }
    delete menuBar;
    delete[] menuItems;
    // openMenu may still be the menu bar just deleted, and the accelerator refers to a deleted
    // window menu item, so both are dropped.
    menus.openMenu = nullptr;
    menus.acceleratorCount = 0;
    // Comes before the mouse object is deleted, because MouseHandler uses that object.
    UnhookInterrupts();
    // A later fatal exit must not try to delete this application again.
    events.fatalExitHook = nullptr;
    desktop.hooks = WindowHooks();
    delete input.theMouse;
    input.theMouse = nullptr;
    // Another application may have registered itself since; its entry is left alone.
    if (session.theApp == this) {
        session.theApp = nullptr;
    }
}

// Builds the root item first, as both boxes take it as parent and copy their position from its
// bounds. The items go into session, not into menuItems, and the destructor frees them from there.
void Application::BuildMenus() {
    MenuItem* root = new MenuItem(0, title, "WELCOME ANY USERS", nullptr);
    menuItems[0] = root;

    // The label's hotkey is the space character, so Alt+Space opens it.
    session.desktopMenuBox = new PopupMenu(kDesktopMenuBoxId, "& ", "ALT_SPACE", root);
    PlaceSystemBox(session.desktopMenuBox, root);
    for (int i = 0; i < kSystemMenuSize; ++i) {
        const SystemMenuRow& row = kDesktopMenuRows[i];
        session.desktopMenuItems[i] =
            new MenuItem(row.id, row.label, row.hint, session.desktopMenuBox);
        // Disables items 0 to kSystemMenuSize - 2, so Close alone can be chosen in the desktop
        // menu.
        if (i < kSystemMenuSize - 1) {
            session.desktopMenuItems[i]->flags |= kViewDisabled;
        }
    }

    session.windowMenuBox = new PopupMenu(kWindowMenuBoxId, "", "", root);
    PlaceSystemBox(session.windowMenuBox, root);
    // Stays hidden until PlaceWindowMenuBox puts it on a window.
    session.windowMenuBox->flags = kViewHidden;
    // On a window the box's right and bottom edges fall on the frame that
    // the window's decoration draws around its system box.
    session.windowMenuBox->faceInset = Rect{0, 0, 1, 1};
    for (int i = 0; i < kSystemMenuSize; ++i) {
        const SystemMenuRow& row = kWindowMenuRows[i];
        session.windowMenuItems[i] =
            new MenuItem(row.id, row.label, row.hint, session.windowMenuBox);
    }

    // Starting from zero keeps a repeated build from adding the accelerator twice.
    menus.acceleratorCount = 0;
    menus.AddAccelerator(KEY_ALT_F4, kCmdDesktopClose,
                         session.windowMenuItems[kSystemMenuSize - 1]);
}

// Returns 1 for an id it has dealt with and 0 for others. Quitting, moving, sizing and closing are
// posted and not done on the spot, so they happen in a later turn of the loop, after the present
// message is finished.
int16_t Application::DoCommand(int32_t id) {
    switch (id) {
        case kCmdDesktopClose:
            events.theQueue.Post(0, MSG_QUIT, nullptr);
            return 1;
        case kCmdWindowMove:
        case kCmdWindowSize:
            // The active window takes it as Ctrl+F5: keyboard move or size.
            events.lastKey = KEY_CTRL_F5;
            // The message carries no key code. Whoever handles MSG_KEY reads events.lastKey, which
            // is why that is set first.
            events.theQueue.Post(0, MSG_KEY, nullptr);
            return 1;
        case kCmdWindowClose:
            if (desktop.activeWindow != nullptr) {
                // The window may be gone by the time this message is taken off, so DefaultMessage
                // looks the pointer up with OnDesktop before using it.
                events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_CLOSE,
                                     desktop.activeWindow);
            }
            return 1;
        case kCmdDosShell:
            DosShell();
            return 1;
        default:
            return 0;
    }
}

// First to see each message. A result other than 0 claims it and becomes the result of RunOnce,
// which is how kRunQuit reaches Run and the two dialog results reach RunModal.
int16_t Application::DefaultMessage(Message* message) {
    switch (message->code) {
        case MSG_QUIT:
            return kRunQuit;
        case MSG_KEY:
            return HandleKey(events.lastKey);
        case MSG_BREAK:
            FatalExit("Ctrl  Break Pressed");
        case MSG_COMMAND:
            // Just the low byte counts: an override of DoCommand that returns 256 is taken as 0,
            // and one that returns -1 becomes 255, which is kRunQuit.
            return DoCommand(message->id) & 0xFF;
        case MSG_WINDOW_CLOSE:
            if (message->object != nullptr && !OnDesktop(message->object)) {
                return 1;  // closed already
            }
            return CloseWindow(static_cast<Window*>(message->object));
        case MSG_WINDOW_ACTIVATED:
            // Taken here, so that nobody acts on a window that is gone.
            return OnDesktop(message->object) ? 0 : 1;
        case MSG_DRAG_MOVE:
            DragStep();
            return 1;
        case MSG_DIALOG_OK:
            return kRunDialogOk;
        case MSG_DIALOG_CANCEL:
            return kRunDialogCancel;
        default:
            return 0;
    }
}

int16_t Application::AfterMessage(Message*) {
    return 0;
}

void Application::Idle() {}

int16_t Application::HandleKey(uint16_t) {
    return 0;
}

// Works through the queue until it is empty or a message ends the pass. Messages may remain after
// an early return, so Run and RunModal test the queue before they wait.
int16_t Application::RunOnce() {
    int16_t result = 0;
    while (events.theQueue.Get(events.currentMessage)) {
        const MessageCheck check(events.currentMessage);
        bool endsPass = false;
        result = HandleCurrentMessage(&endsPass);
        check.Verify();
        if (endsPass) {
            return result;
        }
    }
    // Reached once the queue has been emptied, so Idle is not called on a pass that ended early.
    if (menus.menuActive == 0 && MenuMaySeeMessages()) {
        Idle();
    }
    return result;
}

int16_t Application::HandleCurrentMessage(bool* endsPass) {
    *endsPass = true;
    int16_t result = DefaultMessage(&events.currentMessage);
    if (result != 0) {
        return result;
    }
    if (MenuMaySeeMessages()) {
        result = menus.openMenu->HandleMessage(&events.currentMessage);
    }
    // An active menu ends the pass even with result 0, which keeps the message from the active
    // window and from AfterMessage.
    if (menus.menuActive != 0 || result != 0) {
        return result;
    }
    if (desktop.activeWindow != nullptr) {
        desktop.activeWindow->HandleMessage(&events.currentMessage);
    }
    AfterMessage(&events.currentMessage);
    *endsPass = false;
    return result;
}

void Application::ResetQueue() {
    events.theQueue.Clear();
}

// DrawDesktop reads the menu bar, the root item and the hint colour, so this has to run before it.
// Earlier menu objects are not deleted here; call it once per application.
void Application::Init() {
    menus.menuActive = 0;
    menuBar = new MenuItem("INIT", "");
    menus.menuTextColour = BLACK;
    menus.menuSelectedTextColour = WHITE;
    menus.menuDisabledTextColour = DARKGRAY;
    menus.menuSelectedFillColour = BLUE;
    menus.hintFillColour = LIGHTGRAY;
    menus.hintTextColour = BLACK;
    menus.menuFillColour = WHITE;
    BuildMenus();
}

// Takes two title bar heights off the top and the bottom. On a 640 by 480 screen the shell
// viewport spans rows 5 to 474, which leaves rows 45 to 434 for windows, above the status fields.
void Application::LayoutDesktop() {
    regions.desktopViewport = regions.shellViewport;
    regions.desktopViewport.y1 =
        static_cast<int16_t>(regions.desktopViewport.y1 + 2 * regions.titleBarHeight);
    regions.desktopViewport.y2 =
        static_cast<int16_t>(regions.desktopViewport.y2 - 2 * regions.titleBarHeight);
    desktop.windowList = nullptr;
    desktop.activeWindow = nullptr;
    desktop.activeTitleFillColour = BLUE;
    desktop.inactiveTitleFillColour = LIGHTGRAY;
    desktop.activeTitleTextColour = WHITE;
    desktop.inactiveTitleTextColour = BLACK;
}

void Application::Started() {}

void Application::StartUp() {
    StartGraphics();
    Init();
    DrawDesktop(*this);
    LayoutDesktop();
    Started();
    if (MouseDriverInstalled() && interrupts.noMouse == 0) {
        // The object exists before the vector is hooked, as MouseHandler does nothing but chain
        // while input.theMouse is null.
        input.theMouse = new MouseCursor();
        HookMouseInterrupt();
    }
}

void Application::Run() {
    StartUp();
    while (RunOnce() != kRunQuit) {
        // Waiting with messages still queued would hold them up until the next interrupt.
        if (events.theQueue.IsEmpty()) {
            pc::WaitForInterrupt();
        }
    }
}

int16_t Application::RunModal(Window* window) {
    // Copies of the whole ring and of the current message. The caller may itself be in the middle
    // of handling events.currentMessage, which the nested RunOnce overwrites.
    const MessageQueue pendingQueue = events.theQueue;
    const Message pendingMessage = events.currentMessage;
    // The dialog must not be given messages that were meant for the windows below it.
    events.theQueue.Clear();
    window->Open();
    int16_t result;
    for (;;) {
        // An OK or Cancel result does not end the loop while the window is still the active one,
        // for instance when it refused to close.
        result = RunOnce();
        // The window was destroyed by now when it asked to be closed; only
        // its address is compared.
        if ((result == kRunDialogOk || result == kRunDialogCancel) &&
            desktop.activeWindow != window) {
            break;
        }
        if (events.theQueue.IsEmpty()) {
            pc::WaitForInterrupt();
        }
    }
    // Closing the dialog activated the window below it; that activation
    // must survive the putting back of the queue, or the window menu box
    // stays off the window.
    bool activated = false;
    // Empties what the dialog left behind. Apart from an activation of the window now active,
    // these messages are dropped.
    for (Message m; events.theQueue.Get(m);) {
        activated = activated || (m.code == MSG_WINDOW_ACTIVATED && m.object != nullptr &&
                                  m.object == desktop.activeWindow);
    }
    // Interrupts are delivered only while the program waits, so nothing can
    // post into the ring while it is copied back.
    events.currentMessage = pendingMessage;
    events.theQueue = pendingQueue;
    if (activated) {
        // Posted after the old queue is back, so it comes behind the messages that were waiting
        // before the dialog opened.
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_ACTIVATED, desktop.activeWindow);
    }
    return result;
}

// Result 0 means no window was given or CanClose refused. A nonzero closeUnasked skips that
// question.
int16_t Application::CloseWindow(Window* window) {
    if (window == nullptr) {
        return 0;
    }
    if (window->closeUnasked == 0 && !window->CanClose()) {
        return 0;
    }
    if (window != desktop.activeWindow) {
        window->Activate();
    }
    if (session.windowMenuBox != nullptr) {
        // Undoes the placing on the window. PlaceWindowMenuBox adds 4 and this takes off the same
        // sum with 3, so a box placed there returns to (1, 1), its place in the title row when the
        // root item starts at (0, 0).
        const int16_t dx = static_cast<int16_t>(window->bounds.x1 + regions.desktopViewport.x1 -
                                                regions.shellViewport.x1 + 3);
        const int16_t dy = static_cast<int16_t>(window->bounds.y1 + regions.desktopViewport.y1 -
                                                regions.shellViewport.y1 + 3);
        MenuItem::MoveBy(session.windowMenuBox, static_cast<int16_t>(-dx),
                         static_cast<int16_t>(-dy));
        session.windowMenuBox->flags |= kViewHidden;
    }
    // Comes last, because the lines above still read the window's bounds.
    delete window;
    return 1;
}
