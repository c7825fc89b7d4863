// Screenshots as PNG files: read back with stb_image, each pixel is its
// palette colour, at any width; a file that cannot be written is an error.
#include "host/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "pc/vga.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

TEST(PngWriter, EveryPixelIsItsPaletteColourAtOddAndEvenWidths) {
    const fs::path dir = fs::temp_directory_path() / ("png-writer-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // An odd width puts a row's last pixel where the next row starts; the
    // picture ends at its buffer's end, so a read past it is seen by ASan.
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{1, 3}, std::pair{16, 2}}) {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height));
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = uint8_t((i * 5 + 3) % 16);
        }
        const std::string path = (dir / "shot.png").string();
        std::string error;
        ASSERT_TRUE(pc::WritePng(path, pixels.data(), width, height, pc::kDefaultPalette, &error))
            << error;

        int w = 0, h = 0, channels = 0;
        const std::unique_ptr<stbi_uc, void (*)(void*)> back(
            stbi_load(path.c_str(), &w, &h, &channels, 3), stbi_image_free);
        ASSERT_NE(back, nullptr) << stbi_failure_reason();
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t want = pc::kDefaultPalette[pixels[i]];
            const uint32_t got = uint32_t(back.get()[3 * i]) << 16 |
                                 uint32_t(back.get()[3 * i + 1]) << 8 | back.get()[3 * i + 2];
            ASSERT_EQ(got, want) << width << " x " << height << ", pixel " << i;
        }
    }
    fs::remove_all(dir);
}

TEST(PngWriter, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const uint8_t pixel = 0;
    std::string error;
    EXPECT_FALSE(
        pc::WritePng("/nonexistent/dir/shot.png", &pixel, 1, 1, pc::kDefaultPalette, &error));
    EXPECT_EQ(error, "cannot write /nonexistent/dir/shot.png: No such file or directory");
    // A full disk: the open succeeds, the write does not.
    error.clear();
    EXPECT_FALSE(pc::WritePng("/dev/full", &pixel, 1, 1, pc::kDefaultPalette, &error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    error.clear();
    EXPECT_FALSE(pc::WriteDump("/nonexistent/dir/shot.dump", &pixel, 1, 1, &error));
    EXPECT_EQ(error, "cannot write /nonexistent/dir/shot.dump: No such file or directory");
}

}  // namespace
