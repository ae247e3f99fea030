// ui::Context: a drawing context (the platform's graphics context and its drawing calls) over a cairo
// context it does not own. User space starts with the context's base transform: y down from the
// top-left corner for views and image contexts, y up from the bottom-left for bitmap contexts.
// Paths, clips, fills and strokes work as the platform's do; drawImage draws as the platform's
// low-level image call does, its first row at the rectangle's larger y, so in a y-down context an
// image comes out upside down unless the caller flips the CTM (Image::drawInRect draws upright).
//
// Not thread-safe; one context per drawing.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/ui/drawing/AffineTransform.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/drawing/Gradient.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class Image;

// How drawn pixels combine with those below (the platform's numbers): normal is source over.
enum class BlendMode : int { Normal = 0, Copy = 17 };

class Context {
 public:
  explicit Context(cairo_t* cairo) : cairo_(cairo) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  cairo_t* cairo() const { return cairo_; }

  // The state stack: CTM, clip, colours, line width, alpha and blend mode.
  void saveGState();
  void restoreGState();

  void translateCTM(double x, double y) { cairo_translate(cairo_, x, y); }
  void scaleCTM(double sx, double sy) { cairo_scale(cairo_, sx, sy); }
  void rotateCTM(double angle) { cairo_rotate(cairo_, angle); }
  void concatCTM(const AffineTransform& transform);

  // Paths. addArcToPoint draws a line toward (x1, y1) and an arc of the radius tangent to the lines
  // current point -> (x1, y1) and (x1, y1) -> (x2, y2).
  void beginPath() { cairo_new_path(cairo_); }
  void moveToPoint(double x, double y) { cairo_move_to(cairo_, x, y); }
  void addLineToPoint(double x, double y) { cairo_line_to(cairo_, x, y); }
  void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
  void addRect(const Rect& rect);
  void closePath() { cairo_close_path(cairo_); }

  // Intersects the clip with the path (non-zero winding) and clears the path.
  void clip() { cairo_clip(cairo_); }
  void clipToRect(const Rect& rect);

  void setFillColour(const Colour& colour) { fill_ = colour; }
  const Colour& fillColour() const { return fill_; }
  void setStrokeColour(const Colour& colour) { stroke_ = colour; }
  void setLineWidth(double width) { cairo_set_line_width(cairo_, width); }
  // A factor on everything drawn from now on.
  void setAlpha(double alpha) { alpha_ = alpha; }
  double alpha() const { return alpha_; }
  void setBlendMode(BlendMode mode);

  // Fill or stroke the path and clear it.
  void fillPath();
  void strokePath();
  void fillRect(const Rect& rect);
  void strokeRect(const Rect& rect);
  // Makes the rectangle transparent.
  void clearRect(const Rect& rect);

  // The gradient along the line from start to end, across the whole clip.
  void drawLinearGradient(const Gradient& gradient, Point start, Point end, unsigned options);
  // The image stretched into the rectangle with its first row at the rectangle's larger y.
  void drawImage(const Rect& rect, const Image& image);
  // The image repeated from the user-space origin over the rectangle, each tile as drawImage draws it.
  void drawTiledImage(const Rect& rect, const Image& image);

 // Sets the cairo source for the fill colour with the context's alpha (text drawing uses it).
  void setSourceToFill() { setSource(fill_); }

 private:
  // Sets the cairo source for the colour with the context's alpha; pattern colours tile.
  void setSource(const Colour& colour);

  struct Saved {
    Colour fill;
    Colour stroke;
    double alpha;
  };

  cairo_t* cairo_;
  Colour fill_ = Colour::black();
  Colour stroke_ = Colour::black();
  double alpha_ = 1.0;
  std::vector<Saved> saved_;
};

}  // namespace ui
