// ui::AlertView: a system alert box (the platform's alert view): title, message and buttons, the
// cancel button first (index 0) when there is one, then the others in order. The delegate is not
// retained.
//
// Showing logs the alert and puts it among visibleAlerts(), which keeps it alive until it is
// dismissed; over the key window (when there is one) it is drawn (AlertOverlay), and a tap on a
// drawn button answers it. The player's answer may also come from a test or script through
// pressButton() or pressButtonWithTitle(): the delegate hears alertViewClickedButtonAtIndex, then
// the alert is dismissed with that index.
//
//   created --show()--> visible --pressButton(i) | dismissWithClickedButtonIndex(i)--> dismissed
//                                  (didDismissWithButtonIndex(i); a dismissed alert can be shown again)
//
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/AlertOverlay.h"

namespace ui {

class AlertView;

// What an alert tells its owner. The defaults do what an absent delegate method does.
class AlertViewDelegate {
 public:
  virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
  virtual void alertViewDidDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}

 protected:
  ~AlertViewDelegate() = default;
};

class AlertView : public ns::Object {
 public:
  AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
            std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles);

  // The alerts being shown, oldest first.
  static std::vector<ns::Ref<AlertView>> visibleAlerts();

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::string& message() const { return message_; }
  void setMessage(std::string message);
  AlertViewDelegate* delegate() const { return delegate_; }
  void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }

  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // The title of the button; "" for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  // 0 when the alert has a cancel button, else -1.
  int cancelButtonIndex() const { return hasCancelButton_ ? 0 : -1; }

  bool isVisible() const { return visible_; }
  // Shows the alert (logged); nothing when it is already visible.
  void show();
  // The player pressed the button: clicked, then dismissed. Refused (logged) when the alert is not
  // visible or has no such button.
  bool pressButton(int index);
  // The same for the first button with that title; false (logged) when there is none.
  bool pressButtonWithTitle(const std::string& title);
  // The drawn panel while the alert shows over a window; null otherwise.
  AlertOverlay* overlay() const { return overlay_.get(); }
  // Closes the alert as if the button had been chosen, without a click report; nothing when it is
  // not visible.
  void dismissWithClickedButtonIndex(int index, bool animated);

 protected:
  ~AlertView() override = default;

 private:
  // Logs a change of text on a visible alert.
  void logChange(const char* what, const std::string& text) const;

  std::string title_;
  std::string message_;
  AlertViewDelegate* delegate_;
  std::vector<std::string> buttons_;
  bool hasCancelButton_;
  bool visible_ = false;
  ns::Ref<AlertOverlay> overlay_;
};

}  // namespace ui
