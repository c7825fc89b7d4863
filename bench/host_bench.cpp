// The SDL host's upload of one frame: the palette-index screen turned into
// 32-bit pixels with the pointer drawn on top, and that copied through a
// streaming texture and presented, beside a memset of the same 32-bit frame;
// and the host's own way, the changes of one view step found and converted
// at scale 2 into a surface, and the same smoothed to the 1024 x 768 of a
// fullscreen 1366 x 768 display, whole and by the step's changes. A software renderer into a
// surface stands in for the window, so no display is needed (bench/present_bench.cpp has the real
// window).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/client_screen.h"
#include "host/fit_scaler.h"
#include "host/frame_convert.h"
#include "host/letterbox.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

constexpr size_t kPixels = size_t(pc::kScreenWidth) * pc::kScreenHeight;

std::vector<uint8_t> NoisyScreen() {
    std::vector<uint8_t> screen(kPixels);
    std::mt19937 random(7);
    for (uint8_t& p : screen) {
        p = uint8_t(random() & 15);
    }
    return screen;
}

void BM_HostUpload_Convert(benchmark::State& state) {
    const std::vector<uint8_t> screen = NoisyScreen();
    std::vector<uint32_t> rgb(kPixels);
    for (auto _ : state) {
        pc::ConvertFrame(screen.data(), rgb.data(), kPixels, pc::kDefaultPalette);
        pc::DrawPointer(rgb.data(), pc::kScreenWidth, pc::kScreenHeight, 320, 240);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_HostUpload_Convert);

void BM_HostUpload_ConvertAndTexture(benchmark::State& state) {
    const std::vector<uint8_t> screen = NoisyScreen();
    std::vector<uint32_t> rgb(kPixels);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, pc::kScreenWidth, pc::kScreenHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          pc::kScreenWidth, pc::kScreenHeight);
    if (texture == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        pc::ConvertFrame(screen.data(), rgb.data(), kPixels, pc::kDefaultPalette);
        pc::DrawPointer(rgb.data(), pc::kScreenWidth, pc::kScreenHeight, 320, 240);
        SDL_UpdateTexture(texture, nullptr, rgb.data(), pc::kScreenWidth * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_HostUpload_ConvertAndTexture);

void BM_HostUpload_ViewStepChangesAtScale2(benchmark::State& state) {
    HouseInClient house;
    const uint8_t* pixels = pc::TheVga().Pixels();
    std::vector<uint8_t> shown(pixels, pixels + kPixels);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(
        0, 2 * pc::kScreenWidth, 2 * pc::kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | pc::kDefaultPalette[i];
    }
    pc::PaletteTable table;
    pc::MakePaletteTable(colours, &table);
    std::vector<pc::DirtyRect> rects;
    for (auto _ : state) {
        state.PauseTiming();
        pc::TheVga().changes().Clear();
        house.TurnLeft();
        state.ResumeTiming();
        rects.clear();
        pc::TakeChanges(pixels, shown.data(), pc::TheVga().changes(), &rects);
        for (const pc::DirtyRect& r : rects) {
            auto* out = static_cast<uint8_t*>(window->pixels) +
                        ptrdiff_t(r.y1) * 2 * window->pitch + r.x1 * 2 * 4;
            pc::ConvertRect(pixels, r, 2, table, out, window->pitch);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(window);
    closegraph();
}
BENCHMARK(BM_HostUpload_ViewStepChangesAtScale2)->Unit(benchmark::kMicrosecond);

// The screen smoothed to 1024 x 768, whole frames (range 0) or the changes of
// one view step (range 1).
void BM_HostUpload_Fit1024x768(benchmark::State& state) {
    const bool step = state.range(0) == 1;
    HouseInClient house;
    const uint8_t* pixels = pc::TheVga().Pixels();
    std::vector<uint8_t> shown(pixels, pixels + kPixels);
    const pc::Letterbox box = pc::Letterbox::FitSmooth(1366, 768);
    pc::FitScaler fit;
    fit.Prepare(box);
    std::vector<uint32_t> window(size_t(box.width) * size_t(box.height));
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | pc::kDefaultPalette[i];
    }
    std::vector<pc::DirtyRect> rects;
    for (auto _ : state) {
        state.PauseTiming();
        pc::TheVga().changes().Clear();
        house.TurnLeft();
        state.ResumeTiming();
        rects.clear();
        if (step) {
            pc::TakeChanges(pixels, shown.data(), pc::TheVga().changes(), &rects);
        } else {
            rects.push_back(pc::DirtyRect{0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1});
        }
        for (const pc::DirtyRect& r : rects) {
            const pc::DirtyRect o = fit.Reach(r);
            fit.Convert(pixels, o, colours,
                        reinterpret_cast<uint8_t*>(window.data() +
                                                   size_t(o.y1) * size_t(box.width) + size_t(o.x1)),
                        box.width * 4);
        }
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_HostUpload_Fit1024x768)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HostUpload_Memset32BitFrame(benchmark::State& state) {
    std::vector<uint32_t> rgb(kPixels);
    int value = 0;
    for (auto _ : state) {
        std::memset(rgb.data(), ++value & 0xFF, kPixels * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_HostUpload_Memset32BitFrame);

}  // namespace
