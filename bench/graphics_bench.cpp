// The graphics library beside the plainest ways of filling the same bytes:
// memset on the framebuffer and SDL_FillRect on an 8-bit SDL surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

// DrawLines reports this many items a pass without looking at the size of its list, so a list must
// hold exactly four times as many values.
constexpr int kLineCount = 10000;

void EnterGraphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

// Created on the first call and then shared by the SDL benchmarks, so its creation falls outside
// their timed loops. A plain surface needs no window.
SDL_Surface* IndexedSurface() {
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, pc::kScreenWidth, pc::kScreenHeight, 8, SDL_PIXELFORMAT_INDEX8);
    return surface;
}

void BM_Bar_FullScreen(benchmark::State& state) {
    EnterGraphics();
    int colour = 0;
    for (auto _ : state) {
        // The colour runs from 1 to 15 and then through 0, so each pass writes other values than
        // the one before.
        setfillstyle(SOLID_FILL, ++colour & 15);
        // Both corners belong to the bar: 0 to 639 and 0 to 479 make 640 x 480 pixels.
        bar(0, 0, 639, 479);
        // Makes the compiler take the written memory as read, so it cannot drop the stores as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pc::kScreenWidth * pc::kScreenHeight);
}
BENCHMARK(BM_Bar_FullScreen);

void BM_Memset_FullScreen(benchmark::State& state) {
    EnterGraphics();
    int colour = 0;
    for (auto _ : state) {
        // The pointer is fetched anew in each pass, so the cost of that call is timed with the
        // fill.
        std::memset(pc::TheVga().PixelsForDrawing(), ++colour & 15,
                    pc::kScreenWidth * pc::kScreenHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pc::kScreenWidth * pc::kScreenHeight);
}
BENCHMARK(BM_Memset_FullScreen);

void BM_SdlFillRect_FullScreen(benchmark::State& state) {
    SDL_Surface* surface = IndexedSurface();
    int colour = 0;
    for (auto _ : state) {
        // A null rectangle fills the whole surface; with 8 bits a pixel the colour value is the
        // palette index itself.
        SDL_FillRect(surface, nullptr, ++colour & 15);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pc::kScreenWidth * pc::kScreenHeight);
}
BENCHMARK(BM_SdlFillRect_FullScreen);

// Draws every line of ends (x1, y1, x2, y2 each) once an iteration, in a new
// colour each time.
void DrawLines(benchmark::State& state, const std::vector<int>& ends) {
    int colour = 0;
    for (auto _ : state) {
        setcolor(++colour & 15);
        for (size_t i = 0; i < ends.size(); i += 4) {
            line(ends[i], ends[i + 1], ends[i + 2], ends[i + 3]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLineCount);
}

void BM_Lines_10000Random(benchmark::State& state) {
    EnterGraphics();
    // The fixed seed gives the same lines in every run with the same standard library, so results
    // can be compared.
    std::mt19937 random(1994);
    std::uniform_int_distribution<int> x(0, pc::kScreenWidth - 1), y(0, pc::kScreenHeight - 1);
    std::vector<int> ends(4 * kLineCount);
    // One point a step, so a line takes two steps.
    for (size_t i = 0; i < ends.size(); i += 2) {
        ends[i] = x(random);
        ends[i + 1] = y(random);
    }
    DrawLines(state, ends);
}
BENCHMARK(BM_Lines_10000Random)->Unit(benchmark::kMillisecond);

// 10,000 lines of 1 to 8 pixels, the length of most strokes of the small
// font, at random places and in random directions.
std::vector<int> ShortLineEnds() {
    // Seeded anew in each call, so both benchmarks of short lines draw the same ones.
    std::mt19937 random(1994);
    // Starts keep 8 pixels from the edges and ends lie at most 7 away, so x stays within 1 to 638
    // on a 640-pixel row. PlainLine needs this, as it does not clip.
    std::uniform_int_distribution<int> x(8, pc::kScreenWidth - 9), y(8, pc::kScreenHeight - 9);
    std::uniform_int_distribution<int> d(-7, 7);
    std::vector<int> ends(4 * kLineCount);
    for (size_t i = 0; i < ends.size(); i += 4) {
        ends[i] = x(random);
        ends[i + 1] = y(random);
        ends[i + 2] = ends[i] + d(random);
        ends[i + 3] = ends[i + 1] + d(random);
    }
    return ends;
}

void BM_Lines_10000Short(benchmark::State& state) {
    EnterGraphics();
    const std::vector<int> ends = ShortLineEnds();
    DrawLines(state, ends);
}
BENCHMARK(BM_Lines_10000Short)->Unit(benchmark::kMicrosecond);

// The textbook integer Bresenham without clipping, state or patterns: the
// floor for drawing the same pixels.
void PlainLine(uint8_t* pixels, int x0, int y0, int x1, int y1, uint8_t colour) {
    // dy is kept negative, so err weighs both axes in one sum. From (0, 0) to (3, 1), dx is 3, dy
    // is -1 and err starts at 2; the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixels[y0 * pc::kScreenWidth + x0] = colour;
        // Tested after the pixel is set, so the end point is drawn and a line of length zero still
        // gives one pixel.
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Taken once before either step, so both tests judge the same error; when both hold, the
        // step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void BM_PlainBresenham_10000Short(benchmark::State& state) {
    EnterGraphics();
    const std::vector<int> ends = ShortLineEnds();
    int colour = 0;
    for (auto _ : state) {
        uint8_t* pixels = pc::TheVga().PixelsForDrawing();
        ++colour;
        for (size_t i = 0; i < ends.size(); i += 4) {
            PlainLine(pixels, ends[i], ends[i + 1], ends[i + 2], ends[i + 3], colour & 15);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLineCount);
}
BENCHMARK(BM_PlainBresenham_10000Short)->Unit(benchmark::kMicrosecond);

// 23 rows of 20 pixels, each as wide as the screen.
void BM_Text_Screenful(benchmark::State& state) {
    EnterGraphics();
    setusercharsize(10, 10, 10, 10);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const char* row =
        "The quick brown fox jumps over the lazy dog. THE QUICK BROWN FOX JUMPS OVER THE LAZY";
    int colour = 0;
    for (auto _ : state) {
        setcolor(++colour & 15);
        // The condition leaves out a last row that would not fit whole.
        for (int y = 0; y + 20 <= pc::kScreenHeight; y += 20) {
            outtextxy(2, y, row);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Text_Screenful)->Unit(benchmark::kMicrosecond);

void BM_GetPutImage_300x200(benchmark::State& state) {
    EnterGraphics();
    // The size is asked for, not computed as 300 * 200, because the image carries its dimensions
    // besides the pixels.
    std::vector<uint8_t> image(imagesize(0, 0, 299, 199));
    for (auto _ : state) {
        getimage(10, 10, 309, 209, image.data());
        // The target spans 300 to 599 across and 250 to 449 down, so it does not overlap the
        // source, which ends at 309, 209.
        putimage(300, 250, image.data(), COPY_PUT);
        benchmark::ClobberMemory();
    }
    // Counted twice, once for the copy out and once for the copy in.
    state.SetBytesProcessed(state.iterations() * 2 * 300 * 200);
}
BENCHMARK(BM_GetPutImage_300x200);

// The rows of the same area copied out and back in: what saving and
// restoring it costs at the least.
void BM_MemcpyRowsOutAndIn_300x200(benchmark::State& state) {
    EnterGraphics();
    std::vector<uint8_t> saved(300 * 200);
    for (auto _ : state) {
        const uint8_t* from = pc::TheVga().Pixels();
        for (int y = 0; y < 200; ++y) {
            // Rows are packed without gaps in saved but lie a screen width apart in the
            // framebuffer: at 640 a row, the first is read from offset 10 * 640 + 10 = 6410.
            std::memcpy(saved.data() + y * 300, from + (10 + y) * pc::kScreenWidth + 10, 300);
        }
        uint8_t* to = pc::TheVga().PixelsForDrawing();
        for (int y = 0; y < 200; ++y) {
            // The same target as putimage above; its first row starts at 250 * 640 + 300 = 160300.
            std::memcpy(to + (250 + y) * pc::kScreenWidth + 300, saved.data() + y * 300, 300);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * 300 * 200);
}
BENCHMARK(BM_MemcpyRowsOutAndIn_300x200);

void BM_Memset_300x200(benchmark::State& state) {
    EnterGraphics();
    int colour = 0;
    for (auto _ : state) {
        uint8_t* pixels = pc::TheVga().PixelsForDrawing();
        ++colour;
        for (int y = 0; y < 200; ++y) {
            // One call a row, since the area is narrower than the screen and a single fill would
            // run over the pixels beside it.
            std::memset(pixels + (250 + y) * pc::kScreenWidth + 300, colour & 15, 300);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 300 * 200);
}
BENCHMARK(BM_Memset_300x200);

void BM_SdlFillRect_300x200(benchmark::State& state) {
    SDL_Surface* surface = IndexedSurface();
    // Position and size, not two corners: the same area that the memset benchmark fills in the
    // framebuffer.
    SDL_Rect rect{300, 250, 300, 200};
    int colour = 0;
    for (auto _ : state) {
        SDL_FillRect(surface, &rect, ++colour & 15);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 300 * 200);
}
BENCHMARK(BM_SdlFillRect_300x200);

}  // namespace
