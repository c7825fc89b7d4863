// The swap-file reader: whatever the file holds, restoring it gives the
// result its bytes call for, and a file it accepts puts those planes on
// the screen exactly (saving them again gives the same bytes).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/dos_shell.h"
#include "app/graphics_startup.h"
#include "fuzz_input.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

bool WriteFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> ReadFile(const char* name) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) {
        return bytes;
    }
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        bytes.push_back(uint8_t(c));
    }
    std::fclose(f);
    return bytes;
}

// In a directory of its own.
std::string swapFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/orb3d-fuzz-swap-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        std::abort();
    }
    swapFile = std::string(dir) + "/" + kSwapFileName;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Short inputs stand for the start of a swap file: a valid header is
    // put in front of them when the first byte asks for it.
    std::vector<uint8_t> file(data, data + size);
    if (size > 0 && data[0] == 'H') {
        static const char header[] = "QPLANES-SWAP-94";
        std::vector<uint8_t> h(kSwapHeaderSize, 0);
        std::memcpy(h.data(), header, sizeof header);
        h[24] = 5;
        file.erase(file.begin());
        file.insert(file.begin(), h.begin(), h.end());
    }
    if (!WriteFile(swapFile.c_str(), file.data(), file.size())) {
        return 0;
    }
    pc::TestMachine machine;
    StartGraphics();
    const bool header = file.size() >= size_t(kSwapHeaderSize) &&
                        std::memcmp(file.data(), "QPLANES-SWAP-94", 16) == 0 && file[24] == 5;
    const int16_t result = RestoreScreen(swapFile.c_str());
    if (file.size() < size_t(kSwapHeaderSize)) {
        FUZZ_CHECK(result == -1);
    } else if (!header) {
        FUZZ_CHECK(result == kSwapNotASwapFile);
    } else if (file.size() < size_t(kSwapFileSize)) {
        FUZZ_CHECK(result == -1);
    } else {
        FUZZ_CHECK(result == 0);
        FUZZ_CHECK(SaveScreen(swapFile.c_str()) == 0);
        const std::vector<uint8_t> saved = ReadFile(swapFile.c_str());
        FUZZ_CHECK(saved.size() == size_t(kSwapFileSize));
        FUZZ_CHECK(std::memcmp(saved.data() + kSwapHeaderSize, file.data() + kSwapHeaderSize,
                               size_t(kSwapFileSize - kSwapHeaderSize)) == 0);
    }
    closegraph();
    std::remove(swapFile.c_str());
    return 0;
}
