// The choice list's view and its answers.
#include "social/core/views/ZDChoiceListController.h"

#include "platform/ui/system/Screen.h"
#include "social/core/views/ZDChoiceButton.h"

// Builds a pop-up menu and turns a tap into one integer answer. The factory only stores the
// delegate, point and choices; loadView later makes the background and the buttons from them. Both
// kinds of tap meet in dismissWithAnswer, which tells the delegate first and then dismisses the
// list.
ns::Ref<ZDChoiceListController> ZDChoiceListController::withDelegate(ns::Ref<ns::Object> delegate,
                                                                     ui::Point location,
                                                                     std::vector<std::string> choices) {
  return ns::Ref<ZDChoiceListController>::adopt(
      new ZDChoiceListController(std::move(delegate), location, std::move(choices)));
}

void ZDChoiceListController::loadView() {
  auto root = ns::make<ui::View>(ui::Screen::mainScreen().applicationFrame());
  background_ = ns::make<ui::Button>(ui::Screen::mainScreen().applicationFrame());
  background_->setBackgroundColour(ui::Colour::black());
  background_->setAlpha(kBackgroundAlpha);
  // The controller outlives its buttons' actions: the buttons are its view's.
  background_->setTouchUpInsideAction([this] { dismissSelf(); });
  // Added before the choice buttons so that it lies beneath them; added later, it would cover them
  // and take their taps.
  root->addSubview(background_);
  for (size_t index = 0; index < choices_.size(); ++index) {
    // With a location of (50, 100), the button at index 2 gets y = 100 + 20 * 2 = 140.
    const ui::Rect frame = ui::Rect::make(location_.x, location_.y + kButtonHeight * static_cast<double>(index),
                                          kButtonWidth, kButtonHeight);
    ns::Ref<ZDChoiceButton> button =
        ZDChoiceButton::withList(*this, choices_[index], static_cast<int>(index), frame);
    root->addSubview(button);
    buttons_.push_back(button);
  }
  setView(root);
}

void ZDChoiceListController::dismissWithAnswer(int answer) {
  // The delegate may let go of the list, and dismissing it can drop the presenter's reference;
  // this one keeps the object valid until the method returns.
  ns::Ref<ZDChoiceListController> keepAlive(this);
  // An object that does not implement ZDChoiceListDelegate is passed over, and the list still
  // closes.
  if (auto* delegate = dynamic_cast<ZDChoiceListDelegate*>(delegate_.get())) {
    delegate->userDidChoiceListWithAnswer(answer);
  }
  dismissModalViewControllerAnimated(false);
}
