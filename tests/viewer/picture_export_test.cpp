/*
 * Renders one window in two forms, as a byte per pixel and as SVG text, and checks that they agree
 * in size, lines and status text. The fixture starts graphics for each test and closes it
 * afterwards. Each case builds a window, feeds it keys, lays it out and takes both forms with no
 * change between them. The SVG is parsed back into line segments, which are sampled finely and
 * compared with the lit pixels in both directions.
 */
#include "viewer/picture_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "gfx/screen_regions.h"
#include "model/model_file.h"
#include "pc/vga.h"
#include "viewer/graph_window.h"

namespace {

struct Point {
    double x, y;
};

struct SvgPicture {
    int width = 0, height = 0;
    std::vector<std::pair<Point, Point>> lines;
    std::string text;
    double textX = 0, textBaseline = 0, textLength = 0, fontSize = 0;
};

// Takes the first match at or after from, even in a later tag, and gives NAN when there is none.
// The leading space keeps a name from matching the tail of a longer one; the 3 skips that space,
// the equals sign and the opening quote.
double Attribute(const std::string& svg, size_t from, const std::string& name) {
    const size_t at = svg.find(" " + name + "=\"", from);
    return at == std::string::npos ? NAN : std::strtod(svg.c_str() + at + name.size() + 3, nullptr);
}

// The writer's own shapes: paths of "Mx yLx y" pieces and one text.
SvgPicture ParseSvg(const std::string& svg) {
    SvgPicture p;
    p.width = static_cast<int>(Attribute(svg, 0, "width"));
    p.height = static_cast<int>(Attribute(svg, 0, "height"));
    for (size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1)) {
        const char* c = svg.c_str() + at + 4;
        // For "M1 2L3 4", strtod skips the blank before 2 and stops at the L, which end + 1 steps
        // over. After the 4, c is at the next M or at the closing quote, which ends the loop.
        while (*c == 'M') {
            char* end = nullptr;
            Point a{std::strtod(c + 1, &end), 0};
            a.y = std::strtod(end, &end);
            Point b{std::strtod(end + 1, &end), 0};
            b.y = std::strtod(end, &end);
            p.lines.push_back({a, b});
            c = end;
        }
    }
    if (const size_t at = svg.find("<text"); at != std::string::npos) {
        p.textX = Attribute(svg, at, "x");
        p.textBaseline = Attribute(svg, at, "y");
        p.textLength = Attribute(svg, at, "textLength");
        p.fontSize = Attribute(svg, at, "font-size");
        const size_t open = svg.find('>', at) + 1;
        p.text = svg.substr(open, svg.find("</text>", open) - open);
    }
    return p;
}

class PictureExport : public FreshToolkit {
  protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        StartGraphics();
        testing::internal::GetCapturedStdout();
        // The desktop is the shell's viewport less 40 rows at the top and 40 at the bottom.
        regions.desktopViewport = regions.shellViewport;
        regions.desktopViewport.y1 = static_cast<int16_t>(regions.desktopViewport.y1 + 40);
        regions.desktopViewport.y2 = static_cast<int16_t>(regions.desktopViewport.y2 - 40);
    }
    void TearDown() override { closegraph(); }
};

