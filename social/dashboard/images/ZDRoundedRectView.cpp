// The rounded panel.
#include "social/dashboard/images/ZDRoundedRectView.h"

#include "platform/ui/drawing/Context.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/images/ZDEdgePath.h"

namespace {

// Draws a panel as a filled rounded shape with a stretched border image on top. The base view's
// own background is kept clear, and setBackgroundColour stores its colour for drawRect to fill
// with.
constexpr double kRoundedCornerRadius = 10.5;
constexpr int kBorderCap = 10;

}  // namespace

ZDRoundedRectView::ZDRoundedRectView(ui::Rect frame) : ui::View(frame) {
  // The qualified call reaches the base setter; the override would store clear as the fill and
  // lose the default.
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
  context.saveGState();
  context.beginPath();
  ZDAddEdgePath(context, rect, true, true, kRoundedCornerRadius);
  context.clip();
  context.setFillColour(mBackgroundColor);
  context.fillRect(rect);
  // Ends the rounded clip first, so the border is not cut by it.
  context.restoreGState();
  if (mRoundedRect) mRoundedRect->drawInRect(context, rect);
}
