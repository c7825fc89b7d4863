// The drawing state of the graphics library, read when the saver is made and
// put back when it goes: viewport, colour, line style with its pattern and
// thickness, write mode and fill. For a routine that changes the state for a
// while and must give its caller back what the caller had. The current
// position is not kept: selecting the viewport again puts it at (0, 0).
#pragma once

#include "gfx/drawing_state.h"

class GraphicsStateSaver {
  public:
    GraphicsStateSaver();
    ~GraphicsStateSaver();
    GraphicsStateSaver(const GraphicsStateSaver&) = delete;
    GraphicsStateSaver& operator=(const GraphicsStateSaver&) = delete;

  private:
    DrawingState saved_;
};
