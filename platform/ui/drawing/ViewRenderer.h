// Drawing view trees with cairo: a view with its subviews at their presentation values (animations
// applied), each clipped, faded and turned as its state says, transitions included.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/ns/objects/Ref.h"

namespace ui {

class Image;
class View;

// Draws the view (its background, drawRect and subviews) in the cairo context's user space, which
// is the view's superview's coordinates in points.
void renderView(cairo_t* cairo, View& view);
// The view's content (background, drawRect and subviews, without its own position, transform and
// alpha) at `scale` pixels a point, as a premultiplied ARGB surface of its bounds size.
std::shared_ptr<cairo_surface_t> renderSubtree(View& view, double scale);
// The same as an image (a picture of a subtree, as the platform's layer rendering gives it).
ns::Ref<Image> imageOfView(View& view, double scale);

}  // namespace ui
