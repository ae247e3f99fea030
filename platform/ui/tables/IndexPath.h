// ui::IndexPath: a row of a table by section and row (the platform's index path of two indexes), by
// value; ordered by section, then row.
#pragma once

#include <compare>

namespace ui {

struct IndexPath {
  int section = 0;
  int row = 0;

  static constexpr IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace ui
