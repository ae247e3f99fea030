// ui::Compositor: draws a window's view tree into one premultiplied RGBA buffer of a fixed pixel
// size (points times the scale), for the application shell to lay over the game as a texture, and
// for screenshots. Each compose runs the window's layout pass and then draws only what changed
// since this compositor's last compose: the tree's damage (ui::Damage) says which area, and
// nothing is drawn when nothing changed; while any animation runs, and once after, the whole tree
// is drawn at its presentation values. It reports which rows changed, so an unchanged overlay is
// not uploaded again. A window without a visible subview and without a background draws nothing
// (the buffer stays transparent and nothing is drawn at all); any other view is always drawn.
//
// Main thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/drawing/Damage.h"

namespace ui {

class View;

class Compositor {
 public:
  // The rows [first, first + count) that changed; count 0 when none did.
  struct ChangedRows {
    int first = 0;
    int count = 0;
  };

  Compositor(int widthPixels, int heightPixels, double scale);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Draws the view (a window: its own frame places it) or nothing when null.
  ChangedRows compose(View* root);

  int width() const { return width_; }
  int height() const { return height_; }
  double scale() const { return scale_; }
  // Premultiplied RGBA, 4 bytes a pixel, top row first.
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }
  // Whether the last compose drew nothing.
  bool isEmpty() const { return empty_; }
  // The buffer as a PNG file's bytes (straight alpha), for screenshots.
  std::optional<ns::Data> pngScreenshot() const;

 private:
  // What changed in the tree since the last compose; everything for a tree not drawn last time.
  DirtyArea takeDamage(View& root);
  // A rectangle of the buffer, in pixels.
  struct PixelBox {
    int x;
    int y;
    int width;
    int height;
  };
  // A rectangle in the root's bounds coordinates as the whole pixels it touches, within the buffer.
  PixelBox pixelsOf(const View& root, const Rect& rect) const;
  // Grows the box over each view below the root that may draw more than axis-aligned boxes and
  // touches it; whether it grew.
  bool growOverShapes(const View& root, const View& view, bool turned, PixelBox& box) const;
  // Clears the box, draws the tree clipped to it and copies it into the buffer.
  ChangedRows draw(View& root, const PixelBox& box);

  int width_;
  int height_;
  double scale_;
  cairo_surface_t* surface_;
  std::vector<std::uint8_t> rgba_;
  bool empty_ = true;
  // The tree drawn last, which keeps this compositor's damage share.
  ns::Weak<View> lastRoot_;
  bool animatedLastTime_ = false;
};

}  // namespace ui
