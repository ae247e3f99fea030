// VyrRect: an axis-aligned rectangle over int or float, stored vertical extent first: top, bottom,
// left, right. Which of top and bottom is the smaller depends on the caller's axes. Instances exist
// for int and float only (explicitly instantiated in VyrRect.cpp).
#pragma once

template <typename T>
class VyrRect {
 public:
  T top;
  T bottom;
  T left;
  T right;

  // All four bounds 0.
  VyrRect() : top(0), bottom(0), left(0), right(0) {}
  VyrRect(T top_value, T bottom_value, T left_value, T right_value)
      : top(top_value), bottom(bottom_value), left(left_value), right(right_value) {}
  VyrRect(const VyrRect&) = default;
  VyrRect& operator=(const VyrRect&) = default;
  virtual ~VyrRect();
};

template <typename T>
VyrRect<T>::~VyrRect() = default;

extern template class VyrRect<int>;
extern template class VyrRect<float>;
