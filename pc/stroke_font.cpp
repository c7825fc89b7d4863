/*
 * Turns stroke font data into glyph records and one shared array of signed point bytes. Load reads
 * a file of limited size and hands the bytes to Parse, which builds everything in locals and
 * replaces the members only after the last check has passed. Glyphs refer to the shared points by
 * index, so both are replaced together, and the cache behind Scaled is reset with them.
 */
#include "pc/stroke_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

bool StrokeFont::Parse(const uint8_t* data, size_t size) {
    if (size < 10 || std::memcmp(data, "STF1", 4) != 0) {
        return false;
    }
    // The sum may reach 256 exactly: 32 and 224 fill codes 32 to 255, while 33 and 224 would index
    // past the table.
    const int first = data[4];
    const int count = data[5];
    // Sizes are measured from the capital height, so it must not be empty.
    if (first + count > 256 || static_cast<int8_t>(data[8]) <= static_cast<int8_t>(data[7])) {
        return false;
    }
    Glyph glyphs[256];
    std::vector<int8_t> points;
    size_t at = 10;
    for (int i = 0; i < count; ++i) {
        // at never passes size, so this subtraction cannot wrap round.
        if (size - at < 4) {
            return false;
        }
        Glyph& g = glyphs[first + i];
        g.left = static_cast<int8_t>(data[at]);
        g.right = static_cast<int8_t>(data[at + 1]);
        g.pointCount = static_cast<uint16_t>(data[at + 2] | data[at + 3] << 8);
        g.firstPoint = static_cast<uint32_t>(points.size() / 2);
        g.present = true;
        at += 4;
        const size_t bytes = 2u * g.pointCount;
        if (g.right < g.left || size - at < bytes) {
            return false;
        }
        points.insert(points.end(), data + at, data + at + bytes);
        at += bytes;
    }
    std::memcpy(glyphs_, glyphs, sizeof glyphs_);
    points_ = std::move(points);
    scaled_.assign(points_.size(), 0);
    // Scaled compares this number with the one kept for each glyph; unchanged, it could return the
    // zeros just assigned.
    ++scale_;
    top_ = static_cast<int8_t>(data[6]);
    capTop_ = static_cast<int8_t>(data[7]);
    baseline_ = static_cast<int8_t>(data[8]);
    bottom_ = static_cast<int8_t>(data[9]);
    return true;
}

bool StrokeFont::Load(const char* fileName) {
    // Without blocking, and regular files only: a FIFO or a device of that
    // name could keep the program waiting for ever.
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // A real font is a few kilobytes; anything far larger is not one.
    constexpr off_t kMaxFontBytes = 1 << 20;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFontBytes) {
        close(fd);
        return false;
    }
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t done = 0;
    bool readOk = true;
    while (done < data.size()) {
        const ssize_t n = read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // An early end of file is no read error; Parse gets just the bytes that arrived.
            readOk = n == 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    return readOk && Parse(data.data(), done);
}

const StrokeFont::Glyph* StrokeFont::Find(unsigned char c) const {
    return glyphs_[c].present ? &glyphs_[c] : nullptr;
}

}  // namespace pc
