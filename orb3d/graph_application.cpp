/*
 * Adds the program's menus, commands and model opening to the generic application. Menu choices
 * arrive in DoCommand, while dropped files wait in droppedFiles until Idle passes them one at a
 * time to OpenModelFile. Both ways end in OpenNewGraph, which shows whatever model and
 * modelOptions hold at that moment. The system's own handling goes first for commands, but for
 * keys it comes after the F4 test.
 */
#include "orb3d/graph_application.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/session_state.h"
#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/font_text.h"
#include "menus/message_box.h"
#include "menus/reason_box.h"
#include "model/model_file.h"
#include "orb3d/read_watcher.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "viewer/graph_window.h"
#include "windows/window.h"

namespace {

// The texts are held in the rows, so the table needs no relocation and
// stays in read-only data.
struct MenuRow {
    int16_t id;
    // Holds 23 characters and the closing null; a longer text in a row does not compile.
    char label[24];
    char hint[24];
    // The slot of the item this one hangs from, 0 for the root; a parent's row must stand before
    // its children's.
    int16_t parentSlot;
    int16_t slot;
};

// In the order of creation; the labels and hints keep their spaces.
constexpr MenuRow kMenuRows[] = {
    {1, " ", "Special Function", 0, kSlotSpecial},
    {3, "&Graph", "", 0, kSlotGraph},
    {4, "&Rotate", "    ", 0, kSlotRotate},
    {5, "&Helps", "Helps ", 0, kSlotHelps},
    {kCmdAbout, "About... ", "About the Program", kSlotHelps, kSlotAbout},
    {kCmdNewGraph, "&New ", "new graph ", kSlotGraph, kSlotNew},
    {kCmdCloseGraph, "&Close   ", "close current graph", kSlotGraph, kSlotClose},
    {kCmdDosShell, "&Dosshell", "return to dos", kSlotGraph, kSlotDosShell},
    {kCmdQuit, "&Quit         ALT_X", "Quit the system", kSlotGraph, kSlotQuit},
    {kCmdRotateLeft, "&Left", "Left", kSlotRotate, 22},
    {kCmdRotateRight, "&Right", "Right", kSlotRotate, 23},
    {kCmdRotateUp, "&Up", "Up", kSlotRotate, 24},
    {kCmdRotateDown, "&Down", "Down", kSlotRotate, 25},
    {kCmdNear, "&Near  ...F2KEY", "Near  ....F2KEY", kSlotRotate, 26},
    {kCmdFar, "&Far   ...F1KEY", "Far   ....F1KEY", kSlotRotate, 27},
    {kCmdViewpoint, "V&iewpoint", "VIEWPOINT  ....F4KEY", kSlotRotate, kSlotViewpoint},
    {kCmdXValue, "X&value   ", "X_Value   ....", kSlotViewpoint, 31},
    {kCmdYValue, "Y&value   ", "Y_Value   ....", kSlotViewpoint, 32},
    {kCmdZValue, "Zvalue   ", "Z_Value   ....", kSlotViewpoint, 33},
};

// session.theApp is the program's GraphApplication. Called at a wait, like
// an interrupt handler; the application's Idle opens the file.
void FileDropped(const char* path) {
    if (session.theApp != nullptr) {
        static_cast<GraphApplication*>(session.theApp)->droppedFiles.emplace_back(path);
    }
}

void OpenNewGraph(Application& app, const std::shared_ptr<const Model>& model,
                  const ModelOptions& options) {
    char title[100];
    // The name is passed as an argument, so a percent sign in it is plain text; a title over 99
    // characters is cut.
    snprintf(title, sizeof title, "%s",
             model != nullptr ? ForTheFont(model->name).c_str() : "NONAME00.dat");
    snprintf(session.messageText, sizeof session.messageText, "%s", "OK,You Opened a New Graph");
    app.RunModal(new MessageBox("Message", session.messageText, kMessageBoxSingleButton));
    const Rect r = NewGraphWindowBounds(desktop.activeWindow);
    GraphWindow* window = new GraphWindow(kGraphWindowId, title, kWindowRepaintMode, 0, r.x1, r.y1,
                                          static_cast<int16_t>(r.x2 - r.x1),
                                          static_cast<int16_t>(r.y2 - r.y1), model, options);
    window->Open();
}

}  // namespace

