// DrawnEdges: the outline of a picture drawn into a rectangle as the platform draws it
// (stretched by its caps), column by column; whether that outline steps, and whether a rectangle
// keeps inside its rim. A button's background runs level along its length but for its rounded ends;
// a stretch whose cap falls inside a rounded end draws the stretched middle at another height than
// the part beside it, and the button shows in two pieces. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Geometry.h"

namespace page_check {

// How far inside the outline of a drawn panel what it holds keeps, in points: a row's texts and
// icons, a segment's name, a badge's words.
inline constexpr int kRim = 3;

// Column by column, the first and the last solid row of a picture drawn alone at `size`; -1 for a
// clear column.
struct DrawnOutline {
  std::vector<int> top;
  std::vector<int> bottom;
};
std::optional<DrawnOutline> drawnOutline(const ns::Ref<ui::Image>& image, ui::Size size);

// "top" or "bottom" when that edge of the picture drawn at `size` steps between two level parts;
// nothing when both edges run level.
std::optional<std::string> steppedEdge(const ns::Ref<ui::Image>& image, ui::Size size);

// Whether a rectangle in the panel's own points keeps kRim points inside the sides of its drawn
// outline and, `underEnds`, under its top and over its bottom at every column it spans.
bool insideRim(const DrawnOutline& outline, const ui::Rect& rect, bool underEnds);

}  // namespace page_check
