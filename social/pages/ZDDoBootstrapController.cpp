// The login page's bootstrap and its outcome.
#include "pages/ZDDoBootstrapController.h"

#include "core/ZuraDuzav.h"

// Starts the bootstrap when the view loads and routes its outcome: success invokes the stored
// complete delegate, failure only stores the message.
ns::Ref<ZDDoBootstrapController> ZDDoBootstrapController::page() {
  return ns::Ref<ZDDoBootstrapController>::adopt(new ZDDoBootstrapController());
}

// Call this before the view loads, because success invokes whatever delegate is held at that
// moment.
void ZDDoBootstrapController::setCompleteDelegate(const ZDDelegate& complete) {
  record("setCompleteDelegate");
  complete_ = complete;
}

void ZDDoBootstrapController::viewDidLoad() {
  record("bootstrap");
  ZuraDuzav::doBootstrap(false, ZDDelegate(this, &ZDDoBootstrapController::_bootstrapSucceeded),
                         ZDDelegate(this, &ZDDoBootstrapController::_bootstrapFailed));
}

void ZDDoBootstrapController::_bootstrapSucceeded(const ns::Value&, const ns::Value&) { complete_.invoke(); }

void ZDDoBootstrapController::_bootstrapFailed(const ns::Value&, const ns::Value&) {
  // The complete delegate is not run on this path.
  failureMessage_ = kFailureMessage;
}