GraphApplication::GraphApplication(int16_t capacity, const char* titleText)
    : Application(capacity, titleText) {}

void GraphApplication::BuildMenus() {
    Application::BuildMenus();
    for (const MenuRow& row : kMenuRows) {
        // Reads the parent's slot as it stands now, which is why the order of kMenuRows matters: a
        // child placed before its parent would be given an unfilled slot.
        menuItems[row.slot] = new MenuItem(row.id, row.label, row.hint, menuItems[row.parentSlot]);
    }
    menuBar->firstChild = menuItems[0];
    menuBar->current = menuItems[0];

    // Replaces the system menus' entry: Alt+F4 is no accelerator here.
    menus.acceleratorCount = 0;
    menus.AddAccelerator(KEY_ALT_X, kCmdQuit, menuItems[kSlotQuit]);
}

int16_t GraphApplication::DoCommand(int32_t id) {
    // A result other than 0 means the command was taken, and the program's own cases are then
    // skipped.
    if (Application::DoCommand(id) != 0) {
        return 1;
    }
    switch (id) {
        case 0:
        case 1:
            return 1;
        case kCmdAbout:
            snprintf(session.messageText, sizeof session.messageText, "%s",
                     "NEW VERSION OF ORB 3D SYSTEM");
            RunModal(new MessageBox("HELP", session.messageText, kMessageBoxSingleButton));
            return 1;
        case kCmdQuit:
            // Quit and Close have ids of their own in the menu and are passed on as the system's
            // commands, so closing has one implementation.
            return Application::DoCommand(kCmdDesktopClose);
        case kCmdNewGraph:
            OpenNewGraph(*this, model, modelOptions);
            return 1;
        case kCmdCloseGraph:
            return Application::DoCommand(kCmdWindowClose);
        default:
            // Tells the caller that the command is still open for others, such as the active
            // window.
            return 0;
    }
}

void GraphApplication::Idle() {
    if (droppedFiles.empty()) {
        return;
    }
    // The path leaves the queue before the file is opened, because the read and the boxes wait,
    // and a drop during such a wait appends to the same queue.
    const std::string path = std::move(droppedFiles.front());
    droppedFiles.pop_front();
    OpenModelFile(path);
}

int16_t GraphApplication::HandleKey(uint16_t key) {
    // The null test must stay ahead of the id test; F4 in any other window keeps its general
    // meaning.
    if (key != KEY_F4 || desktop.activeWindow == nullptr ||
        desktop.activeWindow->id != kGraphWindowId) {
        return Application::HandleKey(key);
    }
    MenuItem::OpenDownTo(menuItems[kSlotViewpoint]);
    return 1;
}

void GraphApplication::OpenModelFile(const std::string& path) {
    const std::string name = EscapedName(FileNameOf(path));
    std::string reason;
    std::shared_ptr<const Model> read;
    {
        // The inner block ends the watcher before a box or a new window opens.
        ReadWatcher watcher(ForTheFont(name), true);
        // std::ref keeps LoadModel working on this very watcher; with a copy, quit() below would
        // not see what happened during the read.
        read = LoadModel(path, modelOptions, &reason, std::ref(watcher));
        if (watcher.quit()) {
            pc::DosExit(0);
        }
    }
    // Giving up is the user's own choice, so it shows no box, and the former model stays.
    if (read == nullptr && reason == kReadCancelled) {
        return;
    }
    if (read == nullptr) {
        // The box wraps the reason over as many lines as it needs.
        snprintf(session.messageText, sizeof session.messageText, "Cannot open %s:\n%s",
                 ForTheFont(name).c_str(), ForTheFont(reason).c_str());
        RunModal(new ReasonBox("Message", session.messageText, kMessageBoxSingleButton));
        return;
    }
    // Reached only after a successful read, so a failed one never replaces the model that Graph ->
    // New shows.
    model = std::move(read);
    OpenNewGraph(*this, model, modelOptions);
}

void AcceptDroppedFiles() {
    pc::TheMachine().SetDropHandler(FileDropped);
}
