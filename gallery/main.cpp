// A second program on the toolkit: the standard desktop with a small menu,
// and a dialog that holds one of every control kind, opened at start.
#include <cstdint>

#include "app/application.h"
#include "app/program_entry.h"
#include "events/key_codes.h"
#include "gallery/gallery_dialog.h"
#include "menus/menu.h"
#include "pc/program.h"

namespace {

constexpr int16_t kCapacity = 40;
constexpr const char* kTitle = "          ORB 3-D CONTROL GALLERY";

// The menu item and the message posted by Started both carry this id, so the dialog is opened in
// one place, DoCommand.
constexpr int32_t kCmdControls = 40;
constexpr int32_t kCmdQuit = 41;
// Indexes into menuItems. Slot 0 is not listed, as BuildMenus takes the root from it after the
// base class has run.
constexpr int16_t kSlotGallery = 1;
constexpr int16_t kSlotControls = 2;
constexpr int16_t kSlotDosShell = 3;
constexpr int16_t kSlotQuit = 4;
constexpr const char* kGalleryHelp = "The gallery has no switches of its own.\n";

class GalleryApplication : public Application {
  public:
    GalleryApplication() : Application(kCapacity, kTitle) {}

    void BuildMenus() override {
        // The base class goes first: menuItems[0] is read right after it and becomes the parent of
        // the Gallery menu.
        Application::BuildMenus();
        MenuItem* root = menuItems[0];
        menuItems[kSlotGallery] = new MenuItem(1, "&Gallery", "the control gallery", root);
        MenuItem* gallery = menuItems[kSlotGallery];
        menuItems[kSlotControls] =
            new MenuItem(kCmdControls, "&Controls...", "a dialog with every control", gallery);
        menuItems[kSlotDosShell] =
            new MenuItem(kCmdDosShell, "&Dosshell", "return to dos", gallery);
        menuItems[kSlotQuit] =
            new MenuItem(kCmdQuit, "&Quit     ALT_X", "Quit the gallery", gallery);
        menuBar->firstChild = root;
        menuBar->current = root;

        // This comes after the items are made, because the accelerator takes the Quit item's
        // pointer from its slot.
        menus.AddAccelerator(KEY_ALT_X, kCmdQuit, menuItems[kSlotQuit]);
    }

    int16_t DoCommand(int32_t id) override {
        // The base class has the first say, so the cases below see only the ids it returned 0 for.
        if (Application::DoCommand(id) != 0) {
            return 1;
        }
        switch (id) {
            // Id 1 is the Gallery heading, which has no action of its own; it and 0 just count as
            // handled.
            case 0:
            case 1:
                return 1;
            case kCmdControls:
                RunModal(new gallery::GalleryDialog());
                return 1;
            case kCmdQuit:
                // Quit becomes the desktop's close command, and the base class's answer is passed
                // on.
                return Application::DoCommand(kCmdDesktopClose);
            default:
                return 0;
        }
    }

    // The dialog is what the gallery is for: it opens as soon as the desktop is up.
    void Started() override { events.theQueue.Post(kCmdControls, MSG_COMMAND, nullptr); }
};

int GalleryMain(int, char**) {
    InstallLeaveRoutine();
    return RunApplication(new GalleryApplication());
}

}  // namespace

int main(int argc, char** argv) {
    return pc::RunProgram(argc, argv, GalleryMain, kGalleryHelp);
}
