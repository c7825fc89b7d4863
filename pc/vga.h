// The VGA adapter's video memory as the processor sees it: four bit planes of
// 480 rows x 80 bytes (most significant bit leftmost) behind segment A000h,
// chosen with the sequencer map mask (port 3C4h, index 2) for writing and the
// graphics controller read map select (port 3CEh, index 4) for reading.
//
// The graphics library draws into a chunky copy of the same picture (one
// palette index a pixel); each side is brought up to date from the other
// before it is next used, so the planes and the pixels are always one picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/dirty_map.h"

namespace pc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr size_t kPlaneBytes = kScreenWidth / 8 * kScreenHeight;  // 38400
constexpr uint16_t kSequencerPort = 0x3C4;
constexpr uint16_t kGraphicsControllerPort = 0x3CE;
constexpr uint8_t kMapMaskIndex = 2;
constexpr uint8_t kReadMapSelectIndex = 4;

// The colours of the 16 palette indices after a mode set, as 0xRRGGBB.
extern const uint32_t kDefaultPalette[16];

class Vga {
  public:
    Vga();

    // A 16-bit port write: index in the low byte, value in the high byte.
    void OutPortWord(uint16_t port, uint16_t value);

    // Segment A000h offset 0 as the plane chosen by the read map select holds it.
    const uint8_t* SegmentForReading();
    // Segment A000h for processor writes; the map mask must choose one plane.
    // What is written shows in the pixels from the next drawing on.
    uint8_t* SegmentForWriting();

    // The chunky picture, kScreenWidth x kScreenHeight palette indices.
    const uint8_t* Pixels();
    // For drawing anywhere: the whole screen counts as changed.
    uint8_t* PixelsForDrawing();
    // For drawing that marks in changes() every pixel it may touch.
    uint8_t* PixelsForMarkedDrawing() {
        SyncPixels();
        planesStale_ = true;
        ++generation_;
        return pixels_;
    }

    uint8_t mapMask() const { return mapMask_; }
    uint8_t readMap() const { return readMap_; }
    // Grows whenever the picture may have changed, so a host can skip
    // presenting a frame it has already shown.
    uint32_t generation() const { return generation_; }
    // Where the picture may have changed since whoever shows it last cleared this.
    DirtyMap& changes() { return changes_; }

  private:
    void SyncPlanes();
    void SyncPixels() {
        if (pixelsStale_) {
            RebuildPixels();
        }
    }
    void RebuildPixels();

    uint8_t pixels_[kScreenWidth * kScreenHeight];
    uint8_t planes_[4][kPlaneBytes];
    bool planesStale_ = false;  // pixels drawn since the planes were made
    bool pixelsStale_ = false;  // planes written since the pixels were made
    uint8_t mapMask_ = 0x0F;
    uint8_t readMap_ = 0;
    uint8_t writeMask_ = 0;  // the map mask of the last SegmentForWriting
    uint32_t generation_ = 0;
    DirtyMap changes_;
};

// The one adapter, the machine's (machine.h).
Vga& TheVga();
// outport(port, value) on the adapter.
void OutPortWord(uint16_t port, uint16_t value);

}  // namespace pc
