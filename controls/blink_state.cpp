/*
 * Holds the shared blink phases; Reset assigns a fresh object, so the header's initialisers alone
 * decide the starting values.
 */
#include "controls/blink_state.h"

BlinkState blink;

void BlinkState::Reset() {
    *this = BlinkState();
}
