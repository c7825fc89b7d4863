#include "app/application.h"

#include "app/desktop.h"
#include "app/dos_shell.h"
#include "app/graphics_startup.h"
#include "app/interrupt_handlers.h"
#include "events/key_codes.h"
#include "gfx/mouse_cursor.h"
#include "platform/graphics.h"
#include "platform/interrupts.h"
#include "platform/pump.h"
#include "windows/window.h"

Application* theApp = nullptr;
char messageText[kMessageTextSize];

PopupMenu* desktopMenuBox = nullptr;
MenuItem* desktopMenuItems[kSystemMenuSize];
PopupMenu* windowMenuBox = nullptr;
MenuItem* windowMenuItems[kSystemMenuSize];

namespace {

struct SystemMenuRow {
    int16_t id;
    const char* label;
    const char* hint;
};

constexpr SystemMenuRow kDesktopMenuRows[kSystemMenuSize] = {
    {1000, "&Restore", "Restore windnow "}, {1001, "&Move", "Move window"},
    {1002, "&Size", "Change window size"},  {1003, "Mi&nimize", "Iconinize window"},
    {1004, "Ma&ximize", "Streatch window"}, {1005, "Close", "Close window"},
};

constexpr SystemMenuRow kWindowMenuRows[kSystemMenuSize] = {
    {2000, "&Restore", "Restore windnow to "}, {2001, "&Move", "Move window"},
    {2002, "&Size", "Change window size"},     {2003, "Mi&nimize", "Iconinize window"},
    {2004, "Ma&ximize", "Streatch window"},    {2005, "Close", "Close window"},
};

// A system menu box sits in the title row at the root item's left end.
void PlaceSystemBox(PopupMenu* box, const MenuItem* root) {
    box->bounds.x1 = root->bounds.x1 + 1;
    box->bounds.y1 = root->bounds.y1 + 1;
    box->bounds.x2 = box->bounds.x1 + titleBarHeight - 2;
    box->bounds.y2 = root->bounds.y2 - 1;
}

const char* OpenMenuHint() {
    return openMenu != nullptr ? openMenu->hint : "";
}

// The box moves one pixel inside the window's system box.
void PlaceWindowMenuBox(const Window* w) {
    if (windowMenuBox == nullptr) {
        return;
    }
    const int16_t x =
        static_cast<int16_t>(w->bounds.x1 + desktopViewport.x1 - shellViewport.x1 + 4);
    const int16_t y =
        static_cast<int16_t>(w->bounds.y1 + desktopViewport.y1 - shellViewport.y1 + 4);
    MenuItem::MoveBy(windowMenuBox, static_cast<int16_t>(x - windowMenuBox->bounds.x1),
                     static_cast<int16_t>(y - windowMenuBox->bounds.y1));
    windowMenuBox->flags = 0;
}

bool MenuMaySeeMessages() {
    return activeWindow == nullptr || (dragMode == kDragNone && !activeWindow->IsModal());
}

}  // namespace

void InstallWindowHooks() {
    windowHooks.showHint = MenuItem::ShowHint;
    windowHooks.menuHint = OpenMenuHint;
    windowHooks.placeSystemBox = PlaceWindowMenuBox;
}

Application::Application(int16_t capacity, const char* titleText)
    : itemCapacity(capacity < kMinItemCapacity ? kMinItemCapacity : capacity),
      menuItems(new MenuItem*[itemCapacity + 1]()),
      title(titleText) {
    for (int i = 0; i < kSystemMenuSize; ++i) {
        desktopMenuItems[i] = nullptr;
        windowMenuItems[i] = nullptr;
    }
    ResetQueue();
    HookInterrupts();
    InstallWindowHooks();
}

Application::~Application() {
    for (int16_t i = 0; i < itemCapacity; ++i) {
        delete menuItems[i];
    }
    delete desktopMenuBox;
    desktopMenuBox = nullptr;
    for (MenuItem*& item : desktopMenuItems) {
        delete item;
        item = nullptr;
    }
    delete windowMenuBox;
    windowMenuBox = nullptr;
    for (MenuItem*& item : windowMenuItems) {
        delete item;
        item = nullptr;
    }
    delete menuBar;
    delete[] menuItems;
    openMenu = nullptr;
    acceleratorCount = 0;
    UnhookInterrupts();
    delete theMouse;
    theMouse = nullptr;
    if (theApp == this) {
        theApp = nullptr;
    }
}

void Application::BuildMenus() {
    MenuItem* root = new MenuItem(0, title, "WELCOME ANY USERS", nullptr);
    menuItems[0] = root;

    // The label's hotkey is the space character, so Alt+Space opens it.
    desktopMenuBox = new PopupMenu(kDesktopMenuBoxId, "& ", "ALT_SPACE", root);
    PlaceSystemBox(desktopMenuBox, root);
    for (int i = 0; i < kSystemMenuSize; ++i) {
        const SystemMenuRow& row = kDesktopMenuRows[i];
        desktopMenuItems[i] = new MenuItem(row.id, row.label, row.hint, desktopMenuBox);
        if (i < kSystemMenuSize - 1) {
            desktopMenuItems[i]->flags |= kViewDisabled;
        }
    }

    windowMenuBox = new PopupMenu(kWindowMenuBoxId, "", "", root);
    PlaceSystemBox(windowMenuBox, root);
    windowMenuBox->flags = kViewHidden;
    for (int i = 0; i < kSystemMenuSize; ++i) {
        const SystemMenuRow& row = kWindowMenuRows[i];
        windowMenuItems[i] = new MenuItem(row.id, row.label, row.hint, windowMenuBox);
    }

    acceleratorCount = 1;
    acceleratorKeys[0] = KEY_ALT_F4;
    acceleratorIds[0] = kCmdDesktopClose;
    acceleratorItems[0] = windowMenuItems[kSystemMenuSize - 1];
}

