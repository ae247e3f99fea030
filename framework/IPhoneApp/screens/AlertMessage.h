// AlertMessage: the game's calls for alert boxes, all driving one shared AlertViewHandler that is
// created on first use and kept for the life of the process. Main thread only.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/screens/AlertViewHandler.h"
#include "framework/IPhoneApp/screens/AlertViewResponseHandler.h"

namespace AlertMessage {

// An "OK" alert; pressing it gives handler (may be null) the affirmative message.
void OKAlert(const VyrString& title, const VyrString& message, const VyrString& affirmative,
             AlertViewResponseHandler* handler);
// A "No"/"Yes" alert; "Yes" gives handler (may be null) the affirmative message, "No" nothing.
void Alert(const VyrString& title, const VyrString& message, const VyrString& affirmative,
           AlertViewResponseHandler* handler);
// Closes the shared handler's waiting box, when the handler exists and shows one.
void Dismiss();
// The shared handler, created on first call.
AlertViewHandler& SharedHandler();

}  // namespace AlertMessage
