// A walk over a singly linked list for a range-based for: from the first
// link along kNext to the null at the end, each step giving what kName makes
// of the link it stands on. The walk reads the next link only when it steps,
// so the body may change anything but the link it stands on.
#pragma once

template <typename Link, Link* Link::*kNext, auto kName>
class LinkedRange {
  public:
    explicit LinkedRange(Link* first) : first_(first) {}

    class Iterator {
      public:
        explicit Iterator(Link* at) : at_(at) {}
        auto operator*() const { return kName(at_); }
        Iterator& operator++() {
            at_ = at_->*kNext;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

      private:
        Link* at_;
    };

    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

  private:
    Link* first_;
};
