// VyrPoint: a plain 2-D point of one number type (touch positions in view coordinates). Exactly two
// values in memory, x then y.
#pragma once

template <typename T>
struct VyrPoint {
  T x{};
  T y{};

  bool operator==(const VyrPoint&) const = default;
};
