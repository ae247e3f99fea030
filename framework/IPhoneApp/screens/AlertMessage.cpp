// The shared alert handler and the game's alert calls.
#include "framework/IPhoneApp/screens/AlertMessage.h"

namespace AlertMessage {

namespace {
// Forwards each alert call to one handler kept in a function-local static; Dismiss tests that
// static directly, so closing never creates a handler.
ns::Ref<AlertViewHandler>& Shared() {
  static ns::Ref<AlertViewHandler> handler;
  return handler;
}
}  // namespace

AlertViewHandler& SharedHandler() {
  if (!Shared()) Shared() = ns::make<AlertViewHandler>();
  return *Shared();
}

void OKAlert(const VyrString& title, const VyrString& message, const VyrString& affirmative,
             AlertViewResponseHandler* handler) {
  // Must precede the alert call, which copies the current handler into the new alert's entry; null
  // also clears one left by an earlier call.
  SharedHandler().setResponseHandler(handler);
  SharedHandler().alertOK(title, message, affirmative);
}

void Alert(const VyrString& title, const VyrString& message, const VyrString& affirmative,
           AlertViewResponseHandler* handler) {
  SharedHandler().setResponseHandler(handler);
  SharedHandler().alert(title, message, affirmative);
}

void Dismiss() {
  if (Shared()) Shared()->dismissAlert();
}

}  // namespace AlertMessage
