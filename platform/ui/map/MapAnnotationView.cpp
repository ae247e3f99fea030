// Annotation views: their image or pin.
#include "platform/ui/map/MapAnnotationView.h"

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"

namespace ui {

// Shows one annotation as its image or as a pin, starting at pin size on a clear, non-opaque
// background. Setting an image with pixels changes the bounds; filing for reuse drops the
// annotation and selection but leaves the image, offset and accessories as they are.
MapAnnotationView::MapAnnotationView(ns::Ref<MapAnnotation> annotation, std::optional<std::string> reuseIdentifier)
    : View(Rect{Point{}, kPinSize}), annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColour(Colour::clear());
  setOpaque(false);
}

void MapAnnotationView::setImage(ns::Ref<Image> image) {
  image_ = std::move(image);
  if (image_ && image_->hasPixels()) setBounds(Rect{Point{}, image_->size()});
  setNeedsDisplay();
}

void MapAnnotationView::prepareForReuse() {
  annotation_.reset();
  selected_ = false;
}

void MapAnnotationView::drawRect(Context& context, const Rect& rect) {
  if (image_) {
    image_->drawInRect(context, rect);
    return;
  }
  // A pin: a stick down to the point, a red head at the top.
  const double middle = rect.midX();
  context.setStrokeColour(Colour::grey(0.35, 1));
  context.setLineWidth(2);
  context.beginPath();
  // In a 39-point-high rectangle the stick runs from y 12 to 39; its top is covered by the head,
  // which spans 1 to 17.
  context.moveToPoint(middle, rect.minY() + 12);
  context.addLineToPoint(middle, rect.maxY());
  context.strokePath();
  drawRoundedPanel(context, Rect::make(middle - 8, rect.minY() + 1, 16, 16), 8, Colour{0.85, 0.1, 0.1, 1},
                   Colour{0.5, 0, 0, 1});
}

}  // namespace ui
