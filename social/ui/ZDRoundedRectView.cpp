// The rounded panel.
#include "ui/ZDRoundedRectView.h"

#include "core/ZDImageLoader.h"
#include "ui/Context.h"

namespace {

constexpr double kCornerRadius = 10.5;
constexpr int kBorderCap = 10;

}  // namespace

// Draws a filled panel with rounded corners and lays a stretchable border image over it. The fill
// colour is kept in this class and painted by drawRect, while the base view stays clear, so the
// area outside the corners remains see-through.
ZDRoundedRectView::ZDRoundedRectView(ui::Rect frame) : ui::View(frame) {
  ui::View::setBackgroundColour(ui::Colour::clear());
  setOpaque(false);
  if (ns::Ref<ui::Image> border = ZDImageLoader::loadImage("ZDRoundedRectBorder.png")) {
    mRoundedRect = border->stretchableImage(kBorderCap, kBorderCap);
  }
}

void ZDRoundedRectView::setBackgroundColour(ui::Colour colour) {
  mBackgroundColor = std::move(colour);
  setNeedsDisplay();
}

void ZDRoundedRectView::drawRect(ui::Context& context, const ui::Rect& rect) {
  const double x = rect.origin.x;
  const double y = rect.origin.y;
  const double w = rect.size.width;
  const double h = rect.size.height;
  context.saveGState();
  context.beginPath();
  // The path starts halfway down the left edge and turns one corner per arc. For a 100 by 40 rect
  // at the origin it starts at (0, 20), rounds (0, 0) towards (50, 0), then (100, 0) towards (100,
  // 20), and so on.
  context.moveToPoint(x, h / 2);
  context.addArcToPoint(x, y, w / 2, y, kCornerRadius);
  context.addArcToPoint(w, y, w, h / 2, kCornerRadius);
  context.addArcToPoint(w, h, w / 2, h, kCornerRadius);
  context.addArcToPoint(x, h, x, h / 2, kCornerRadius);
  context.closePath();
  context.clip();
  context.setFillColour(mBackgroundColor);
  context.fillRect(rect);
  context.restoreGState();
  // Drawn after the state is restored, so the rounded clip does not cut the border.
  if (mRoundedRect) context.drawImage(rect, *mRoundedRect);
}
