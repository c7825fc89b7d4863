/*
 * Queues paints while an operation is open and draws just the parts that stay visible. Add stores
 * a paint at depth above zero and makes it at once otherwise; the End that brings the depth back
 * to zero calls Flush. Flush goes over the queue twice: last to first to find what later paints
 * leave of each, then first to last to draw under a limit set to that box.
 */
#include "windows/paint_batch.h"

#include <algorithm>
#include <utility>

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "windows/uncovered_area.h"
#include "windows/window.h"

namespace {

// Keeps every drawing inside box, desktop-relative, until the scope ends.
class DrawingLimited {
  public:
    explicit DrawingLimited(const Rect& box) {
        getdrawlimit(&left_, &top_, &right_, &bottom_);
        const int16_t dx = regions.desktopViewport.x1;
        const int16_t dy = regions.desktopViewport.y1;
        // Taking the tighter of old limit and new box on each side means a nested limit can shrink
        // the drawing area but not widen it.
        setdrawlimit(std::max(box.x1 + dx, left_), std::max(box.y1 + dy, top_),
                     std::min(box.x2 + dx, right_), std::min(box.y2 + dy, bottom_));
    }
    ~DrawingLimited() { setdrawlimit(left_, top_, right_, bottom_); }
    DrawingLimited(const DrawingLimited&) = delete;
    DrawingLimited& operator=(const DrawingLimited&) = delete;

  private:
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace

void PaintBatch::End() {
    if (--depth_ == 0) {
        Flush();
    }
}

void PaintBatch::Whole(Window* w, const Rect& box) {
    Add({Kind::kWhole, box, w, desktop.activeWindow, nullptr});
}

void PaintBatch::Decor(Window* w) {
    Add({Kind::kDecor, w->bounds, w, desktop.activeWindow, nullptr});
}

void PaintBatch::Desktop(const Rect& r) {
    Add({Kind::kDesktop, r, nullptr, nullptr, nullptr});
}

void PaintBatch::Image(const Rect& at, void*& image) {
    Add({Kind::kImage, at, nullptr, nullptr, image});
    // The batch frees the buffer now; a pointer left behind would let the caller free it a second
    // time.
    image = nullptr;
}

void PaintBatch::Add(const Paint& paint) {
    if (depth_ > 0) {
        held_.push_back(paint);
        return;
    }
    {
        const DrawingLimited limited(paint.box);
        Make(paint);
    }
    if (paint.image != nullptr) {
        FreeBlock(paint.image);
    }
}

void PaintBatch::Make(const Paint& paint) {
    switch (paint.kind) {
        case Kind::kWhole:
        case Kind::kDecor: {
            Window* const active = desktop.activeWindow;
            // DrawDecor picks its colours by comparing with desktop.activeWindow, so the recorded
            // one is put in for the call and the present one restored after it.
            desktop.activeWindow = paint.active;
            if (paint.kind == Kind::kWhole) {
                paint.window->Draw();
            } else {
                paint.window->DrawDecor();
            }
            desktop.activeWindow = active;
            break;
        }
        case Kind::kDesktop:
            SetViewport(regions.desktopViewport);
            FillRect(paint.box, WHITE);
            break;
        case Kind::kImage: {
            SetViewport(regions.desktopViewport);
            CursorHidden hidden;
            putimage(paint.box.x1, paint.box.y1, paint.image, COPY_PUT);
            break;
        }
    }
}

void PaintBatch::Flush() {
    // Emptied before anything is drawn, so a paint added meanwhile goes into a fresh queue, not
    // the one being walked.
    std::vector<Paint> held = std::move(held_);
    held_.clear();
    if (held.empty()) {
        return;
    }
    Rect all = held.front().box;
    for (const Paint& p : held) {
        all = Around(all, p.box);
    }
    // Last first: what of each the later ones leave.
    UncoveredArea left(all);
    std::vector<Rect> shown(held.size());
    std::vector<bool> made(held.size());
    for (size_t i = held.size(); i-- > 0;) {
        made[i] = left.BoundsWithin(held[i].box, shown[i]);
        // Decor leaves the client alone, so an earlier paint under it must still count as visible.
        if (made[i] && held[i].kind != Kind::kDecor) {
            left.Remove(held[i].box);
        }
    }
    for (size_t i = 0; i < held.size(); ++i) {
        if (made[i]) {
            const DrawingLimited limited(shown[i]);
            Make(held[i]);
        }
        if (held[i].image != nullptr) {
            FreeBlock(held[i].image);
        }
    }
}
