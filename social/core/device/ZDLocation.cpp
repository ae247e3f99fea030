// ZDLocation: one fix, the player's choice, and the report.
#include "social/core/device/ZDLocation.h"

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/input/LocationSource.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/account/ZDUserService.h"

namespace {

// Reports tried again while offline, counted over the whole process.
int gLocationRetries = 0;

}  // namespace

void ZDLocation::forgetRetries() { gLocationRetries = 0; }

ns::Ref<ZDLocation> ZDLocation::tracker() {
  ns::Ref<ZDLocation> tracker = ns::Ref<ZDLocation>::adopt(new ZDLocation());
  tracker->startUpdating();
  return tracker;
}

// The queued calls capture a bare this, so they must be cancelled before the object goes; `this`
// is also the key they were queued under.
ZDLocation::~ZDLocation() { ns::RunLoop::main().cancelPerformRequests(this); }

void ZDLocation::startUpdating() {
  // Set before anything is queued, because both answer handlers ignore answers while it is false.
  locationUpdating_ = true;
  const plat::LocationSource::Answer answer = plat::LocationSource::answer();
  ns::RunLoop& loop = ns::RunLoop::main();
  if (answer.outcome == plat::LocationSource::Outcome::Fix && answer.fix) {
    loop.performAfterDelay(0.0, [this, fix = *answer.fix] { didUpdateToLocation(fix); }, this);
  } else if (answer.outcome == plat::LocationSource::Outcome::Refused) {
    loop.performAfterDelay(0.0, [this] { didFailWithError(kDeniedErrorCode); }, this);
  }
  // Queued whatever the answer was. After a fix or a refusal it finds the search already stopped
  // and changes nothing; with neither, it is what ends the search.
  loop.performAfterDelay(kSearchSeconds, [this] { stopUpdatingLocation(); }, this);
}

void ZDLocation::stopUpdatingLocation() { locationUpdating_ = false; }

void ZDLocation::didUpdateToLocation(const plat::Location& location) {
  // The answer of a stopped search comes too late.
  if (!locationUpdating_) return;
  userLocation_ = location;
  // Only an undecided unit is moved, from 0 to 2. A stored 1 or 2 stays, and userAllowed_ then
  // remains as it was, which is the value reported.
  if (ZuraDuzav::userDistanceUnit() == 0) {
    userAllowed_ = true;
    ZuraDuzav::setUserDistanceUnit(2);
  }
  stopUpdatingLocation();
  ns::RunLoop::main().performAfterDelay(0.0, [this] { updateUserLocation(); }, this);
}

void ZDLocation::didFailWithError(int code) {
  if (!locationUpdating_) return;
  if (code == kDeniedErrorCode) ZuraDuzav::setUserDistanceUnit(1);
  stopUpdatingLocation();
}

void ZDLocation::updateUserLocation() {
  if (!userLocation_) return;
  if (ZuraDuzav::isOnline()) {
    ZDUserService::setUserLocation(std::nullopt, userLocation_->latitude(), userLocation_->longitude(), userAllowed_,
                                   ZDDelegate(), ZDDelegate(this, &ZDLocation::_onSetLocationFailed));
    return;
  }
  // The count is compared before it is raised, so values 0 to 9 queue a retry and the eleventh
  // offline attempt gives up. All trackers share it, and a successful report does not lower it.
  if (gLocationRetries++ < kMaximumRetries) {
    ns::RunLoop::main().performAfterDelay(kRetrySeconds, [this] { updateUserLocation(); }, this);
  }
}

void ZDLocation::_onSetLocationFailed(const ns::Value&, const ns::Value&) {
  // A failed report is stored like a refusal, as unit 1; this tracker still keeps its own fix.
  ZuraDuzav::setUserDistanceUnit(1);
  ZuraDuzav::setUserLocation(nullptr);
}
