// ZDChoiceButton: one button of a choice list, titled with its choice; a touch answers the list
// with the button's index (returnValue). Main thread.
#pragma once

#include <string>

#include "platform/ui/controls/Button.h"

class ZDChoiceListController;

class ZDChoiceButton final : public ui::Button {
 public:
  // The list is not retained: the button lives in the list's own view.
  static ns::Ref<ZDChoiceButton> withList(ZDChoiceListController& list, const std::string& text, int value,
                                          ui::Rect frame);

  int returnValue() const { return returnValue_; }
  // Answers the list with returnValue.
  void processButton();

 private:
  ZDChoiceButton(ZDChoiceListController& list, const std::string& text, int value, ui::Rect frame);
  ~ZDChoiceButton() override = default;

  ZDChoiceListController& list_;
  int returnValue_;
};
