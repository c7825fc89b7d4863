// A typed coordinate through the projection: any text read as the input
// dialog reads it, then view keys, then the house projected into any
// picture area, its centre anywhere or close to an edge of the picture. The
// eye stays in its distance range, the status line is a bounded text, and
// drawing lights exactly the pixels inside the clip that the lines between
// the edges' truncated ends have there, however far off those ends lie,
// and nothing outside it.
#include <cmath>
#include <cstring>
#include <vector>

#include "app/graphics_startup.h"
#include "fuzz_input.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "tests/viewer/truncated_edges.h"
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
    const int16_t left = int16_t(in.Below(320)), top = int16_t(in.Below(240));
    area.clip.Set(left, top, int16_t(left + in.Below(640 - left)),
                  int16_t(top + in.Below(480 - top)));
    if (in.Byte() < 128) {
        area.centreX = int16_t(in.Word());
        area.centreY = int16_t(in.Word());
    } else {
        const uint8_t edge = in.Byte();
        area.centreX = int16_t((edge & 1 ? area.clip.x2 : area.clip.x1) + int(in.Below(64)) - 32);
        area.centreY = int16_t((edge & 2 ? area.clip.y2 : area.clip.y1) + int(in.Below(64)) - 32);
    }
    area.statusX = int16_t(in.Below(700) - 30);
    area.statusY = int16_t(in.Below(500) - 10);
    Projection picture;
    picture.ProjectHouse(view, area);
    for (int16_t n = 0; n < kHouseFaceCount; ++n) {
        FUZZ_CHECK(picture.faceSegments[n] <= picture.faceSegments[n + 1]);
    }
    FUZZ_CHECK(picture.faceSegments[kHouseFaceCount] <= kHouseEdgeCount);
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
    std::vector<uint8_t> expected(640 * 480, BLACK);
    reference::TruncatedEdges(picture, view.screenDistance, area.clip,
                              [&](int64_t x, int64_t y) { expected[size_t(y * 640 + x)] = GREEN; });
    const uint8_t* pixels = pc::TheVga().Pixels();
    FUZZ_CHECK(std::memcmp(pixels, expected.data(), expected.size()) == 0);
    closegraph();
    return 0;
}
