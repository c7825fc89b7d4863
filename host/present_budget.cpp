/*
 * Keeps the budget as one time, due_, that each frame sent moves on by an interval.
 */
#include "host/present_budget.h"

#include <algorithm>
#include <utility>

namespace pc {

PresentBudget::PresentBudget(std::function<uint64_t()> clock, int burst, uint64_t interval)
    : clock_(std::move(clock)),
      interval_(interval),
      slack_(uint64_t(std::max(burst, 1) - 1) * interval) {}

bool PresentBudget::Ready() const {
    return clock_() + slack_ >= due_;
}

void PresentBudget::Spend() {
    // Counting from now when due_ is past keeps a quiet spell from saving more than burst frames.
    due_ = std::max(due_, clock_()) + interval_;
}

uint64_t PresentBudget::NextTime() const {
    return due_ > slack_ ? due_ - slack_ : 0;
}

}  // namespace pc
