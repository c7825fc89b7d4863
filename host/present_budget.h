// How often a window may show a frame: one per interval over time, but a
// frame that follows a quiet spell goes out at once, up to burst of them one
// after the other. A budget of frames that refills at one per interval up to
// burst: sustained drawing gets a frame an interval, and a key typed soon
// after a frame is shown without waiting out the interval.
#pragma once

#include <cstdint>
#include <functional>

namespace pc {

class PresentBudget {
  public:
    // The clock gives microseconds from an arbitrary start; burst is at
    // least 1 (with 1, frames are an interval apart, start to start).
    PresentBudget(std::function<uint64_t()> clock, int burst, uint64_t interval);

    // Whether a frame may go out now.
    bool Ready() const;
    // A frame went out now.
    void Spend();
    // When the next frame may go out; now or earlier when it may already.
    uint64_t NextTime() const;

  private:
    std::function<uint64_t()> clock_;
    uint64_t interval_;
    // How far ahead of due_ a frame may go while the budget holds one.
    uint64_t slack_;
    // When the budget would be full again; it holds burst frames then, and
    // one less for each interval still to go.
    uint64_t due_ = 0;
};

}  // namespace pc
