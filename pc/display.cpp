/*
 * Forwards to the hooks the machine keeps, so an open without a hook succeeds and leaves *whyNot
 * untouched, and a close without one does nothing.
 */
#include "pc/display.h"

#include "pc/machine.h"

namespace pc {

void SetDisplayHooks(const DisplayHooks& hooks) {
    TheMachine().SetDisplayHooks(hooks);
}

bool OpenDisplay(const char** whyNot) {
    const DisplayHooks& hooks = TheMachine().displayHooks();
    if (hooks.open == nullptr) {
        return true;
    }
    return hooks.open(whyNot);
}

void CloseDisplay() {
    const DisplayHooks& hooks = TheMachine().displayHooks();
    if (hooks.close != nullptr) {
        hooks.close();
    }
}

}  // namespace pc
