// AlertViewHandler: shows the framework's alert boxes and hands affirmative answers back. A button
// alert carries an affirmative message; when the player presses its affirmative button ("OK" of a
// one-button alert, any but the cancel button of a two-button one) the response handler that was
// current when it was shown gets that message. Each open alert keeps its own handler and message,
// so answering one of several open alerts reaches the right screen. A separate button-less modal
// alert serves as a waiting box that the caller changes and dismisses.
//
// The handler is the alerts' delegate; it does not own the response handlers (a screen that goes
// away with an alert open must outlive the answer, as before). Main thread only.
#pragma once

#include <map>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/screens/AlertViewResponseHandler.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/AlertView.h"

class AlertViewHandler : public ns::Object, public ui::AlertViewDelegate {
 public:
  // The response handler for the button alerts shown from now on; null: answers are dropped.
  void setResponseHandler(AlertViewResponseHandler* handler) { response_handler = handler; }
  AlertViewResponseHandler* responseHandler() const { return response_handler; }

  // A one-button alert reading "OK".
  void alertOK(const VyrString& title, const VyrString& message, const VyrString& affirmative);
  // A "No" (cancel, index 0) and "Yes" (index 1) alert.
  void alert(const VyrString& title, const VyrString& message, const VyrString& affirmative);
  // A two-button alert with the cancel text on button 0 and the accept text on button 1.
  void alertModal(const VyrString& title, const VyrString& message, const VyrString& accept,
                  const VyrString& cancel, const VyrString& affirmative);
  // The button-less waiting box; replaces one shown before.
  void alertModal(const VyrString& title, const VyrString& message);
  // Change the waiting box's texts, when there is one.
  void setTitle(const VyrString& title);
  void setMessage(const VyrString& message);
  // Closes the waiting box as if button 0 were pressed; nothing when there is none.
  void dismissAlert();

  ui::AlertView* modalAlert() const { return modal_alert.get(); }

  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  struct PendingAnswer {
    AlertViewResponseHandler* handler;
    VyrString affirmativeMessage;
  };

  void showButtonAlert(const VyrString& title, const VyrString& message, std::optional<std::string> cancel,
                       std::vector<std::string> others, const VyrString& affirmative);

  ns::Ref<ui::AlertView> modal_alert;
  AlertViewResponseHandler* response_handler = nullptr;
  std::map<const ui::AlertView*, PendingAnswer> pending;  // open button alerts
};
