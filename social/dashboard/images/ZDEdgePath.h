// ZDAddEdgePath: the outline of a drawn panel or cell background over a rectangle (minimum x and y,
// width w, height h): from the middle of the left edge round to it again, the top corners and the
// bottom corners each rounded with the radius or square. The path is added to the context's
// current path; the caller fills or clips with it.
#pragma once

#include "platform/ui/drawing/Context.h"
#include "platform/ui/views/Geometry.h"

void ZDAddEdgePath(ui::Context& context, const ui::Rect& rect, bool roundTop, bool roundBottom,
                   double radius);
