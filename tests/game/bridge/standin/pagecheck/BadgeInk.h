// BadgeInk: the words or pictogram of a generated badge picture (a rounded panel: clear corners,
// solid across most of its middle), which it writes in white over a dark outline, and whether they
// keep inside the panel's rim: kRim points, or an eighth of a small picture's shorter side (a
// 14-point icon's glyph has a point to spare). The panel's own dark border, with no white beside it,
// is no outline of words, and a bare glyph (an arrow say) is no badge. Main thread.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/drawing/Image.h"

namespace page_check {

struct Ink {
  bool badgeArt = false;  // the picture is a badge's panel
  bool overEdge = false;  // its words' outline reaches into the rim
  // The outline's pixels, in the picture's own pixels; empty for a picture that is no badge.
  std::vector<std::pair<int, int>> outline;
};

Ink inkOf(const ui::Image& image);

}  // namespace page_check
