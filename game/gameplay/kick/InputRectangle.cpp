// InputRectangle: the touch mapping and its GL counterpart.
#include "game/gameplay/kick/InputRectangle.h"

#include <GLES/gl.h>

#include <cstdint>

namespace {

// Both steps truncate toward zero, as the touch coordinates are whole points.
int32_t ToInput(int32_t screen, float origin, float scale) {
  const auto offset = static_cast<int32_t>(static_cast<float>(screen) - origin);
  return static_cast<int32_t>(static_cast<float>(offset) / scale);
}

}  // namespace

InputRectangle::InputRectangle(int ui_type) {
  if (ui_type == kTabletUIType) {
    origin_ = kTabletOrigin;
    scale_ = kTabletScale;
  }
}

QexUITouch InputRectangle::ScreenToInputCoord(const QexUITouch& touch) const {
  QexUITouch result = touch;
  result.x = ToInput(touch.x, origin_.x, scale_);
  result.y = ToInput(touch.y, origin_.y, scale_);
  return result;
}

void InputRectangle::PushScreenToInputCoord() const {
  glTranslatef(origin_.x, origin_.y, 0.0f);
  glScalef(scale_, scale_, scale_);
}
