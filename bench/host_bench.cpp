// The SDL host's upload of one frame: the palette-index screen turned into
// 32-bit pixels with the pointer drawn on top, and that copied through a
// streaming texture, beside a memset of the same 32-bit frame. A software
// renderer into a surface stands in for the window, so no display is needed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/host/frame_convert.h"
#include "platform/vga.h"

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
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_HostUpload_ConvertAndTexture);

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
