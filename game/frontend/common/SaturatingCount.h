// SaturatingCount: a statistic that counts up (kicks, goals, games) and stops at the largest int
// rather than wrapping round to a negative number, which would be stored, with a valid check string,
// as if every count so far were lost. Reads and converts as the int it holds. Main thread.
#pragma once

#include <limits>

class SaturatingCount {
 public:
  constexpr SaturatingCount(int value = 0) : value_(value) {}  // NOLINT: an int statistic in all but overflow
  constexpr operator int() const { return value_; }

  SaturatingCount& operator+=(int amount) {
    const long long sum = static_cast<long long>(value_) + amount;
    constexpr long long kLargest = std::numeric_limits<int>::max();
    constexpr long long kSmallest = std::numeric_limits<int>::min();
    value_ = static_cast<int>(sum > kLargest ? kLargest : sum < kSmallest ? kSmallest : sum);
    return *this;
  }
  SaturatingCount& operator++() { return *this += 1; }
  int operator++(int) {
    const int before = value_;
    *this += 1;
    return before;
  }

 private:
  int value_;
};
