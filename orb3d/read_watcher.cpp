#include "orb3d/read_watcher.h"

#include <cstdio>
#include <cstring>

#include "events/fatal_exit.h"
#include "events/key_codes.h"
#include "events/menu_state.h"
#include "gfx/screen_regions.h"
#include "menus/menu_item.h"
#include "pc/machine.h"

namespace {

constexpr const char* kReading = "Reading ";
constexpr const char* kEllipsis = "...";
// The hint field's font is 8 pixels a character; its text starts 10 in.
constexpr int kHintCharWidth = 8;
constexpr int kHintIndent = 10;

void RestoreHint() {
    MenuItem::ShowHint(menus.openMenu != nullptr ? menus.openMenu->hint : "");
}

}  // namespace

ReadWatcher::ReadWatcher(const std::string& name, bool onScreen) : onScreen_(onScreen) {
    if (!onScreen_) {
        return;
    }
    savedQueue_ = events.theQueue;
    savedMessage_ = events.currentMessage;
    events.theQueue.Clear();
    // The name cut to what the field holds.
    const int room = (regions.hintRect.x2 - regions.hintRect.x1 - kHintIndent) / kHintCharWidth -
                     int(std::strlen(kReading) + std::strlen(kEllipsis));
    char text[160];
    snprintf(text, sizeof text, "%s%.*s%s", kReading, room > 0 ? room : 0, name.c_str(), kEllipsis);
    MenuItem::ShowHint(text);
}

ReadWatcher::~ReadWatcher() {
    if (!onScreen_) {
        return;
    }
    RestoreHint();
    // Interrupts are delivered only while the program waits, so nothing
    // posts into the ring while it is put back.
    events.theQueue = savedQueue_;
    events.currentMessage = savedMessage_;
}

bool ReadWatcher::operator()() {
    pc::Machine& machine = pc::TheMachine();
    if (!machine.running()) {
        return true;
    }
    machine.Present();
    // Whatever is there now, without waiting: the read itself is waited on.
    if (machine.WaitOnce(machine.host().Now(), pc::WaitKind::Delay) == pc::Machine::Waited::Quit) {
        quit_ = true;
        return false;
    }
    if (!onScreen_) {
        return true;
    }
    for (Message m; events.theQueue.Get(m);) {
        if (m.code == MSG_BREAK) {
            FatalExit("Ctrl  Break Pressed");
        }
        if (m.code == MSG_KEY && events.lastKey == KEY_ESC) {
            cancelled_ = true;
        }
    }
    return !cancelled_;
}
