// The placement of a picture in its view's bounds, then on the screen.
#include "tests/game/bridge/standin/pagecheck/ShownPictures.h"

#include <algorithm>
#include <cstddef>

#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/images/ZDImageView.h"

namespace page_check {
namespace {

// Where a picture of its own size stands in the view's bounds by the content mode.
ui::Rect placed(const ui::Rect& bounds, ui::Size own, ui::ContentMode mode, bool stretched) {
  // A picture with stretch caps fills the bounds whatever its content mode.
  if (stretched || mode == ui::ContentMode::ScaleToFill || mode == ui::ContentMode::Redraw) return bounds;
  if (mode == ui::ContentMode::ScaleAspectFit || mode == ui::ContentMode::ScaleAspectFill) {
    const double wide = bounds.size.width / own.width;
    const double tall = bounds.size.height / own.height;
    // The smaller ratio fits the whole picture in and the larger covers the bounds. A 40 by 20
    // picture in 100 by 100 has ratios 2.5 and 5: fitted it is 100 by 50, filling it is 200 by
    // 100. The picture's own sides must not be zero, as they are divisors.
    const double scale =
        mode == ui::ContentMode::ScaleAspectFit ? std::min(wide, tall) : std::max(wide, tall);
    own = ui::Size{own.width * scale, own.height * scale};
  }
  // Both axes start centred, and the two switches then move one axis each: Left changes only x and
  // stays centred in height, while TopLeft appears in both. A filling picture wider than its
  // bounds gets an x before their left edge.
  double x = bounds.origin.x + (bounds.size.width - own.width) / 2;
  double y = bounds.origin.y + (bounds.size.height - own.height) / 2;
  switch (mode) {
    case ui::ContentMode::Left:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::BottomLeft:
      x = bounds.origin.x;
      break;
    case ui::ContentMode::Right:
    case ui::ContentMode::TopRight:
    case ui::ContentMode::BottomRight:
      x = bounds.maxX() - own.width;
      break;
    default:
      break;
  }
  switch (mode) {
    case ui::ContentMode::Top:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::TopRight:
      y = bounds.origin.y;
      break;
    case ui::ContentMode::Bottom:
    case ui::ContentMode::BottomLeft:
    case ui::ContentMode::BottomRight:
      y = bounds.maxY() - own.height;
      break;
    default:
      break;
  }
  return ui::Rect::make(x, y, own.width, own.height);
}

}  // namespace

// The first matching view class decides where the picture comes from; a view of no listed class,
// or one without an image, leaves `image` null and gives no picture.
std::optional<ShownPicture> pictureOf(const Shown& item) {
  ns::Ref<ui::Image> image;
  ui::Rect inBounds;
  const ui::Rect bounds = item.view->bounds();
  if (auto* view = dynamic_cast<ui::ImageView*>(item.view)) {
    image = view->image();
    if (image) {
      const bool stretched = image->leftCapWidth() > 0 || image->topCapHeight() > 0;
      inBounds = placed(bounds, image->size(), view->contentMode(), stretched);
    }
  } else if (auto* picture = dynamic_cast<ZDImageView*>(item.view)) {
    image = picture->image();
    if (image)
      inBounds = picture->shouldScaleImageToFillRect()
                     ? bounds
                     : placed(bounds, image->size(), picture->contentMode(), false);
  } else if (auto* button = dynamic_cast<ui::Button*>(item.view)) {
    // A button's picture without a title stands at its own size in the middle; else its background.
    const ns::Ref<ui::Image> own = button->imageForState(button->state());
    // A missing title and an empty one are treated alike. A button with both its own picture and a
    // background reports just the picture when untitled, and just the background when titled.
    if (own && button->titleForState(button->state()).value_or("").empty()) {
      image = own;
      inBounds =
          placed(button->contentEdgeInsets().inset(bounds), own->size(), ui::ContentMode::Center, false);
    } else {
      image = button->backgroundImageForState(button->state());
      inBounds = bounds;
    }
  }
  // Images without pixels are dropped here, before the page reads their ink.
  if (!image || !image->hasPixels() || inBounds.isEmpty()) return std::nullopt;
  // The result keeps the address of `item`, which must therefore outlive it. The rectangle is not
  // clipped, so it can reach past the view or the window.
  return ShownPicture{&item, image, item.view->convertRectToView(inBounds, nullptr)};
}

// Unlike pictureOf, this asks only whether an image is set, not whether it has pixels or area, and
// it does not look at a button's images.
bool hasPicture(const ui::View& view) {
  if (const auto* image = dynamic_cast<const ui::ImageView*>(&view)) return image->image() != nullptr;
  if (const auto* picture = dynamic_cast<const ZDImageView*>(&view)) return picture->image() != nullptr;
  return false;
}

// Pixels lie row by row, four bytes each: in a picture 40 wide, (3, 2) starts at byte (2 * 40 + 3)
// * 4 = 332. The caller keeps x and y inside the picture, passes an image that has pixels, and
// keeps it alive while using the pointer.
const std::uint8_t* pixelAt(const ui::Image& image, int x, int y) {
  const auto width = static_cast<std::size_t>(image.size().width);
  return &image.rgba()[(static_cast<std::size_t>(y) * width + x) * 4];
}

}  // namespace page_check
