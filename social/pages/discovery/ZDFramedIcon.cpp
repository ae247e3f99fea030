// The discovery rows' framed icon.
#include "social/pages/discovery/ZDFramedIcon.h"

namespace zd_framed_icon {

namespace {

// Prepares a row's frame image for stretching and gives the icon its URL; the caps are the left
// and top parts that stay unstretched.
constexpr int kLeftCap = 21;
constexpr int kTopCap = 19;

}  // namespace

void show(ui::ImageView* frame, ZDImageView* icon, const std::string& iconUrl) {
  if (frame != nullptr && frame->image())
    frame->setImage(frame->image()->stretchableImage(kLeftCap, kTopCap));
  if (icon != nullptr) icon->setImageUrl(iconUrl);
}

}  // namespace zd_framed_icon
