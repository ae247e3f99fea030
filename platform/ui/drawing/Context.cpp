// Drawing calls over cairo.
#include "platform/ui/drawing/Context.h"

#include <cmath>

#include "platform/ui/drawing/Image.h"

namespace ui {

// Turns drawing calls into cairo calls, and keeps the fill colour, stroke colour and alpha beside
// the cairo context, which has a single source for both colours. That source is therefore set just
// before a path is filled or stroked. Path calls add to cairo's current path, and filling or
// stroking uses it up; calls that fill, stroke, clear or clip to a rectangle drop a path begun
// earlier. Saved states live in two stacks, cairo's and saved_, which must move together.
void Context::saveGState() {
  cairo_save(cairo_);
  saved_.push_back(Saved{fill_, stroke_, alpha_});
}

void Context::restoreGState() {
  // An unmatched restore is ignored, since cairo_restore without a save puts the cairo context
  // into an error state that stops further drawing.
  if (saved_.empty()) return;
  cairo_restore(cairo_);
  fill_ = saved_.back().fill;
  stroke_ = saved_.back().stroke;
  alpha_ = saved_.back().alpha;
  saved_.pop_back();
}

void Context::concatCTM(const AffineTransform& t) {
  // cairo's field order is xx, yx, xy, yy, x0, y0, which a, b, c, d, tx, ty match one for one. The
  // new transform applies to coordinates before the existing one.
  const cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
  cairo_transform(cairo_, &matrix);
}

// Rounds the corner at (x1, y1) with a circle that touches both sides. From (0, 0) with corner
// (10, 0), next point (10, 10) and radius 5, the half angle is 45 degrees, the tangent points lie
// 5 from the corner at (5, 0) and (10, 5), and the centre is (5, 5).
void Context::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
  double x0 = x1;
  double y0 = y1;
  if (cairo_has_current_point(cairo_)) cairo_get_current_point(cairo_, &x0, &y0);
  const double ux = x0 - x1, uy = y0 - y1;
  const double vx = x2 - x1, vy = y2 - y1;
  const double uLength = std::hypot(ux, uy), vLength = std::hypot(vx, vy);
  const double cross = (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1);
  // With no radius, a side of no length or three points in line there is no circle to fit, so the
  // path goes straight to the corner. Without a current point the first side has no length, and
  // cairo_line_to then starts the path there.
  if (radius <= 0 || uLength == 0 || vLength == 0 || cross == 0) {
    cairo_line_to(cairo_, x1, y1);
    return;
  }
  // Rounding can carry the cosine just past 1, where acos gives NaN.
  const double cosine = std::clamp((ux * vx + uy * vy) / (uLength * vLength), -1.0, 1.0);
  const double half = std::acos(cosine) / 2;
  const double toTangent = radius / std::tan(half);
  const double startX = x1 + ux / uLength * toTangent, startY = y1 + uy / uLength * toTangent;
  const double endX = x1 + vx / vLength * toTangent, endY = y1 + vy / vLength * toTangent;
  const double bisectorX = ux / uLength + vx / vLength, bisectorY = uy / uLength + vy / vLength;
  const double bisectorLength = std::hypot(bisectorX, bisectorY);
  const double toCentre = radius / std::sin(half);
  const double centreX = x1 + bisectorX / bisectorLength * toCentre;
  const double centreY = y1 + bisectorY / bisectorLength * toCentre;
  const double from = std::atan2(startY - centreY, startX - centreX);
  const double to = std::atan2(endY - centreY, endX - centreX);
  cairo_line_to(cairo_, startX, startY);
  // The sign of the cross product gives the direction of the turn; the arc must run the same way,
  // or it would go the long way round the circle.
  if (cross > 0) {
    cairo_arc(cairo_, centreX, centreY, radius, from, to);
  } else {
    cairo_arc_negative(cairo_, centreX, centreY, radius, from, to);
  }
}

void Context::addRect(const Rect& rect) {
  cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void Context::clipToRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  // The new clip is intersected with the present one, so the area can only shrink until a saved
  // state is restored.
  cairo_clip(cairo_);
}

void Context::setBlendMode(BlendMode mode) {
  cairo_set_operator(cairo_, mode == BlendMode::Copy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
}

void Context::setSource(const Colour& colour) {
  if (colour.space == Colour::Space::Pattern) {
    if (colour.pattern && colour.pattern->hasPixels()) {
      // An image source takes no alpha here; fillPath and strokePath apply alpha_ to patterns
      // themselves.
      cairo_set_source_surface(cairo_, colour.pattern->surface(), 0, 0);
      cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_REPEAT);
    } else {
      cairo_set_source_rgba(cairo_, 0, 0, 0, 0);
    }
    return;
  }
  cairo_set_source_rgba(cairo_, colour.red, colour.green, colour.blue, colour.alpha * alpha_);
}

void Context::fillPath() {
  setSource(fill_);
  if (alpha_ >= 1.0 || fill_.space != Colour::Space::Pattern) {
    cairo_fill(cairo_);
    return;
  }
  // cairo_fill takes no extra alpha for an image source, so the path becomes a clip and the
  // pattern is painted through it. The save and restore keep that clip from outlasting the fill.
  cairo_save(cairo_);
  cairo_clip(cairo_);
  cairo_paint_with_alpha(cairo_, alpha_);
  cairo_restore(cairo_);
  cairo_new_path(cairo_);
}

