// The share-location page.
#include "social/pages/scores/ZDShareLocationController.h"

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/facade/ZuraDuzav.h"

namespace {

// The distance unit's values this page reads and writes.
constexpr int kLocationSharingUnconfirmed = 0;
constexpr int kLocationSharingOff = 1;

// Checks made after the first one, counted over the process.
int gShareLocationRetries = 0;

}  // namespace

ns::Ref<ZDShareLocationController> ZDShareLocationController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDShareLocationController>::adopt(new ZDShareLocationController(std::move(layoutName)));
}

// The count outlives the page, so a new page goes on with what is left of the retries until this
// is called.
void ZDShareLocationController::forgetRetries() { gShareLocationRetries = 0; }

void ZDShareLocationController::setDelegate(ZDShareLocationControllerCallback* delegate) {
  // Held weakly, so the page doesn't keep its host alive; once the host is gone, delegate() gives
  // null and the calls to it are skipped.
  mDelegate = ns::Weak<ns::Object>(dynamic_cast<ns::Object*>(delegate));
}

ZDShareLocationControllerCallback* ZDShareLocationController::delegate() const {
  return dynamic_cast<ZDShareLocationControllerCallback*>(mDelegate.lock().get());
}

void ZDShareLocationController::shareLocationChanged() {
  if (ZDShareLocationControllerCallback* host = delegate()) host->showLoadingScreen();
  if (mShareLocationSwitch && mShareLocationSwitch->isOn()) {
    // Set back to unconfirmed before the location manager starts, because _reloadHostingView takes
    // any other value as an answer and stops waiting.
    ZuraDuzav::setUserDistanceUnit(kLocationSharingUnconfirmed);
    ZuraDuzav::startLocationManagerIfAllowed();
    checkAfter(kFirstCheckSeconds);
  } else {
    ZuraDuzav::setUserDistanceUnit(kLocationSharingOff);
    ZuraDuzav::setUserLocation(nullptr);
  }
}

void ZDShareLocationController::checkAfter(double seconds) {
  // The task holds a reference to the page, which keeps it alive until the check has run.
  ns::RunLoop::main().performAfterDelay(
      seconds, [page = ns::Ref<ZDShareLocationController>(this)] { page->_reloadHostingView(); }, this);
}

void ZDShareLocationController::_reloadHostingView() {
  // The count rises only while the unit is unconfirmed, since && stops at the first false. A limit
  // of 3 would let counts 0, 1 and 2 check again, and the fourth call would go on to the host.
  if (ZuraDuzav::userDistanceUnit() == kLocationSharingUnconfirmed &&
      gShareLocationRetries++ < kMaximumRetries) {
    checkAfter(kRetrySeconds);
    return;
  }
  if (ZDShareLocationControllerCallback* host = delegate()) host->userSharedLocation();
}
