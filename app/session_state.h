// What the running application shares with the rest of the program: itself,
// the text buffer of the message boxes and the two system menus it builds.
#pragma once

class Application;
class MenuItem;
class PopupMenu;

constexpr int kSystemMenuSize = 6;
constexpr int kMessageTextSize = 256;

struct SessionState {
    // The application alive now; its constructor makes it this, its
    // destructor clears it.
    Application* theApp = nullptr;
    // Shared text buffer: a caller copies a text into it for a message box;
    // the critical-error handler writes into it too.
    char messageText[kMessageTextSize] = {};

    PopupMenu* desktopMenuBox = nullptr;
    MenuItem* desktopMenuItems[kSystemMenuSize] = {};
    // Moved onto the active window's system box on MSG_WINDOW_ACTIVATED and
    // off it (and hidden) when the window is closed.
    PopupMenu* windowMenuBox = nullptr;
    MenuItem* windowMenuItems[kSystemMenuSize] = {};

    // No application, an empty text, no system menus. What the application
    // built is not destroyed.
    void Reset();
};
extern SessionState session;
