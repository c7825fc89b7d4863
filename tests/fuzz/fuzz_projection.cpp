// A typed coordinate through the projection: any text read as the input
// dialog reads it, then view keys, then the house projected into any
// picture area. The eye stays in its distance range, every segment lies
// within reach of the clip (drawing cuts it there), the status line is a
// bounded text, and drawing touches no pixel outside the clip.
#include <cmath>
#include <cstring>

#include "app/graphics_startup.h"
#include "fuzz_input.h"
#include "platform/graphics.h"
#include "platform/vga.h"
#include "viewer/graph_window.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

const uint16_t kViewKeys[] = {KEY_FAR,     KEY_NEAR,      KEY_TURN_LEFT, KEY_TURN_RIGHT,
                              KEY_TURN_UP, KEY_TURN_DOWN, KEY_ZOOM_IN,   KEY_ZOOM_OUT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    ViewState view;
    while (!in.empty()) {
        const uint8_t op = in.Byte();
        if (op < 96) {
            const std::string typed = in.Text(40);
            view.PlaceEye(static_cast<Axis>(op % 3), ReadCoordinate(typed.c_str()));
        } else if (op < 250) {
            view.ApplyKey(kViewKeys[op % 8]);
        } else {
            break;
        }
        FUZZ_CHECK(view.rho >= kMinDistance && view.rho <= kMaxDistance);
        FUZZ_CHECK(view.screenDistance >= kMinDistance && view.screenDistance <= kMaxDistance);
        FUZZ_CHECK(std::isfinite(view.viewX) && std::isfinite(view.viewY) &&
                   std::isfinite(view.viewZ));
    }

    PictureArea area;
    area.centreX = int16_t(in.Word());
    area.centreY = int16_t(in.Word());
    area.clip.Set(int16_t(in.Below(300)), int16_t(in.Below(200)), int16_t(300 + in.Below(340)),
                  int16_t(200 + in.Below(280)));
    area.statusX = int16_t(in.Below(700) - 30);
    area.statusY = int16_t(in.Below(500) - 10);
    Projection picture;
    picture.ProjectHouse(view, area);
    for (int16_t n = 0; n < kHouseFaceCount; ++n) {
        FUZZ_CHECK(picture.faceSegments[n] <= picture.faceSegments[n + 1]);
    }
    FUZZ_CHECK(picture.faceSegments[kHouseFaceCount] <= kHouseEdgeCount);
    for (int i = 0; i < picture.faceSegments[kHouseFaceCount]; ++i) {
        const Segment& s = picture.segments[i];
        Rect reach = area.clip;
        reach.Inflate(8192, 8192);
        FUZZ_CHECK(reach.Contains(s.x1, s.y1) && reach.Contains(s.x2, s.y2));
    }
    FUZZ_CHECK(std::memchr(picture.statusText, 0, sizeof picture.statusText) != nullptr);

    StartGraphics();
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    // The faces only: the status line has a place of its own.
    for (int16_t face = 0; face < kHouseFaceCount; ++face) {
        if (picture.faceVisible[face]) {
            setcolor(GREEN);
            picture.DrawFace(face);
        }
    }
    const uint8_t* pixels = pc::TheVga().Pixels();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!area.clip.Contains(int16_t(x), int16_t(y))) {
                FUZZ_CHECK(pixels[y * 640 + x] == BLACK);
            }
        }
    }
    closegraph();
    return 0;
}
