// Keyboard sizes across system versions.
#include "social/core/views/WindowZuraDuzav.h"

#include "platform/ui/text/KeyboardInfo.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZuraDuzav.h"

namespace WindowZuraDuzav {
namespace {

// Takes a keyboard notification's dictionary and reduces one of its rectangles to a size, a
// missing one counting as 0 by 0. ZDgetKeyboardSize supplies the dashboard's present orientation
// and hands over to ZDgetKeyboardSizeInOrientation, which picks the key by system version and
// reads it through rectSize.
ui::Size rectSize(const ns::Dictionary& userInfo, const char* key) {
  return ui::KeyboardInfo::rectValue(userInfo.objectForKey(key)).value_or(ui::Rect{}).size;
}

}  // namespace

ui::Size ZDgetKeyboardSize(const ns::Dictionary& userInfo) {
  return ZDgetKeyboardSizeInOrientation(userInfo, ZuraDuzav::isInLandscapeMode());
}

ui::Size ZDgetKeyboardSizeInOrientation(const ns::Dictionary& userInfo, bool dashboardInLandscape) {
  if (!is3Point2SystemVersion()) return rectSize(userInfo, ui::KeyboardInfo::kBoundsUserInfoKey);
  ui::Size size = rectSize(userInfo, ui::KeyboardInfo::kFrameEndUserInfoKey);
  // An end frame of 162 by 480 comes back as 480 by 162; the bounds read on older systems are
  // returned unswapped.
  if (dashboardInLandscape) return ui::Size{size.height, size.width};
  return size;
}

}  // namespace WindowZuraDuzav
