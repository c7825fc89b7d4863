// Reading a fuzzer's bytes as a stream of small values, and the check that
// turns a broken invariant into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    // 0 to n - 1.
    int Below(int n) { return n <= 1 ? 0 : int(Word() % unsigned(n)); }
    std::string Text(size_t max) {
        std::string s;
        while (!empty() && s.size() < max) {
            const char c = char(Byte());
            if (c == '\n') {
                break;
            }
            s += c;
        }
        return s;
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return s;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A broken invariant is a finding: libFuzzer keeps the input that led here.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

}  // namespace fuzz
