// The height a label's text takes wrapped within a width, in the label's font and line-break mode:
// what the cells and headers that grow with their text size their labels by. Main thread.
#pragma once

#include <limits>

#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"

inline double ZDLabelTextHeight(const ui::Label& label, double width) {
  return ui::sizeWithFont(label.text(), label.font(), ui::Size{width, std::numeric_limits<float>::max()},
                          label.lineBreakMode())
      .height;
}