int16_t Application::DoCommand(int32_t id) {
    switch (id) {
        case kCmdDesktopClose:
            theQueue.Post(0, MSG_QUIT, nullptr);
            return 1;
        case kCmdWindowMove:
        case kCmdWindowSize:
            // The active window takes it as Ctrl+F5: keyboard move or size.
            lastKey = KEY_CTRL_F5;
            theQueue.Post(0, MSG_KEY, nullptr);
            return 1;
        case kCmdWindowClose:
            if (activeWindow != nullptr) {
                theQueue.Post(activeWindow->id, MSG_WINDOW_CLOSE, activeWindow);
            }
            return 1;
        case kCmdDosShell:
            DosShell();
            return 1;
        default:
            return 0;
    }
}

int16_t Application::DefaultMessage(Message* message) {
    switch (message->code) {
        case MSG_QUIT:
            return kRunQuit;
        case MSG_KEY:
            return HandleKey(lastKey);
        case MSG_BREAK:
            FatalExit("Ctrl  Break Pressed");
        case MSG_COMMAND:
            return DoCommand(message->id) & 0xFF;
        case MSG_WINDOW_CLOSE:
            return CloseWindow(static_cast<Window*>(message->object));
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

int16_t Application::RunOnce() {
    int16_t result = 0;
    while (theQueue.Get(currentMessage)) {
        result = DefaultMessage(&currentMessage);
        if (result != 0) {
            return result;
        }
        if (MenuMaySeeMessages()) {
            result = openMenu->HandleMessage(&currentMessage);
        }
        if (menuActive != 0 || result != 0) {
            return result;
        }
        if (activeWindow != nullptr) {
            activeWindow->HandleMessage(&currentMessage);
        }
        AfterMessage(&currentMessage);
    }
    if (menuActive == 0 && MenuMaySeeMessages()) {
        Idle();
    }
    return result;
}

void Application::ResetQueue() {
    theQueue.Clear();
}

void Application::Init() {
    menuActive = 0;
    menuBar = new MenuItem("INIT", "");
    menuTextColour = BLACK;
    menuSelectedTextColour = WHITE;
    menuDisabledTextColour = DARKGRAY;
    menuSelectedFillColour = BLUE;
    hintFillColour = LIGHTGRAY;
    hintTextColour = BLACK;
    menuFillColour = WHITE;
    BuildMenus();
}

void Application::LayoutDesktop() {
    desktopViewport = shellViewport;
    desktopViewport.y1 += 2 * titleBarHeight;
    desktopViewport.y2 -= 2 * titleBarHeight;
    windowList = nullptr;
    activeWindow = nullptr;
    activeTitleFillColour = BLUE;
    inactiveTitleFillColour = LIGHTGRAY;
    activeTitleTextColour = WHITE;
    inactiveTitleTextColour = BLACK;
}

void Application::Started() {}

void Application::StartUp() {
    StartGraphics();
    Init();
    DrawDesktop(*this);
    LayoutDesktop();
    Started();
    if (MouseDriverInstalled() && noMouse == 0) {
        theMouse = new MouseCursor();
        HookMouseInterrupt();
    }
}

void Application::Run() {
    StartUp();
    while (RunOnce() != kRunQuit) {
        if (theQueue.IsEmpty()) {
            pc::WaitForInterrupt();
        }
    }
}

int16_t Application::RunModal(Window* window) {
    const MessageQueue pendingQueue = theQueue;
    const Message pendingMessage = currentMessage;
    theQueue.Clear();
    window->Open();
    int16_t result;
    for (;;) {
        result = RunOnce();
        // The window was destroyed by now when it asked to be closed; only
        // its address is compared.
        if ((result == kRunDialogOk || result == kRunDialogCancel) && activeWindow != window) {
            break;
        }
        if (theQueue.IsEmpty()) {
            pc::WaitForInterrupt();
        }
    }
    // Interrupts are delivered only while the program waits, so nothing can
    // post into the ring while it is copied back.
    currentMessage = pendingMessage;
    theQueue = pendingQueue;
    return result;
}

int16_t Application::CloseWindow(Window* window) {
    if (window == nullptr) {
        return 0;
    }
    if (window->closeUnasked == 0 && !window->CanClose()) {
        return 0;
    }
    if (window != activeWindow) {
        window->Activate();
    }
    if (windowMenuBox != nullptr) {
        const int16_t dx = window->bounds.x1 + desktopViewport.x1 - shellViewport.x1 + 3;
        const int16_t dy = window->bounds.y1 + desktopViewport.y1 - shellViewport.y1 + 3;
        MenuItem::MoveBy(windowMenuBox, static_cast<int16_t>(-dx), static_cast<int16_t>(-dy));
        windowMenuBox->flags |= kViewHidden;
    }
    delete window;
    return 1;
}
