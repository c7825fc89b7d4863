// The stroked-font reader: any bytes are a font or not; a font it takes
// has every glyph's points inside its table, and text drawn with it stays
// inside the viewport.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "pc/stroke_font.h"
#include "pc/vga.h"

namespace {

// The graphics library reads SMALL.STF from the driver path it is given.
std::string fontDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/orb3d-fuzz-font-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        std::abort();
    }
    fontDir = dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::StrokeFont font;
    const bool parsed = font.Parse(data, size);
    if (parsed) {
        FUZZ_CHECK(font.baseline() > font.capTop());
        for (int c = 0; c < 256; ++c) {
            const pc::StrokeFont::Glyph* g = font.Find(static_cast<unsigned char>(c));
            if (g != nullptr) {
                FUZZ_CHECK(g->left <= g->right);
                // Reading every point must stay inside the table.
                int sum = 0;
                for (uint32_t i = 0; i < g->pointCount; ++i) {
                    sum += font.Point(g->firstPoint + i)[0];
                }
                (void)sum;
            }
        }
    }

    const std::string fontFile = fontDir + "/SMALL.STF";
    FILE* f = std::fopen(fontFile.c_str(), "wb");
    if (f == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    pc::TestMachine machine;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, fontDir.c_str());
    FUZZ_CHECK(graphresult() == grOk);
    setusercharsize(10, 10, 10, 10);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    // Every character in a small viewport with its surroundings black.
    setviewport(200, 200, 440, 280, 1);
    setcolor(WHITE);
    char text[17] = {};
    for (int c = 1; c < 256; c += 16) {
        for (int i = 0; i < 16; ++i) {
            text[i] = char(c + i == 256 ? ' ' : c + i);
        }
        outtextxy(0, (c / 16) * 5, text);
        FUZZ_CHECK(textwidth(text) >= 0 && textheight(text) >= 0);
    }
    const uint8_t* pixels = pc::TheVga().Pixels();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (x < 200 || x > 440 || y < 200 || y > 280) {
                FUZZ_CHECK(pixels[y * 640 + x] == BLACK);
            }
        }
    }
    closegraph();
    std::remove(fontFile.c_str());
    return 0;
}
