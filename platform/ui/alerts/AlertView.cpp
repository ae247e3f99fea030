// Showing, answering and dismissing alerts; the list of visible ones.
#include "platform/ui/alerts/AlertView.h"

#include <algorithm>

#include "platform/plat/system/Log.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {
// Tracks every alert on screen in one list of strong references, with visible_ as each alert's own
// record of being there. Showing sets the flag, joins the list, logs, and draws only if a key
// window exists. A press checks the index, tells the delegate and passes on to the dismissal,
// which undoes those steps before the delegate hears of it. Delegate calls may re-enter this code,
// so flags change before callbacks run and local references keep the alert alive through them.
std::vector<ns::Ref<AlertView>>& shownAlerts() {
  static std::vector<ns::Ref<AlertView>> alerts;
  return alerts;
}
}  // namespace

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)),
      message_(std::move(message)),
      delegate_(delegate),
      hasCancelButton_(cancelButtonTitle.has_value()) {
  if (cancelButtonTitle) buttons_.push_back(std::move(*cancelButtonTitle));
  for (std::string& button : otherButtonTitles) buttons_.push_back(std::move(button));
}

// The caller gets a copy, so it can dismiss alerts while walking the result without disturbing its
// own loop.
std::vector<ns::Ref<AlertView>> AlertView::visibleAlerts() { return shownAlerts(); }

void AlertView::logChange(const char* what, const std::string& text) const {
  if (visible_) plat::LogInfo("ui: alert \"%s\" %s: \"%s\"", title_.c_str(), what, text.c_str());
}

void AlertView::setTitle(std::string title) {
  title_ = std::move(title);
  logChange("title", title_);
}

void AlertView::setMessage(std::string message) {
  message_ = std::move(message);
  logChange("message", message_);
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttons_[index] : std::string();
}

void AlertView::show() {
  if (visible_) return;
  visible_ = true;
  shownAlerts().push_back(ns::Ref<AlertView>(this));
  std::string buttons;
  for (const std::string& button : buttons_) buttons += " [" + button + "]";
  plat::LogInfo("ui: alert \"%s\": \"%s\"%s", title_.c_str(), message_.c_str(), buttons.c_str());
  Window* window = Window::keyWindow();
  // Without a key window the alert still counts as visible and stays listed with no overlay;
  // pressButton() can answer it all the same.
  if (window == nullptr) return;
  AlertOverlay::Content content{AlertOverlay::Kind::Alert, title_, message_, buttons_, cancelButtonIndex(), -1};
  overlay_ = AlertOverlay::showFor(*this, std::move(content), *window);
}

bool AlertView::pressButtonWithTitle(const std::string& title) {
  const std::optional<int> index = AlertOverlay::indexOfButton(buttons_, title);
  if (!index) {
    plat::Log("ui: alert \"%s\" has no button \"%s\"", title_.c_str(), title.c_str());
    return false;
  }
  return pressButton(*index);
}

bool AlertView::pressButton(int index) {
  if (!visible_ || index < 0 || index >= numberOfButtons()) {
    plat::Log("ui: alert \"%s\" has no button %d to press", title_.c_str(), index);
    return false;
  }
  // The delegate may dismiss the alert or drop its own reference inside the callback; this
  // reference keeps the object valid for the call that follows.
  ns::Ref<AlertView> keepAlive(this);
  if (delegate_ != nullptr) delegate_->alertViewClickedButtonAtIndex(*this, index);
  // If the delegate already dismissed the alert during the click, visible_ is false and this
  // returns at once, so the dismissal is not reported twice.
  dismissWithClickedButtonIndex(index, true);
  return true;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
  if (!visible_) return;
  // Cleared first, so that a nested dismissal from one of the steps below stops at the guard
  // above.
  visible_ = false;
  // Must come before the erase, which may drop the last other reference while title_ and delegate_
  // are still needed.
  ns::Ref<AlertView> keepAlive(this);
  std::erase_if(shownAlerts(), [this](const ns::Ref<AlertView>& alert) { return alert.get() == this; });
  if (ns::Ref<AlertOverlay> overlay = std::move(overlay_)) overlay->close();
  plat::LogInfo("ui: alert \"%s\" closed with button %d", title_.c_str(), index);
  // Told last, when the alert is off the list and no longer visible, so the delegate can show the
  // same alert again from here.
  if (delegate_ != nullptr) delegate_->alertViewDidDismissWithButtonIndex(*this, index);
}

}  // namespace ui
