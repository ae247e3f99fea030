// Rectangles as user-information values.
#include "platform/ui/text/KeyboardInfo.h"

namespace ui {
namespace {

// The platform's value object holding one rectangle.
class RectHolder final : public ns::Object {
 public:
  explicit RectHolder(Rect rect) : rect(rect) {}
  const Rect rect;

 private:
  ~RectHolder() override = default;
};

}  // namespace

ns::Value KeyboardInfo::valueWithRect(Rect rect) { return ns::Value(ns::make<RectHolder>(rect)); }

std::optional<Rect> KeyboardInfo::rectValue(const ns::Value& value) {
  ns::Ref<RectHolder> holder = value.objectAs<RectHolder>();
  if (!holder) return std::nullopt;
  return holder->rect;
}

}  // namespace ui
