// ui::Compositor: draws a window's view tree into one premultiplied RGBA buffer of a fixed pixel
// size (points times the scale), for the application shell to lay over the game as a texture, and
// for screenshots. Each compose runs the window's layout pass, draws the tree at its presentation
// values and reports which rows changed since the last compose, so an unchanged overlay is not
// uploaded again. A window without a visible subview and without a background draws nothing (the
// buffer stays transparent and nothing is drawn at all); any other view is always drawn.
//
// Main thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ns/Data.h"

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
  int width_;
  int height_;
  double scale_;
  cairo_surface_t* surface_;
  std::vector<std::uint8_t> rgba_;
  bool empty_ = true;
};

}  // namespace ui
