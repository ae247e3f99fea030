// ZDTableCellBackgroundView: a table cell's background (and selected background): an image drawn
// stretched, or tiled as a pattern, inside an outline whose corners are rounded by the edge style.
// Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

class ZDTableCellBackgroundView : public ui::View {
 public:
  // Edge styles: rounded top corners, rounded bottom corners, all four, and none (no clipping).
  static constexpr int kRoundedTop = 0;
  static constexpr int kRoundedBottom = 1;
  static constexpr int kRoundedAll = 2;
  static constexpr int kSquare = 3;
  static constexpr double kCornerRadius = 10.0;

  // Clear and not opaque; the image is loaded by name (none for "").
  ZDTableCellBackgroundView(ui::Rect frame, const std::string& imageName, int edgeStyle);
  // The zero rectangle, no image, square edges.
  static ns::Ref<ZDTableCellBackgroundView> defaultBackgroundView();

  ui::Image* image() const { return mImage.get(); }
  // Each setter redraws only when the value changes.
  void setImage(ns::Ref<ui::Image> image);
  int edgeStyle() const { return mEdgeStyle; }
  void setEdgeStyle(int edgeStyle);
  bool tileImage() const { return mTileImage; }
  void setTileImage(bool tileImage);

  void drawRect(ui::Context& context, const ui::Rect& rect) override;

 protected:
  ~ZDTableCellBackgroundView() override = default;

 private:
  ns::Ref<ui::Image> mImage;
  int mEdgeStyle = kSquare;
  bool mTileImage = false;
};
