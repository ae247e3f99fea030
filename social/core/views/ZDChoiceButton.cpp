// A choice list's button.
#include "social/core/views/ZDChoiceButton.h"

#include "social/core/views/ZDChoiceListController.h"

// Ties a titled button to one index of a choice list, so that a touch runs processButton, which
// passes the index to the list's dismissWithAnswer. The list is kept as a plain reference and must
// outlive the button.
ns::Ref<ZDChoiceButton> ZDChoiceButton::withList(ZDChoiceListController& list, const std::string& text, int value,
                                                 ui::Rect frame) {
  return ns::Ref<ZDChoiceButton>::adopt(new ZDChoiceButton(list, text, value, frame));
}

ZDChoiceButton::ZDChoiceButton(ZDChoiceListController& list, const std::string& text, int value, ui::Rect frame)
    : ui::Button(frame), list_(list), returnValue_(value) {
  setTitle(text, ui::ControlState::Normal);
  // Captures the bare pointer: the button holds this action itself, so a counted reference here
  // would keep the button alive for good.
  setTouchUpInsideAction([this] { processButton(); });
}

void ZDChoiceButton::processButton() { list_.dismissWithAnswer(returnValue_); }
