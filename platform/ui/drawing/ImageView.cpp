// Showing an image by content mode.
#include "platform/ui/drawing/ImageView.h"

#include <algorithm>

#include "platform/ui/drawing/Context.h"

namespace ui {

// Draws one of two images at a place computed from the content mode. shownImage chooses the image
// and imageRect does the placing for both drawRect and drawingArea, so the reported area matches
// what is drawn when drawRect is given the bounds. The setters ask for a redraw but leave the
// frame alone.
ImageView::ImageView(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

ImageView::ImageView(ns::Ref<Image> image)
    : ImageView(Rect{Point{}, image ? image->size() : Size{}}) {
  // Moved only after the delegated constructor has read the size; a null image gives a zero-sized
  // frame.
  image_ = std::move(image);
}

void ImageView::setImage(ns::Ref<Image> image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(ns::Ref<Image> image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

Size ImageView::sizeThatFits(Size /*size*/) const { return image_ ? image_->size() : Size{}; }

const ns::Ref<Image>& ImageView::shownImage() const {
  // Highlighting without a highlighted image falls back to the normal one.
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::drawRect(Context& context, const Rect& rect) {
  const ns::Ref<Image>& shown = shownImage();
  // Without this test imageRect would divide by the zero width of an image that has no pixels.
  if (!shown || !shown->hasPixels()) return;
  shown->drawInRect(context, imageRect(rect, shown->size()));
}

Rect ImageView::drawingArea() const {
  const ns::Ref<Image>& shown = shownImage();
  if (!shown || !shown->hasPixels()) return bounds();
  return bounds().unionWith(imageRect(bounds(), shown->size()));
}

Rect ImageView::imageRect(const Rect& rect, Size own) const {
  // The spare room is negative when the image is larger than the rectangle: 120 wide in 100 gives
  // -20, so centring starts it 10 to the left of the edge.
  const double wide = rect.size.width - own.width;
  const double high = rect.size.height - own.height;
  Rect target{rect.origin, own};
  switch (contentMode()) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      target = rect;
      break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double across = rect.size.width / own.width;
      const double down = rect.size.height / own.height;
      // The smaller factor keeps the whole image inside, the larger covers the rectangle. For
      // 100x50 in 200x200 the factors are 2 and 4: fit gives 200x100, fill 400x200, standing 100
      // past each side.
      const double factor = contentMode() == ContentMode::ScaleAspectFit ? std::min(across, down) : std::max(across, down);
      const Size size{own.width * factor, own.height * factor};
      target = Rect{Point{rect.midX() - size.width / 2, rect.midY() - size.height / 2}, size};
      break;
    }
    case ContentMode::Center:
      target.origin = Point{rect.origin.x + wide / 2, rect.origin.y + high / 2};
      break;
    case ContentMode::Top:
      target.origin = Point{rect.origin.x + wide / 2, rect.origin.y};
      break;
    case ContentMode::Bottom:
      target.origin = Point{rect.origin.x + wide / 2, rect.origin.y + high};
      break;
    case ContentMode::Left:
      target.origin = Point{rect.origin.x, rect.origin.y + high / 2};
      break;
    case ContentMode::Right:
      target.origin = Point{rect.origin.x + wide, rect.origin.y + high / 2};
      break;
    case ContentMode::TopLeft:
      break;
    case ContentMode::TopRight:
      target.origin.x += wide;
      break;
    case ContentMode::BottomLeft:
      target.origin.y += high;
      break;
    case ContentMode::BottomRight:
      target.origin = Point{rect.origin.x + wide, rect.origin.y + high};
      break;
  }
  return target;
}

}  // namespace ui
