// The cell background's outline and image.
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"

#include "platform/ui/drawing/Context.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/images/ZDEdgePath.h"

// Paints an optional image inside an outline chosen by the edge style. The setters only store a
// changed value and mark the view for display, and drawRect reads the stored image, style and
// tiling flag when the view is next drawn. With no image the view paints nothing, so what lies
// behind it shows through.
ZDTableCellBackgroundView::ZDTableCellBackgroundView(ui::Rect frame, const std::string& imageName,
                                                     int edgeStyle)
    : ui::View(frame), mEdgeStyle(edgeStyle) {
  setBackgroundColour(ui::Colour::clear());
  setOpaque(false);
  if (!imageName.empty()) mImage = ZDImageLoader::loadImage(imageName);
}

ns::Ref<ZDTableCellBackgroundView> ZDTableCellBackgroundView::defaultBackgroundView() {
  return ns::make<ZDTableCellBackgroundView>(ui::Rect{}, "", kSquare);
}

void ZDTableCellBackgroundView::setImage(ns::Ref<ui::Image> image) {
  if (image == mImage) return;
  mImage = std::move(image);
  setNeedsDisplay();
}

void ZDTableCellBackgroundView::setEdgeStyle(int edgeStyle) {
  if (edgeStyle == mEdgeStyle) return;
  mEdgeStyle = edgeStyle;
  setNeedsDisplay();
}

void ZDTableCellBackgroundView::setTileImage(bool tileImage) {
  if (tileImage == mTileImage) return;
  mTileImage = tileImage;
  setNeedsDisplay();
}

void ZDTableCellBackgroundView::drawRect(ui::Context& context, const ui::Rect& rect) {
  // kRoundedAll turns both flags on and kSquare neither, so a square cell builds no path and its
  // image is drawn unclipped.
  const bool roundTop = mEdgeStyle == kRoundedTop || mEdgeStyle == kRoundedAll;
  const bool roundBottom = mEdgeStyle == kRoundedBottom || mEdgeStyle == kRoundedAll;
  // The clip set below stays in force until the state is restored, so the save and restore must
  // stay paired around it.
  context.saveGState();
  if (roundTop || roundBottom) {
    context.beginPath();
    ZDAddEdgePath(context, rect, roundTop, roundBottom, kCornerRadius);
    context.clip();
  }
  if (mImage) {
    // The image's own drawing, upright (the context's image drawing is the flipped one).
    if (mTileImage) {
      mImage->drawAsPatternInRect(context, rect);
    } else {
      mImage->drawInRect(context, rect);
    }
  }
  context.restoreGState();
}
