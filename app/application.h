// The application object: it owns the menu bar, the menu items, the two
// system menus and the interrupt hooks, and runs the event loop that hands
// each message to itself, to the open menu level and to the active window,
// and the modal loop that runs a dialog to completion.
#pragma once

#include <cstdint>

#include "app/session_state.h"
#include "events/message_queue.h"
#include "gfx/rect.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "windows/window.h"

// Results of RunOnce and RunModal.
constexpr int16_t kRunDialogOk = 2;
constexpr int16_t kRunDialogCancel = 3;
constexpr int16_t kRunQuit = 255;

constexpr int16_t kMinItemCapacity = 40;

// Command ids of the system menus and the DOS shell.
constexpr int32_t kCmdDesktopRestore = 1000;
constexpr int32_t kCmdDesktopClose = 1005;
constexpr int32_t kCmdWindowRestore = 2000;
constexpr int32_t kCmdWindowMove = 2001;
constexpr int32_t kCmdWindowSize = 2002;
constexpr int32_t kCmdWindowClose = 2005;
constexpr int32_t kCmdDosShell = 3000;
constexpr int16_t kDesktopMenuBoxId = 101;
constexpr int16_t kWindowMenuBoxId = 100;

class Application {
  public:
    // Becomes session.theApp, hooks vectors 8, 9 and 24h, saves the mouse
    // vector and installs events.fatalExitHook and desktop.hooks; a capacity
    // below 40 is raised to 40.
    Application(int16_t capacity, const char* title);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Destroys the menus, gives back the vectors that are still ours,
    // destroys input.theMouse and removes the hooks; session.theApp is
    // cleared when it is this.
    virtual ~Application();

    // The root item and the two system menus.
    virtual void BuildMenus();
    // 1005 quits, 2001/2002 act as Ctrl+F5, 2005 closes the active window,
    // 3000 runs the DOS shell; anything else returns 0.
    virtual int16_t DoCommand(int32_t id);
    virtual int16_t DefaultMessage(Message* message);
    virtual int16_t AfterMessage(Message* message);
    virtual void Idle();
    virtual int16_t HandleKey(uint16_t key);
    // One pass of the event loop; 0 when the queue ran empty.
    virtual int16_t RunOnce();
    virtual void ResetQueue();
    // The menu bar object, the menu colours, BuildMenus.
    virtual void Init();
    // regions.desktopViewport, an empty window list, the title colours.
    virtual void LayoutDesktop();
    virtual void Started();

    // StartUp, then RunOnce until it returns kRunQuit; waits for the next
    // interrupt whenever the queue is empty.
    void Run();
    // Graphics, Init, the desktop, LayoutDesktop, Started, the mouse.
    void StartUp();
    // Runs a dialog window with the queue set aside; kRunDialogOk or
    // kRunDialogCancel once the window is no longer the active window.
    int16_t RunModal(Window* window);

    int16_t itemCapacity;
    uint16_t exitCode = 0;
    MenuItem* menuBar = nullptr;
    // itemCapacity + 1 slots; slot 0 holds the root item.
    MenuItem** menuItems;
    // The caller's text, not copied.
    const char* title;
    Rect statusRect1;
    Rect statusRect2;

  protected:
    // MSG_WINDOW_CLOSE: 1 when the window was closed, 0 when it refused.
    int16_t CloseWindow(Window* window);

  private:
    // events.currentMessage offered to the application, the menu and the
    // active window; *endsPass when the pass ends with it.
    int16_t HandleCurrentMessage(bool* endsPass);
};

// What the application installs into desktop.hooks: the menu's hint field
// and the window system-menu box.
WindowHooks ApplicationWindowHooks();
