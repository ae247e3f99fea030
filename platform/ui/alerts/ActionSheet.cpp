// Showing, answering and dismissing action sheets; the list of visible ones.
#include "platform/ui/alerts/ActionSheet.h"

#include <algorithm>

#include "platform/plat/system/Log.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {
std::vector<ns::Ref<ActionSheet>>& shownSheets() {
  // The references in this list are strong: a shown sheet lives on even when its creator lets go
  // of it.
  static std::vector<ns::Ref<ActionSheet>> sheets;
  return sheets;
}
}  // namespace

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)),
      delegate_(delegate),
      hasCancelButton_(cancelButtonTitle.has_value()),
      hasDestructiveButton_(destructiveButtonTitle.has_value()) {
  // The order here is what the index getters rely on. With a destructive title, two others and a
  // cancel title, the buttons are 0, 1 and 2, and 3, so cancelButtonIndex() gives 3. A title that
  // is present but empty still makes a button.
  if (destructiveButtonTitle) buttons_.push_back(std::move(*destructiveButtonTitle));
  for (std::string& button : otherButtonTitles) buttons_.push_back(std::move(button));
  if (cancelButtonTitle) buttons_.push_back(std::move(*cancelButtonTitle));
}

// The caller gets a copy, so it can dismiss sheets while walking the result.
std::vector<ns::Ref<ActionSheet>> ActionSheet::visibleSheets() { return shownSheets(); }

std::string ActionSheet::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttons_[index] : std::string();
}

void ActionSheet::showInView(View* view) {
  if (visible_) return;
  visible_ = true;
  view_ = view;
  shownSheets().push_back(ns::Ref<ActionSheet>(this));
  std::string buttons;
  for (const std::string& button : buttons_) buttons += " [" + button + "]";
  plat::Log("ui: action sheet \"%s\"%s", title_.c_str(), buttons.c_str());
  Window* window = view != nullptr && view->window() != nullptr ? view->window() : Window::keyWindow();
  // Without a window the sheet is not drawn but still counts as visible, and pressButton can
  // answer it.
  if (window == nullptr) return;
  AlertOverlay::Content content{AlertOverlay::Kind::Sheet, title_,           "", buttons_,
                                cancelButtonIndex(),       destructiveButtonIndex()};
  overlay_ = AlertOverlay::showFor(*this, std::move(content), *window);
}

bool ActionSheet::pressButtonWithTitle(const std::string& title) {
  const std::optional<int> index = AlertOverlay::indexOfButton(buttons_, title);
  if (!index) {
    plat::Log("ui: action sheet \"%s\" has no button \"%s\"", title_.c_str(), title.c_str());
    return false;
  }
  return pressButton(*index);
}

bool ActionSheet::pressButton(int index) {
  if (!visible_ || index < 0 || index >= numberOfButtons()) {
    plat::Log("ui: action sheet \"%s\" has no button %d to press", title_.c_str(), index);
    return false;
  }
  // Dismissing takes the sheet off the list, which may hold its last reference; this one keeps the
  // object until the method returns.
  ns::Ref<ActionSheet> keepAlive(this);
  // If the delegate dismisses the sheet during the click report, visible_ is already false at the
  // next call, which then does nothing, so the dismissal is not reported twice.
  if (delegate_ != nullptr) delegate_->actionSheetClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
  return true;
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool) {
  if (!visible_) return;
  ns::Ref<ActionSheet> keepAlive(this);
  if (delegate_ != nullptr) delegate_->actionSheetWillDismissWithButtonIndex(*this, index);
  // The flag, the list and the overlay are all cleared before the last report, so the delegate may
  // show the same sheet again from actionSheetDidDismissWithButtonIndex.
  visible_ = false;
  std::erase_if(shownSheets(), [this](const ns::Ref<ActionSheet>& sheet) { return sheet.get() == this; });
  if (ns::Ref<AlertOverlay> overlay = std::move(overlay_)) overlay->close();
  plat::Log("ui: action sheet \"%s\" closed with button %d", title_.c_str(), index);
  if (delegate_ != nullptr) delegate_->actionSheetDidDismissWithButtonIndex(*this, index);
}

}  // namespace ui