void Context::strokePath() {
  if (alpha_ < 1.0 && stroke_.space == Colour::Space::Pattern) {
    // The stroke is drawn at full strength into a group, which is then painted once at alpha_.
    cairo_push_group(cairo_);
    setSource(stroke_);
    cairo_stroke(cairo_);
    cairo_pop_group_to_source(cairo_);
    cairo_paint_with_alpha(cairo_, alpha_);
    return;
  }
  setSource(stroke_);
  cairo_stroke(cairo_);
}

void Context::fillRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  fillPath();
}

void Context::strokeRect(const Rect& rect) {
  cairo_new_path(cairo_);
  addRect(rect);
  strokePath();
}

void Context::clearRect(const Rect& rect) {
  // The save brings the blend mode back after the clear operator.
  cairo_save(cairo_);
  cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cairo_);
  addRect(rect);
  cairo_fill(cairo_);
  cairo_restore(cairo_);
}

void Context::drawLinearGradient(const Gradient& gradient, Point start, Point end, unsigned options) {
  if (gradient.stops.empty()) return;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  for (const Gradient::Stop& stop : gradient.stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.white, stop.white, stop.white, stop.alpha);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_save(cairo_);
  // Unextended sides are clipped away at the start and end lines: a band as long as the clip is wide.
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double length = std::hypot(dx, dy);
  if (length > 0 && (options & (kGradientDrawsBeforeStartLocation | kGradientDrawsAfterEndLocation)) !=
                        (kGradientDrawsBeforeStartLocation | kGradientDrawsAfterEndLocation)) {
    double left, top, right, bottom;
    cairo_clip_extents(cairo_, &left, &top, &right, &bottom);
    // By the triangle inequality, no corner of the clip is farther than this from the start or the
    // end, so a band of this reach covers the clip on its open sides.
    const double reach = std::hypot(right - left, bottom - top) + std::hypot(start.x - left, start.y - top) +
                         std::hypot(end.x - left, end.y - top);
    const double ux = dx / length, uy = dy / length;
    // A side that is not extended ends at its own line. For a gradient from (0, 0) to (10, 0) with
    // no options the band spans x 0 to 10; with the after option it spans 0 to 10 + reach.
    const double before = (options & kGradientDrawsBeforeStartLocation) ? reach : 0;
    const double after = (options & kGradientDrawsAfterEndLocation) ? reach : 0;
    const double fromX = start.x - ux * before, fromY = start.y - uy * before;
    const double toX = end.x + ux * after, toY = end.y + uy * after;
    cairo_new_path(cairo_);
    cairo_move_to(cairo_, fromX - uy * reach, fromY + ux * reach);
    cairo_line_to(cairo_, toX - uy * reach, toY + ux * reach);
    cairo_line_to(cairo_, toX + uy * reach, toY - ux * reach);
    cairo_line_to(cairo_, fromX + uy * reach, fromY - ux * reach);
    cairo_close_path(cairo_);
    cairo_clip(cairo_);
  }
  cairo_set_source(cairo_, pattern);
  cairo_paint_with_alpha(cairo_, alpha_);
  cairo_restore(cairo_);
  // cairo_set_source holds its own reference, so this drops only the one from creation.
  cairo_pattern_destroy(pattern);
}

void Context::drawImage(const Rect& rect, const Image& image) {
  if (!image.hasPixels() || rect.isEmpty()) return;
  cairo_save(cairo_);
  // The origin moves to the rectangle's high-y edge and y is flipped, so the image's top row lies
  // at the highest y: upright where y points up, upside down where it points down. A 20 by 10
  // image in a 40 by 30 rectangle gets scales 2 and -3.
  cairo_translate(cairo_, rect.origin.x, rect.origin.y + rect.size.height);
  cairo_scale(cairo_, rect.size.width / image.size().width, -rect.size.height / image.size().height);
  cairo_set_source_surface(cairo_, image.surface(), 0, 0);
  // Edge pixels are repeated outwards, so that smoothing at the border does not mix in
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
  cairo_rectangle(cairo_, 0, 0, image.size().width, image.size().height);
  cairo_clip(cairo_);
  cairo_paint_with_alpha(cairo_, alpha_);
  cairo_restore(cairo_);
}

void Context::drawTiledImage(const Rect& rect, const Image& image) {
  if (!image.hasPixels() || rect.isEmpty()) return;
  cairo_save(cairo_);
  cairo_new_path(cairo_);
  addRect(rect);
  cairo_clip(cairo_);
  // Each tile upside down in user space, as drawImage draws it.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t flip;
  // A pattern's matrix leads from user space to the image: with a height of 10, user y 2 reads
  // image y 8. The tiles are anchored at the user origin, not at the rectangle, so neighbouring
  // rectangles continue one tiling.
  cairo_matrix_init(&flip, 1, 0, 0, -1, 0, image.size().height);
  cairo_pattern_set_matrix(pattern, &flip);
  cairo_set_source(cairo_, pattern);
  cairo_paint_with_alpha(cairo_, alpha_);
  cairo_pattern_destroy(pattern);
  cairo_restore(cairo_);
}

}  // namespace ui