// Within a pixel both ways: every lit pixel but the status line's lies within
// one pixel of a line of the SVG, and every point of those lines within one
// pixel, each way, of a lit pixel, for the house and a model at views whose
// lines run out of the picture and behind the eye.
TEST_F(PictureExport, TheSvgsLinesLieOnThePicturesPixelsBothWays) {
    std::string reason;
    ModelOptions options;
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    const std::shared_ptr<const Model> wuson =
        LoadModel("/usr/share/assimp/models/STL/Wuson.stl", options, &reason);
    // A null model in the table below means the house, so a failed load must stop here or the last
    // two cases would quietly test the house.
    ASSERT_NE(wuson, nullptr) << reason;
    const std::vector<uint16_t> nearer = {KEY_NEAR, KEY_NEAR, KEY_TURN_LEFT};
    const struct {
        std::shared_ptr<const Model> model;
        std::vector<uint16_t> keys;
        int width, height;
    } cases[] = {
        {nullptr, {}, 540, 340},
        {nullptr, nearer, 540, 340},
        {nullptr, {KEY_TURN_UP, KEY_NEAR, KEY_NEAR}, 300, 200},
        {wuson, {}, 540, 340},
        {wuson, nearer, 400, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + (c.model ? " keys, model" : " keys, house"));
        GraphWindow window(kGraphWindowId, "t", kWindowRepaintMode, 0, 5, 5,
                           static_cast<int16_t>(c.width), static_cast<int16_t>(c.height), c.model);
        for (const uint16_t key : c.keys) {
            window.view.ApplyKey(key);
        }
        window.Layout();
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = PicturePixels(window, &width, &height);
        const SvgPicture svg = ParseSvg(PictureSvg(window));
        ASSERT_EQ(svg.width, width);
        ASSERT_EQ(svg.height, height);
        // With no lines the loop over them would find no stray points and prove nothing.
        ASSERT_FALSE(svg.lines.empty());
        // With a baseline at 100 and a font size of 10, the text's rows run from 91 to 104.
        const int textTop = static_cast<int>(svg.textBaseline - svg.fontSize * 0.72) - 1;
        auto inText = [&](int x, int y) {
            // Descenders reach below the baseline.
            return x >= svg.textX && x <= svg.textX + svg.textLength && y >= textTop &&
                   y <= svg.textBaseline + svg.fontSize * 0.4;
        };
        // The bounds come first because points near the border ask about pixels outside the
        // picture.
        auto lit = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height &&
                   pixels[size_t(y) * size_t(width) + size_t(x)] == GREEN;
        };
        // Pixels near a line, and points of lines near no pixel.
        std::vector<uint8_t> near(pixels.size(), 0);
        int stray = 0;
        for (const auto& [a, b] : svg.lines) {
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Samples lie less than a quarter pixel apart; the added 1 keeps a line of no length
            // from dividing by zero.
            const int steps = static_cast<int>(length * 4) + 1;
            for (int i = 0; i <= steps; ++i) {
                const double t = double(i) / steps;
                const Point s{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                bool found = false;
                // Two pixels each way cover every centre in reach: from 10.3 the columns are 8 to
                // 12, and only centres 9.5 and 10.5 lie within 1.
                for (int y = int(std::floor(s.y)) - 2; y <= int(std::floor(s.y)) + 2; ++y) {
                    for (int x = int(std::floor(s.x)) - 2; x <= int(std::floor(s.x)) + 2; ++x) {
                        const double dx = x + 0.5 - s.x, dy = y + 0.5 - s.y;
                        if (lit(x, y) && std::fabs(dx) <= 1 && std::fabs(dy) <= 1) {
                            found = true;
                        }
                        // Marks pixels whether lit or not, by straight distance. The nearest
                        // sample may be an eighth of a pixel along from a centre's closest point,
                        // so a centre exactly 1 away can measure 1.008, which 1.01 still takes in.
                        if (x >= 0 && y >= 0 && x < width && y < height &&
                            std::hypot(dx, dy) <= 1.01) {
                            near[size_t(y) * size_t(width) + size_t(x)] = 1;
                        }
                    }
                }
                stray += found ? 0 : 1;
            }
        }
        EXPECT_EQ(stray, 0) << "points of the SVG's lines away from every lit pixel";
        int alone = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                alone += lit(x, y) && !inText(x, y) && !near[size_t(y) * size_t(width) + size_t(x)];
            }
        }
        EXPECT_EQ(alone, 0) << "lit pixels away from every line of the SVG";
        EXPECT_EQ(svg.text,
                  c.model != nullptr ? window.modelPicture.statusText : window.picture.statusText);
    }
}

}  // namespace
