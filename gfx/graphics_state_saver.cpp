/*
 * Ties a DrawingState to a scope, so early returns restore it too.
 */
#include "gfx/graphics_state_saver.h"

GraphicsStateSaver::GraphicsStateSaver() : saved_(DrawingState::Current()) {}

GraphicsStateSaver::~GraphicsStateSaver() {
    saved_.Select();
}
