// DrawnEdges: the outline of a picture drawn into a rectangle as the platform draws it
// (stretched by its caps), column by column, and whether that outline steps. A button's background
// runs level along its length but for its rounded ends; a stretch whose cap falls inside a rounded
// end draws the stretched middle at another height than the part beside it, and the button shows
// in two pieces. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

namespace page_check {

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

}  // namespace page_check
