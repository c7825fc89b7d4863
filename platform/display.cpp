/*
 * Forwards opening and closing the display to replaceable hooks; with no open hook, opening
 * succeeds and whyNot stays untouched.
 */
#include "platform/display.h"

namespace pc {

namespace {
DisplayHooks hooks;
}

void SetDisplayHooks(const DisplayHooks& newHooks) {
    hooks = newHooks;
}

bool OpenDisplay(const char** whyNot) {
    if (hooks.open == nullptr) {
        return true;
    }
    return hooks.open(whyNot);
}

void CloseDisplay() {
    if (hooks.close != nullptr) {
        hooks.close();
    }
}

}  // namespace pc
