// The host's side of entering and leaving graphics mode. initgraph asks the
// host for a screen through these hooks and closegraph gives it back; a host
// that shows no window (tests, scripted runs) sets none, and then every open
// succeeds.
#pragma once

namespace pc {

struct DisplayHooks {
    // True when a screen can be shown; otherwise *whyNot says what is missing
    // (for example "no display: DISPLAY is not set") and stays readable until
    // the next open.
    bool (*open)(const char** whyNot) = nullptr;
    void (*close)() = nullptr;
};

// Replaces the hooks; a null member behaves as if no hooks were set.
void SetDisplayHooks(const DisplayHooks& hooks);

// What initgraph and closegraph call.
bool OpenDisplay(const char** whyNot);
void CloseDisplay();

}  // namespace pc
