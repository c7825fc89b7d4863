/*
 * Moves a rectangle of the screen to a heap block and back, with a null buffer_ as the sign that
 * nothing is held.
 */
#include "gfx/saved_area.h"

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "pc/graphics.h"

SavedArea::~SavedArea() {
    Release();
}

bool SavedArea::SaveArea(const Rect& r) {
    // The old image goes first, so a refusal below leaves nothing held.
    Release();
    const uint16_t size = ImageSizeFor(r);
    if (size == kImageTooBig) {
        return false;
    }
    buffer_ = AllocOrDie(size);
    area_ = r;
    CursorHidden hidden;
    getimage(r.x1, r.y1, r.x2, r.y2, buffer_);
    return true;
}

void SavedArea::RestoreArea() {
    if (buffer_ == nullptr) {
        return;
    }
    {
        CursorHidden hidden;
        putimage(area_.x1, area_.y1, buffer_, COPY_PUT);
    }
    Release();
}

void SavedArea::Release() {
    FreeBlock(buffer_);
    buffer_ = nullptr;
}
