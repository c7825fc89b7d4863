// The program's application: the generic system menus plus the Graph,
// Rotate and Helps menus and their commands.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "app/application.h"
#include "model/model.h"
#include "viewer/graph_window.h"

// Slot of menuItems for each item the program makes (slot 0 is the root).
constexpr int16_t kSlotSpecial = 1;
constexpr int16_t kSlotAbout = 2;
constexpr int16_t kSlotGraph = 3;
constexpr int16_t kSlotRotate = 4;
constexpr int16_t kSlotHelps = 5;
constexpr int16_t kSlotQuit = 10;
constexpr int16_t kSlotNew = 11;
constexpr int16_t kSlotClose = 12;
constexpr int16_t kSlotDosShell = 13;
constexpr int16_t kSlotViewpoint = 29;

// Command ids of the program's menus.
constexpr int32_t kCmdAbout = 2;
constexpr int32_t kCmdQuit = 10;
constexpr int32_t kCmdNewGraph = 11;
constexpr int32_t kCmdCloseGraph = 12;
constexpr int32_t kCmdViewpoint = 28;

constexpr int16_t kGraphItemCapacity = 99;
// 51 characters; the title row shows the first 39, so the year never shows.
constexpr const char* kGraphTitle = "                    ORB 3-D SYSTEM             1994";

class GraphApplication : public Application {
  public:
    GraphApplication(int16_t capacity, const char* title);
    ~GraphApplication() override = default;

    // The system menus, then the program's menus; Alt+X quits.
    void BuildMenus() override;
    // The system commands first, then 0, 1, 2, 10, 11 and 12; the rotate
    // and viewpoint commands are left to the active graph window.
    int16_t DoCommand(int32_t id) override;
    // Opens the first of the files dropped since: only here, where no menu,
    // modal box or drag holds the program, so that its window never opens
    // above one.
    void Idle() override;
    // F4 in a graph window opens Rotate -> Viewpoint, as that item's hint
    // says.
    int16_t HandleKey(uint16_t key) override;

    // Reads the file at path, showing "Reading NAME..." while the importer
    // works (Esc gives it up): when it cannot be shown a message box says
    // why and the model stays; otherwise it becomes the model and a new
    // graph window opens with it, as Graph -> New opens one.
    void OpenModelFile(const std::string& path);

    // What Graph -> New shows: the house when null, else this model, in a
    // window titled with its file's name.
    std::shared_ptr<const Model> model;
    ModelOptions modelOptions;
    // The files dropped and not yet opened, the first dropped first.
    std::deque<std::string> droppedFiles;
};

// Makes files dropped on the screen reach session.theApp, which must be a
// GraphApplication, in its droppedFiles.
void AcceptDroppedFiles();
