// Keyboard sizes across system versions.
#include "core/WindowZuraDuzav.h"

#include "core/ZDSystemVersion.h"
#include "core/ZuraDuzav.h"
#include "ui/KeyboardInfo.h"

namespace WindowZuraDuzav {
namespace {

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
  if (dashboardInLandscape) return ui::Size{size.height, size.width};
  return size;
}

}  // namespace WindowZuraDuzav
