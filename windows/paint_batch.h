// The window manager's painting, held back while one of its operations
// runs: a step that will be painted over by a later step of the same
// operation costs nothing. When the outermost operation ends (or before the
// screen is read), the paints are made in their order, each only inside the
// box around the part of it that no later paint covers, so the screen ends
// as if each had been made whole. A paint made outside any operation is
// made at once.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/rect.h"

class Window;

class PaintBatch {
  public:
    // Operations nest; the paints are made when the outermost one ends.
    void Begin() { ++depth_; }
    void End();

    // w->Draw() inside box (within w's bounds, all of which Draw paints).
    void Whole(Window* w, const Rect& box);
    // w->DrawDecor(): the frame and the title bar, not the client.
    void Decor(Window* w);
    // The desktop's white over r.
    void Desktop(const Rect& r);
    // putimage of image at the top-left of at, the image's rectangle; the
    // batch takes the buffer (from AllocOrDie) and frees it, and image
    // becomes null.
    void Image(const Rect& at, void*& image);

    // Makes every paint held back, for a step that reads the screen.
    void Flush();

    // No operation under way and nothing held: so between operations.
    bool Idle() const { return depth_ == 0 && held_.empty(); }

  private:
    enum class Kind : uint8_t { kWhole, kDecor, kDesktop, kImage };
    struct Paint {
        Kind kind;
        // Desktop-relative. What covers it whole, except for kDecor.
        Rect box;
        Window* window;
        // The active window when the paint was asked for: a window's
        // colours depend on it.
        Window* active;
        void* image;
    };

    void Add(const Paint& paint);
    static void Make(const Paint& paint);

    uint32_t depth_ = 0;
    std::vector<Paint> held_;
};
