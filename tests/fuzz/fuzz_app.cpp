// The whole application fed random events through the emulated PC: keys
// of the whole key set, clicks and drags anywhere, ticks, new windows and
// dialogs. Nothing may crash or end the program but its quit, the window
// manager's invariants hold after every event, and Esc always leads out of
// every dialog again.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/interrupt_handlers.h"
#include "fuzz_input.h"
#include "host/test_machine.h"
#include "menus/menu.h"
#include "orb3d/graph_application.h"
#include "pc/graphics.h"
#include "pc/pump.h"
#include "tests/delete_windows.h"
#include "tests/reset_toolkit.h"
#include "windows/window.h"

namespace {

const char* const kNamed[] = {
    "Space",  "Enter",    "Esc",      "Tab",       "Backspace", "Ins",      "Del",
    "Home",   "End",      "PgUp",     "PgDn",      "Up",        "Down",     "Left",
    "Right",  "GreyIns",  "GreyDel",  "GreyHome",  "GreyEnd",   "GreyPgUp", "GreyPgDn",
    "GreyUp", "GreyDown", "GreyLeft", "GreyRight", "KP0",       "KP5",      "KP.",
    "KP*",    "KP-",      "KP+",      "KP/",       "KPEnter",   "F1",       "F2",
    "F3",     "F4",       "F5",       "F6",        "F10",       "F12",      "Key102",
};
const char* const kPrefixes[] = {"", "", "", "Shift+", "Ctrl+", "Alt+", "Ctrl+Alt+"};

const char* const kSequences[][5] = {
    {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"},
    {"key Alt+G", "key C", nullptr},
    {"key Alt+H", "key A", nullptr},
    {"key Alt+R", "key I", "key X", nullptr},
    {"key Ctrl+F5", "key Right", "key Enter", nullptr},
    {"key Alt+Space", nullptr},
};

std::string KeyName(fuzz::Input& in) {
    const int pick = in.Below(94 + int(std::size(kNamed)));
    std::string name;
    if (pick < 94) {
        name = std::string(1, char(33 + pick));
    } else {
        name = kNamed[pick - 94];
    }
    return kPrefixes[in.Below(int(std::size(kPrefixes)))] + name;
}

std::string Script(fuzz::Input& in) {
    std::string script;
    char line[64];
    while (!in.empty() && script.size() < 20000) {
        const uint8_t op = in.Byte();
        if (op < 90) {
            script += "key " + KeyName(in) + "\n";
        } else if (op < 100) {
            // Any code but 0, which is Ctrl-Break and ends the program.
            uint16_t code = in.Word();
            code = code == 0 ? 1 : code;
            std::snprintf(line, sizeof line, "key 0x%04X\n", code);
            script += line;
        } else if (op < 140) {
            std::snprintf(line, sizeof line, "click %d %d\n", in.Below(640), in.Below(480));
            script += line;
        } else if (op < 170) {
            std::snprintf(line, sizeof line, "move %d %d\n%s\n", in.Below(640), in.Below(480),
                          (op & 1) ? "press" : "release");
            script += line;
        } else if (op < 200) {
            std::snprintf(line, sizeof line, "tick %d\n", in.Below(4) + 1);
            script += line;
        } else if (op < 240) {
            for (const char* s : kSequences[op % std::size(kSequences)]) {
                if (s == nullptr) {
                    break;
                }
                script += std::string(s) + "\n";
            }
        } else {
            std::string text;
            for (int n = in.Below(8) + 1; n > 0; --n) {
                text += char(32 + in.Below(95));
            }
            script += "type " + text + "\n";
        }
    }
    // Out of every dialog, menu and drag again.
    script += "release\n";
    for (int i = 0; i < 12; ++i) {
        script += "key Esc\ntick 1\n";
    }
    return script;
}

void CheckWindows() {
    int count = 0;
    bool activeFound = desktop.activeWindow == nullptr;
    for (Window* w : OpenWindows()) {
        FUZZ_CHECK(++count < 10000);
        activeFound = activeFound || w == desktop.activeWindow;
        FUZZ_CHECK(w->showState == kWindowShown);
        for (Window* above : CoveredBy(w)) {
            bool back = false;
            for (Window* below : Covers(above)) {
                back = back || below == w;
            }
            FUZZ_CHECK(back);
            FUZZ_CHECK(above->stackOrder > w->stackOrder);
        }
    }
    FUZZ_CHECK(activeFound);
    FUZZ_CHECK(desktop.paints.Idle());
    FUZZ_CHECK(desktop.activeWindow == nullptr || desktop.activeWindow->coveredBy == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The DOS shell comes straight back; its swap file goes here.
    setenv("COMSPEC", "/bin/true", 1);
    char dir[] = "/tmp/orb3d-fuzz-app-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::abort();
    }
    // The bell and the shell's message go to the console.
    if (freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    pc::TestMachine machine;
    // A wait for input inside a dialog after the closing Escs is a finding.
    machine.WhenIdle(pc::ScriptHost::WhenDone::Abort);
    machine.Queue(Script(in));
    ResetToolkit();
    auto* app = new GraphApplication(kGraphItemCapacity, kGraphTitle);
    app->StartUp();
    for (;;) {
        if (app->RunOnce() == kRunQuit) {
            break;
        }
        if (desktop.dragMode == kDragNone && menus.menuActive == 0) {
            CheckWindows();
        }
        if (events.theQueue.IsEmpty()) {
            if (!machine.host().HasCommands()) {
                break;
            }
            pc::WaitForInterrupt();
        }
    }
    DeleteAllWindows();
    delete app;
    ResetToolkit();
    closegraph();
    return 0;
}
