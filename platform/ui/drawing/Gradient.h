// ui::Gradient: a linear colour ramp in the grey colour space (the platform's gradient made from
// grey components): stops of a white level and an alpha at locations from 0 to 1, in order. Held
// by value.
#pragma once

#include <vector>

namespace ui {

struct Gradient {
  struct Stop {
    double location = 0.0;
    double white = 0.0;
    double alpha = 1.0;
  };
  std::vector<Stop> stops;
};

// Whether a drawn gradient continues its end colours past its start and end points (the platform's
// drawing options); without either, nothing is drawn beyond them.
enum GradientDrawingOptions : unsigned { kGradientDrawsBeforeStartLocation = 1, kGradientDrawsAfterEndLocation = 2 };

}  // namespace ui
