/*
 * Keeps one 16-colour picture in two forms, bit planes and one byte per pixel, and converts
 * between them only when the other form is asked for. Handing out a writable pointer marks the
 * opposite form stale, and the next access rebuilds it. Each accessor settles the pending side
 * first, so the two stale flags are never both set when it returns.
 */
#include "pc/vga.h"

#include <cstring>

namespace pc {

const uint32_t kDefaultPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// The lowest plane chosen by a map mask, or -1 for none.
int PlaneOf(uint8_t mask) {
    // Mask 0x0A gives plane 1, the lower of its two set bits.
    for (int p = 0; p < 4; ++p) {
        if (mask & (1 << p)) {
            return p;
        }
    }
    return -1;
}

}  // namespace

Vga::Vga() {
    std::memset(pixels_, 0, sizeof pixels_);
    std::memset(planes_, 0, sizeof planes_);
}

void Vga::OutPortWord(uint16_t port, uint16_t value) {
    // A word of 0x0802 to the sequencer port is index 2, data 8, which enables plane 3 alone.
    // Other ports and indices are ignored.
    const uint8_t index = static_cast<uint8_t>(value & 0xFF);
    const uint8_t data = static_cast<uint8_t>(value >> 8);
    if (port == kSequencerPort && index == kMapMaskIndex) {
        mapMask_ = data & 0x0F;
    } else if (port == kGraphicsControllerPort && index == kReadMapSelectIndex) {
        readMap_ = data & 0x03;
    }
}

const uint8_t* Vga::SegmentForReading() {
    SyncPixels();
    SyncPlanes();
    return planes_[readMap_];
}

uint8_t* Vga::SegmentForWriting() {
    // Must come before writeMask_ changes, since RebuildPixels settles the previous write by the
    // mask it was made under.
    SyncPixels();
    SyncPlanes();
    writeMask_ = mapMask_;
    // Set before the caller has written anything: the next sync takes in what is there by then, so
    // a later write needs a fresh pointer.
    pixelsStale_ = true;
    ++generation_;
    changes_.MarkAll();
    const int plane = PlaneOf(writeMask_);
    // With no plane enabled the writes go nowhere; the first plane's copy is
    // rebuilt from the pixels before it is next looked at.
    return planes_[plane < 0 ? 0 : plane];
}

const uint8_t* Vga::Pixels() {
    SyncPixels();
    return pixels_;
}

uint8_t* Vga::PixelsForDrawing() {
    changes_.MarkAll();
    return PixelsForMarkedDrawing();
}

void Vga::SyncPlanes() {
    if (!planesStale_) {
        return;
    }
    planesStale_ = false;
    const uint8_t* src = pixels_;
    for (size_t offset = 0; offset < kPlaneBytes; ++offset, src += 8) {
        uint8_t bits[4] = {0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const uint8_t px = src[i];
            // The leftmost pixel takes the top bit: value 5 at i = 2 sets 0x20 in planes 0 and 2.
            const uint8_t bit = 0x80 >> i;
            if (px & 1)
                bits[0] |= bit;
            if (px & 2)
                bits[1] |= bit;
            if (px & 4)
                bits[2] |= bit;
            if (px & 8)
                bits[3] |= bit;
        }
        for (int p = 0; p < 4; ++p) {
            planes_[p][offset] = bits[p];
        }
    }
}

void Vga::RebuildPixels() {
    pixelsStale_ = false;
    const int written = PlaneOf(writeMask_);
    if (written < 0) {
        // Nothing reached video memory; undo whatever landed in the stand-in.
        planesStale_ = true;
        // Runs only because the flag was just set; pixels_ still holds the picture from before the
        // write.
        SyncPlanes();
        return;
    }
    // A processor write reaches every plane that the map mask enables.
    for (int p = 0; p < 4; ++p) {
        if (p != written && (writeMask_ & (1 << p))) {
            std::memcpy(planes_[p], planes_[written], kPlaneBytes);
        }
    }
    uint8_t* dst = pixels_;
    for (size_t offset = 0; offset < kPlaneBytes; ++offset, dst += 8) {
        const uint8_t b0 = planes_[0][offset], b1 = planes_[1][offset];
        const uint8_t b2 = planes_[2][offset], b3 = planes_[3][offset];
        for (int i = 0; i < 8; ++i) {
            const int shift = 7 - i;
            // The inverse of SyncPlanes: 0x20 in planes 0 and 2 gives, at i = 2 and shift 5, 1 | 4
            // = 5.
            dst[i] = static_cast<uint8_t>(((b0 >> shift) & 1) | (((b1 >> shift) & 1) << 1) |
                                          (((b2 >> shift) & 1) << 2) | (((b3 >> shift) & 1) << 3));
        }
    }
}

}  // namespace pc
