// AlertViewResponseHandler: what a screen implements to hear the affirmative answer to an alert it
// showed. Called on the main thread with the message the screen gave when it showed the alert.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class AlertViewResponseHandler {
 public:
  virtual ~AlertViewResponseHandler() = default;
  virtual void HandleAlertViewResponse(VyrString const& message) = 0;
};
