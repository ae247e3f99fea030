// Button alerts with their answers, and the waiting box.
#include "framework/IPhoneApp/screens/AlertViewHandler.h"

// Links each button alert, by its address, to the response handler and message that were current
// when it was shown. A click looks the alert up, removes its entry and then reports the answer;
// the dismissal callback erases an entry that is left, such as after "No". The waiting box never
// enters the map, so its callbacks find nothing there and change nothing.
void AlertViewHandler::showButtonAlert(const VyrString& title, const VyrString& message,
                                       std::optional<std::string> cancel, std::vector<std::string> others,
                                       const VyrString& affirmative) {
  auto alert =
      ns::make<ui::AlertView>(title.c_str(), message.c_str(), this, std::move(cancel), std::move(others));
  // Stored before show(), so the entry exists by the time a callback can arrive.
  pending[alert.get()] = PendingAnswer{response_handler, affirmative};
  // The visible-alert list keeps the alert while it is shown.
  alert->show();
}

void AlertViewHandler::alertOK(const VyrString& title, const VyrString& message,
                               const VyrString& affirmative) {
  showButtonAlert(title, message, std::nullopt, {"OK"}, affirmative);
}

void AlertViewHandler::alert(const VyrString& title, const VyrString& message, const VyrString& affirmative) {
  showButtonAlert(title, message, "No", {"Yes"}, affirmative);
}

void AlertViewHandler::alertModal(const VyrString& title, const VyrString& message, const VyrString& accept,
                                  const VyrString& cancel, const VyrString& affirmative) {
  showButtonAlert(title, message, std::string(cancel.c_str()), {std::string(accept.c_str())}, affirmative);
}

void AlertViewHandler::alertModal(const VyrString& title, const VyrString& message) {
  dismissAlert();
  modal_alert =
      ns::make<ui::AlertView>(title.c_str(), message.c_str(), this, std::nullopt, std::vector<std::string>{});
  modal_alert->show();
}

void AlertViewHandler::setTitle(const VyrString& title) {
  if (modal_alert) modal_alert->setTitle(title.c_str());
}

void AlertViewHandler::setMessage(const VyrString& message) {
  if (modal_alert) modal_alert->setMessage(message.c_str());
}

void AlertViewHandler::dismissAlert() {
  if (!modal_alert) return;
  // Moving the reference out empties modal_alert before the dismissal can call back, while the
  // local keeps the box alive for the call.
  ns::Ref<ui::AlertView> alert = std::move(modal_alert);
  alert->dismissWithClickedButtonIndex(0, true);
}

void AlertViewHandler::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  auto answer = pending.find(&alert);
  if (answer == pending.end()) return;
  // With one button, index 0 is the answer; with two, index 0 is cancel and index 1 answers.
  if (alert.numberOfButtons() < 2 || buttonIndex != 0) {
    // Copied and erased before the call, so the answer is given once and the handler may show
    // another alert without disturbing an entry in use.
    const PendingAnswer taken = answer->second;
    pending.erase(answer);
    if (taken.handler != nullptr) taken.handler->HandleAlertViewResponse(taken.affirmativeMessage);
  }
}

void AlertViewHandler::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int) {
  pending.erase(&alert);
}
