/*
 * Defines the one shared session and its return to defaults.
 */
#include "app/session_state.h"

SessionState session;

void SessionState::Reset() {
    *this = SessionState();
}
