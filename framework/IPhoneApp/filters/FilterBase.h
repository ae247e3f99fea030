// FilterBase: the state of one scalar channel of a recursive digital filter with `Poles` poles: the
// last Poles + 1 inputs (already divided by the gain) and outputs, oldest first. A concrete filter
// adds its step (Calc).
//
// Threads: none of its own; one owner at a time.
#pragma once

#include <array>
#include <cstddef>

template <int Poles, typename T>
class FilterBase {
 public:
  static constexpr std::size_t kHistory = static_cast<std::size_t>(Poles) + 1;

  explicit FilterBase(T gain = T(1)) : gain_(gain) {}

  // Rests the filter at `value`: a constant input `value` then keeps the output at `value`.
  void Set(T value) {
    x_.fill(value / gain_);
    y_.fill(value);
  }

  // Takes `input` into the input history without computing an output.
  void Precalc(T input) {
    Shift();
    x_[kHistory - 1] = input / gain_;
  }

  T Gain() const { return gain_; }
  // The newest output.
  T Output() const { return y_[kHistory - 1]; }

 protected:
  // Moves both histories one step towards the oldest slot.
  void Shift() {
    for (std::size_t i = 0; i + 1 < kHistory; ++i) {
      x_[i] = x_[i + 1];
      y_[i] = y_[i + 1];
    }
  }

  std::array<T, kHistory> x_{};
  std::array<T, kHistory> y_{};
  T gain_;
};
