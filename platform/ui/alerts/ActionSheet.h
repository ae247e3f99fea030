// ui::ActionSheet: a sheet of choices that slides over a view (the platform's action sheet): a
// title, then the destructive button first, the other buttons in order, and the cancel button last.
// The delegate is not retained.
//
// Showing logs the sheet and puts it among visibleSheets(), which keeps it alive until it is
// dismissed; over the view's window (the key window for a view in none) it is drawn
// (AlertOverlay), and a tap on a drawn button answers it. The answer may also come from a test or
// script through pressButton() or pressButtonWithTitle(): the delegate hears clickedButtonAtIndex,
// willDismissWithButtonIndex and didDismissWithButtonIndex.
//
//   created --showInView()--> visible --pressButton(i) | dismissWithClickedButtonIndex(i)--> dismissed
//
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/alerts/AlertOverlay.h"
#include "platform/ui/views/View.h"

namespace ui {

class ActionSheet;

// What a sheet tells its owner. The defaults do what an absent delegate method does.
class ActionSheetDelegate {
 public:
  virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) {}
  virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}
  virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}

 protected:
  ~ActionSheetDelegate() = default;
};

class ActionSheet : public ns::Object {
 public:
  ActionSheet(std::string title, ActionSheetDelegate* delegate, std::optional<std::string> cancelButtonTitle,
              std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles);

  // The sheets being shown, oldest first.
  static std::vector<ns::Ref<ActionSheet>> visibleSheets();

  const std::string& title() const { return title_; }
  ActionSheetDelegate* delegate() const { return delegate_; }
  void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }

  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // The title of the button; "" for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  // 0 when the sheet has a destructive button, else -1.
  int destructiveButtonIndex() const { return hasDestructiveButton_ ? 0 : -1; }
  // The last button when the sheet has a cancel button, else -1.
  int cancelButtonIndex() const { return hasCancelButton_ ? numberOfButtons() - 1 : -1; }

  bool isVisible() const { return visible_; }
  // The view the sheet was shown in; null before it is shown or once the view is gone.
  ns::Ref<View> shownInView() const { return view_.lock(); }
  // Shows the sheet over the view (logged); nothing when it is already visible.
  void showInView(View* view);
  // The player pressed the button: clicked, then dismissed. Refused (logged) when the sheet is not
  // visible or has no such button.
  bool pressButton(int index);
  // The same for the first button with that title; false (logged) when there is none.
  bool pressButtonWithTitle(const std::string& title);
  // The drawn sheet while it shows over a window; null otherwise.
  AlertOverlay* overlay() const { return overlay_.get(); }
  // Closes the sheet as if the button had been chosen, without a click report; nothing when it is
  // not visible.
  void dismissWithClickedButtonIndex(int index, bool animated);

 protected:
  ~ActionSheet() override = default;

 private:
  std::string title_;
  ActionSheetDelegate* delegate_;
  std::vector<std::string> buttons_;
  bool hasCancelButton_;
  bool hasDestructiveButton_;
  bool visible_ = false;
  ns::Weak<View> view_;
  ns::Ref<AlertOverlay> overlay_;
};

}  // namespace ui
