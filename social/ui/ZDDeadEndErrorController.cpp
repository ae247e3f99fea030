// The dead-end error page.
#include "ui/ZDDeadEndErrorController.h"

// Makes the error page with or without the offline button; adopt takes over the new object's first
// reference, leaving the returned Ref as its owner.
ns::Ref<ZDDeadEndErrorController> ZDDeadEndErrorController::deadEndErrorWithMessage(std::string message) {
  return ns::Ref<ZDDeadEndErrorController>::adopt(new ZDDeadEndErrorController(std::move(message), false));
}

ns::Ref<ZDDeadEndErrorController> ZDDeadEndErrorController::deadEndErrorWithMessageAndOfflineButton(
    std::string message) {
  return ns::Ref<ZDDeadEndErrorController>::adopt(new ZDDeadEndErrorController(std::move(message), true));
}
