// Bar button items: captions and actions.
#include "platform/ui/controls/BarButtonItem.h"

namespace ui {

// Holds what a bar shows for one button and runs its action on a tap. The setters for title, style
// and enabled state store the value first and then call the change handler, which therefore reads
// the new state. A tap passes the enabled check and the target check before the action runs.
BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style) : title_(std::move(title)), style_(style) {}

BarButtonItem::BarButtonItem(ns::Ref<Image> image, BarButtonItemStyle style) : image_(std::move(image)), style_(style) {}

BarButtonItem::BarButtonItem(BarButtonSystemItem item)
    : style_(item == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered),
      systemItem_(item) {}

BarButtonItem::BarButtonItem(ns::Ref<View> customView) : customView_(std::move(customView)) {}

void BarButtonItem::changed() {
  if (changed_) changed_();
}

void BarButtonItem::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
  style_ = style;
  changed();
}

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

std::string BarButtonItem::caption() const {
  // A title wins over the system caption even when it is empty; setting it to nullopt on a system
  // item brings the caption back.
  if (title_) return *title_;
  if (!systemItem_) return "";
  switch (*systemItem_) {
    case BarButtonSystemItem::Done:
      return "Done";
    case BarButtonSystemItem::Cancel:
      return "Cancel";
    case BarButtonSystemItem::Edit:
      return "Edit";
    case BarButtonSystemItem::Add:
      return "+";
    case BarButtonSystemItem::Compose:
      return "\u270E";
    case BarButtonSystemItem::Refresh:
      return "\u21BB";
  }
  return "";
}

void BarButtonItem::setAction(Action action, ns::Object* target) {
  action_ = std::move(action);
  target_ = target;
  // An expired weak reference and one never set both lock to null, so this flag tells a lost
  // target from a class-level action.
  hasTarget_ = target != nullptr;
}

bool BarButtonItem::sendAction() {
  if (!enabled_ || !action_) return false;
  // The action may release the last other reference to the item, which is also its argument.
  ns::Ref<BarButtonItem> keepAlive(this);
  // Locked once and held until the action returns, so the target cannot be destroyed halfway
  // through.
  ns::Ref<ns::Object> target = target_.lock();
  if (hasTarget_ && !target) return false;
  action_(*this);
  return true;
}

}  // namespace ui
