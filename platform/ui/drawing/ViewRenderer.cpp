// The view tree to cairo.
#include "platform/ui/drawing/ViewRenderer.h"

#include <cmath>
#include <vector>

#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// Whether any of the rectangle (user space) lies within the clip: a compose of a changed area
// leaves out what cannot reach it.
bool reachesClip(cairo_t* cairo, const Rect& rect) {
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(cairo, &left, &top, &right, &bottom);
  return rect.maxX() > left && rect.minX() < right && rect.maxY() > top && rect.minY() < bottom;
}

// The background, drawRect and subviews in the view's frame space ((0, 0) the bounds' top-left).
void drawContent(cairo_t* cairo, View& view, Size size) {
  cairo_save(cairo);
  if (view.clipsToBounds()) {
    cairo_rectangle(cairo, 0, 0, size.width, size.height);
    cairo_clip(cairo);
  }
  const Rect bounds{view.bounds().origin, size};
  cairo_translate(cairo, -bounds.origin.x, -bounds.origin.y);
  if (view.clipsToBounds() && !reachesClip(cairo, bounds)) {
    cairo_restore(cairo);
    return;
  }
  // The presentation size too: while it animates, it may reach further than the model's.
  if (reachesClip(cairo, bounds.unionWith(view.touchedArea()))) {
    Context context(cairo);
    if (view.backgroundColour().alpha > 0 || view.backgroundColour().space == Colour::Space::Pattern) {
      context.setFillColour(view.backgroundColour());
      context.fillRect(bounds);
    }
    context.saveGState();
    view.display(context, bounds);
    context.restoreGState();
  }
  const std::vector<ns::Ref<View>> subviews = view.subviews();
  for (const ns::Ref<View>& subview : subviews) renderView(cairo, *subview);
  cairo_restore(cairo);
}

// Where a transition's moving picture is at the progress: the direction it travels times the
// distance left (move-in) or covered (reveal).
Point transitionOffset(const BasicAnimation& transition, double progress, Size size) {
  double dx = 0, dy = 0;
  switch (transition.transitionSubtype()) {
    case TransitionSubtype::FromTop:
      dy = size.height;
      break;
    case TransitionSubtype::FromBottom:
      dy = -size.height;
      break;
    case TransitionSubtype::FromLeft:
      dx = size.width;
      break;
    case TransitionSubtype::FromRight:
      dx = -size.width;
      break;
  }
  const double share = transition.transitionType() == TransitionType::MoveIn ? progress - 1.0 : progress;
  return Point{dx * share, dy * share};
}

// Whether cairo can draw the view where it stands. A position or size that is no number, or a
// transform that cannot be inverted (a zero scale), puts the cairo context in an error state in
// which every view drawn after it in the frame draws nothing: such a view is left out instead.
bool isDrawable(Point center, Size size, Point boundsOrigin, const AffineTransform& transform) {
  const double determinant = transform.a * transform.d - transform.b * transform.c;
  return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(size.width) &&
         std::isfinite(size.height) && std::isfinite(boundsOrigin.x) && std::isfinite(boundsOrigin.y) &&
         std::isfinite(transform.tx) && std::isfinite(transform.ty) && std::isfinite(determinant) &&
         determinant != 0;
}

}  // namespace

void renderView(cairo_t* cairo, View& view) {
  double progress = 0;
  const BasicAnimation* transition = Animations::shared().runningTransition(view, &progress);
  const double alpha = view.presentationAlpha();
  const bool visible = !view.isHidden() && alpha > 0;
  if (!visible && transition == nullptr) return;
  const Point center = view.presentationCenter();
  const Size size = view.presentationBoundsSize();
  const AffineTransform transform = view.presentationTransform();
  if (!isDrawable(center, size, view.bounds().origin, transform)) return;
  cairo_save(cairo);
  cairo_translate(cairo, center.x, center.y);
  const cairo_matrix_t matrix{transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
  cairo_transform(cairo, &matrix);
  cairo_translate(cairo, -size.width / 2, -size.height / 2);
  const bool faded = visible && alpha < 1;
  if (faded) cairo_push_group(cairo);
  if (transition == nullptr) {
    drawContent(cairo, view, size);
  } else {
    const Point offset = transitionOffset(*transition, progress, size);
    const bool movesIn = transition->transitionType() == TransitionType::MoveIn;
    if (visible) {
      cairo_save(cairo);
      if (movesIn) cairo_translate(cairo, offset.x, offset.y);
      drawContent(cairo, view, size);
      cairo_restore(cairo);
    }
    if (!movesIn && transition->snapshot()) {
      cairo_surface_t* snapshot = transition->snapshot().get();
      cairo_save(cairo);
      cairo_translate(cairo, offset.x, offset.y);
      cairo_scale(cairo, size.width / cairo_image_surface_get_width(snapshot),
                  size.height / cairo_image_surface_get_height(snapshot));
      cairo_set_source_surface(cairo, snapshot, 0, 0);
      cairo_paint(cairo);
      cairo_restore(cairo);
    }
  }
  if (faded) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, alpha);
  }
  cairo_restore(cairo);
}

std::shared_ptr<cairo_surface_t> renderSubtree(View& view, double scale) {
  const Size size = view.bounds().size;
  const int width = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
  std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                           cairo_surface_destroy);
  cairo_t* cairo = cairo_create(surface.get());
  cairo_scale(cairo, scale, scale);
  drawContent(cairo, view, size);
  cairo_destroy(cairo);
  cairo_surface_flush(surface.get());
  return surface;
}

ns::Ref<Image> imageOfView(View& view, double scale) {
  return imageFromSurface(renderSubtree(view, scale).get(), std::string());
}

}  // namespace ui
