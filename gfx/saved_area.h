// The screen under a rectangle, kept in a heap buffer of its own so that it
// can be put back exactly once whatever covered it has gone.
#pragma once

#include "gfx/rect.h"

class SavedArea {
  public:
    SavedArea() = default;
    SavedArea(const SavedArea&) = delete;
    SavedArea& operator=(const SavedArea&) = delete;
    virtual ~SavedArea();

    // Takes the image of r in the current viewport, replacing any image held.
    // False, holding nothing, when r's image would not fit in 64 KB.
    bool SaveArea(const Rect& r);
    // Puts the image back where it was taken, in the current viewport, and
    // releases it; nothing when no image is held.
    void RestoreArea();
    // Drops the image without drawing.
    void Release();

    bool IsHeld() const { return buffer_ != nullptr; }
    const Rect& area() const { return area_; }

  private:
    void* buffer_ = nullptr;
    Rect area_;
};
