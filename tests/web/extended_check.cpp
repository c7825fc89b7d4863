// The same extended-real calculations in both builds: random and near-tie
// operands, each result folded into a checksum per operation. On x86-64 the
// numbers are the x87's own; in wasm they are computed in integers, and the
// checksums must be the same.
//   extended_check [COUNT]
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "pc/extended.h"

namespace {

uint64_t state = 0x9E3779B97F4A7C15u;

uint64_t Next() {
    // xorshift64*: the same stream on every machine.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Du;
}

Extended Operand(int exponentRange) {
    const uint64_t significand = Next() | uint64_t(1) << 63;
    const int exponent = int(Next() % uint64_t(2 * exponentRange + 1)) - exponentRange;
    const long double v = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return Extended(Next() & 1 ? -v : v);
}

// Sign, exponent and 64-bit significand, whatever the format holds them in.
struct Fold {
    uint64_t sum = 1469598103934665603u;
    void Add(Extended e) {
        const long double v = e.value();
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(v), &exponent);
        const uint64_t significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
        for (const uint64_t part :
             {uint64_t(std::signbit(v)), uint64_t(int64_t(exponent)), significand}) {
            sum = (sum ^ part) * 1099511628211u;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    Fold add, sub, mul, div, root, ties;
    for (long i = 0; i < count; ++i) {
        const Extended a = Operand(i % 2 == 0 ? 3 : 70);
        const Extended b = Operand(i % 2 == 0 ? 3 : 70);
        add.Add(a + b);
        sub.Add(a - b);
        mul.Add(a * b);
        div.Add(a / b);
        root.Add(Sqrt(a < 0 ? -a : a));
        // Half a unit of a's last place, and that nudged far below it.
        int exponent = 0;
        std::frexp(a.value(), &exponent);
        const Extended half = std::ldexp(1.0L, exponent - 65);
        const Extended nudge = std::ldexp(1.0L, exponent - 65 - 62);
        ties.Add(a + half);
        ties.Add(a - half);
        ties.Add(a + (half + nudge));
        ties.Add(a - (half + nudge));
        ties.Add(a + (half - nudge));
        ties.Add(a * Extended(1.5));
    }
    std::printf("add %016" PRIx64 "\nsub %016" PRIx64 "\nmul %016" PRIx64 "\ndiv %016" PRIx64
                "\nsqrt %016" PRIx64 "\nties %016" PRIx64 "\n",
                add.sum, sub.sum, mul.sum, div.sum, root.sum, ties.sum);
    return 0;
}
