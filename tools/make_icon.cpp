// Draws the program's icon: the house as a graph window shows it, green
// lines on black, seen a little from the left and from above, projected and
// drawn by the viewer's own code on the emulated screen and written as a
// square PNG. At the small sizes a window is drawn larger than the house's
// proportions give, so that it still shows as an opening rather than a
// stray stroke.
//
//   make_icon SIZE output.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

// Share of the icon's width the house spans.
constexpr float kFill = 0.84f;
// The fewest pixels a face's outline spans across, either way.
constexpr float kMinFeature = 2.0f;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "make_icon: %s\n", why.c_str());
    std::exit(1);
}

struct Extent {
    float left, top, right, bottom;
};

constexpr Extent kNoExtent{1e30f, 1e30f, -1e30f, -1e30f};

// Widens the box to hold face f's projected corners.
void AddFace(const Projection& p, int f, Extent& e) {
    for (int i = 0; i < houseFaceSizes[f]; ++i) {
        const ScreenPoint& s = p.screenPoints[houseFaces[f][i] - 1];
        e.left = std::min(e.left, s.x);
        e.right = std::max(e.right, s.x);
        e.top = std::min(e.top, s.y);
        e.bottom = std::max(e.bottom, s.y);
    }
}

// The box around the visible faces' projected corners.
Extent VisibleExtent(const Projection& p) {
    Extent e = kNoExtent;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        if (p.faceVisible[f] == 1) {
            AddFace(p, f, e);
        }
    }
    return e;
}

// Grows each visible face narrower than kMinFeature about its centre until it
// is that wide, replacing its segments. Nothing of the icon is clipped, so a
// face has one segment for each of its edges.
void WidenSmallFaces(Projection& p) {
    for (int f = 0; f < kHouseFaceCount; ++f) {
        const int edges = houseFaceSizes[f] - 1;
        if (p.faceVisible[f] != 1 || p.faceSegments[f + 1] - p.faceSegments[f] != edges) {
            continue;
        }
        Extent e = kNoExtent;
        AddFace(p, f, e);
        const float across = std::min(e.right - e.left, e.bottom - e.top);
        if (across >= kMinFeature) {
            continue;
        }
        const float grow = kMinFeature / std::max(across, 0.5f);
        const float cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
        auto widened = [&](int entry, bool wantY) {
            const ScreenPoint& s = p.screenPoints[houseFaces[f][entry] - 1];
            const float v = wantY ? cy + (s.y - cy) * grow : cx + (s.x - cx) * grow;
            return static_cast<int16_t>(v);
        };
        for (int i = 0; i < edges; ++i) {
            p.segments[p.faceSegments[f] + i] = {widened(i, false), widened(i, true),
                                                 widened(i + 1, false), widened(i + 1, true)};
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Fail("usage: make_icon SIZE output.png");
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 256) {
        Fail(std::string("the size is 16 to 256 pixels, not '") + argv[1] + "'");
    }

    // Two turns to the left and one down, as the Rotate menu gives them.
    ViewState view;
    view.ApplyKey(KEY_TURN_LEFT);
    view.ApplyKey(KEY_TURN_LEFT);
    view.ApplyKey(KEY_TURN_DOWN);

    // Project once at the window's scale to learn the house's extent, then
    // again scaled and centred to fill the icon.
    PictureArea area;
    area.clip = Rect{-2000, -2000, 2000, 2000};
    Projection picture;
    picture.ProjectHouse(view, area);
    const Extent e = VisibleExtent(picture);
    const float scale =
        kFill * static_cast<float>(size) / std::max(e.right - e.left, e.bottom - e.top);
    view.screenDistance *= scale;
    area.centreX =
        static_cast<int16_t>(static_cast<float>(size / 2) - scale * (e.left + e.right) / 2);
    area.centreY =
        static_cast<int16_t>(static_cast<float>(size / 2) - scale * (e.top + e.bottom) / 2);
    area.clip = Rect{0, 0, static_cast<int16_t>(size - 1), static_cast<int16_t>(size - 1)};
    picture.ProjectHouse(view, area);
    WidenSmallFaces(picture);

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        Fail("the graphics library did not start");
    }
    setviewport(0, 0, size - 1, size - 1, 1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, size - 1, size - 1);
    setlinestyle(SOLID_LINE, 0, size >= 96 ? THICK_WIDTH : NORM_WIDTH);
    setcolor(GREEN);
    for (int16_t f = 0; f < kHouseFaceCount; ++f) {
        if (picture.faceVisible[f] == 1) {
            picture.DrawFace(f);
        }
    }

    std::vector<uint8_t> icon(static_cast<size_t>(size) * static_cast<size_t>(size));
    const uint8_t* screen = pc::TheVga().Pixels();
    for (int y = 0; y < size; ++y) {
        std::copy_n(screen + y * pc::kScreenWidth, size, icon.begin() + y * size);
    }
    closegraph();
    // A house that ended up off the icon would leave it black.
    if (std::count(icon.begin(), icon.end(), GREEN) < size) {
        Fail("the house did not land on the icon");
    }

    std::string error;
    if (!pc::WritePng(argv[2], icon.data(), size, size, pc::kDefaultPalette, &error)) {
        Fail(error);
    }
    return 0;
}
