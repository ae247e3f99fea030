// ShownPictures: where a view draws its picture on the screen, as the platform places it: an image
// view's by its content mode (or stretched by its caps), a dashboard picture's filling its view or
// placed, a button's own picture in the middle when it has no title, else its background. Main
// thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Geometry.h"
#include "tests/game/bridge/standin/pagecheck/ShownViews.h"

namespace page_check {

// A picture as it shows: where its pixels land on the screen.
struct ShownPicture {
  const Shown* shown = nullptr;
  ns::Ref<ui::Image> image;
  ui::Rect drawn;  // on the screen

  // The centre of the picture's pixel (x, y) on the screen.
  ui::Point onScreen(int x, int y) const {
    const ui::Size size = image->size();
    return ui::Point{drawn.origin.x + (x + 0.5) * drawn.size.width / size.width,
                     drawn.origin.y + (y + 0.5) * drawn.size.height / size.height};
  }
};

// The picture the view draws; nothing when it draws none with pixels.
std::optional<ShownPicture> pictureOf(const Shown& item);
// Whether the view is an image view or a dashboard picture holding a picture.
bool hasPicture(const ui::View& view);
// The RGBA of the picture's pixel (x, y), which lies in the picture.
const std::uint8_t* pixelAt(const ui::Image& image, int x, int y);

}  // namespace page_check
