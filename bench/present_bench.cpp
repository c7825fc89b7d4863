// The ways of getting the screen into a real window, side by side, at scale
// 2 (a 1280 x 960 window): SDL's renderer with a streaming texture (the
// accelerated renderer, and the software one), and the window's own surface
// with the pixels converted straight into it (as SDL makes it by default,
// on a texture of a renderer, and the display system's own framebuffer). Each for the whole frame
// and for what one view step changes (the tiles a real step marks), beside a bare present of the
// same size. CPU is the whole process's (a software OpenGL draws on threads of its own); the
// display server's is not counted. Needs a display (run under Xvfb where there is none); skipped
// without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/client_screen.h"
#include "host/frame_convert.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

constexpr int kScale = 2;
constexpr int kWidth = pc::kScreenWidth * kScale, kHeight = pc::kScreenHeight * kScale;

enum class Path { Accelerated, Software, Surface, NativeSurface };
enum class Part { Bare, Whole, ViewStep };

// The screen after one view step in a 540 x 340 graph window, and the tiles
// that step marked.
struct StepScreen {
    std::vector<uint8_t> pixels;
    std::vector<pc::DirtyRect> rects;
};

const StepScreen& Step() {
    static const StepScreen step = [] {
        HouseInClient house;
        pc::TheVga().changes().Clear();
        house.TurnLeft();
        StepScreen s;
        const uint8_t* p = pc::TheVga().Pixels();
        s.pixels.assign(p, p + pc::kScreenWidth * pc::kScreenHeight);
        pc::TheVga().changes().Rects(&s.rects);
        closegraph();
        return s;
    }();
    return step;
}

void Present(benchmark::State& state, Path path, Part part) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    const StepScreen& step = Step();
    std::vector<pc::DirtyRect> rects = step.rects;
    if (part == Part::Whole) {
        rects = {pc::DirtyRect{0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1}};
    } else if (part == Part::Bare) {
        rects.clear();
    }
    SDL_Window* window = SDL_CreateWindow("orb3d bench", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    if (path == Path::Surface || path == Path::NativeSurface) {
        // SDL backs the surface with a texture of its renderer unless told not to.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, path == Path::NativeSurface ? "0" : "1");
        surface = SDL_GetWindowSurface(window);
    } else {
        renderer = SDL_CreateRenderer(
            window, -1, path == Path::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (renderer != nullptr) {
            texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  pc::kScreenWidth, pc::kScreenHeight);
        }
    }
    if (surface == nullptr && texture == nullptr) {
        state.SkipWithError(SDL_GetError());
        SDL_DestroyWindow(window);
        return;
    }
    pc::PaletteTable table;
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] =
            surface != nullptr
                ? SDL_MapRGB(surface->format, Uint8(pc::kDefaultPalette[i] >> 16),
                             Uint8(pc::kDefaultPalette[i] >> 8), Uint8(pc::kDefaultPalette[i]))
                : 0xFF000000u | pc::kDefaultPalette[i];
    }
    pc::MakePaletteTable(colours, &table);
    std::vector<uint32_t> rgb(size_t(pc::kScreenWidth) * pc::kScreenHeight);
    std::vector<SDL_Rect> windowRects;
    for (const pc::DirtyRect& r : rects) {
        windowRects.push_back(SDL_Rect{r.x1 * kScale, r.y1 * kScale, (r.x2 - r.x1 + 1) * kScale,
                                       (r.y2 - r.y1 + 1) * kScale});
    }
    int64_t pixels = 0;
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (surface != nullptr) {
            SDL_LockSurface(surface);
            for (const pc::DirtyRect& r : rects) {
                auto* out = static_cast<uint8_t*>(surface->pixels) +
                            ptrdiff_t(r.y1) * kScale * surface->pitch + r.x1 * kScale * 4;
                pc::ConvertRect(step.pixels.data(), r, kScale, table, out, surface->pitch);
            }
            SDL_UnlockSurface(surface);
            if (part == Part::ViewStep) {
                SDL_UpdateWindowSurfaceRects(window, windowRects.data(), int(windowRects.size()));
            } else {
                SDL_UpdateWindowSurface(window);
            }
        } else {
            for (const pc::DirtyRect& r : rects) {
                auto* out = reinterpret_cast<uint8_t*>(rgb.data() + r.y1 * pc::kScreenWidth + r.x1);
                pc::ConvertRect(step.pixels.data(), r, 1, table, out, pc::kScreenWidth * 4);
                const SDL_Rect tr{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
                SDL_UpdateTexture(texture, &tr, out, pc::kScreenWidth * 4);
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        for (const pc::DirtyRect& r : rects) {
            pixels += int64_t(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
        }
    }
    state.counters["screen_pixels"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Every way to the window with every part of a frame, as BM_Present_WAY_PART.
const bool kPresentRegistered = [] {
    const std::pair<Path, const char*> paths[] = {{Path::Accelerated, "Accelerated"},
                                                  {Path::Software, "SoftwareRenderer"},
                                                  {Path::Surface, "WindowSurface"},
                                                  {Path::NativeSurface, "NativeSurface"}};
    const std::pair<Part, const char*> parts[] = {
        {Part::Bare, "Bare"}, {Part::Whole, "WholeFrame"}, {Part::ViewStep, "ViewStep"}};
    for (const auto& path : paths) {
        for (const auto& part : parts) {
            const std::string name = std::string("BM_Present_") + path.second + "_" + part.second;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [p = path.first, q = part.first](benchmark::State& s) { Present(s, p, q); })
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
