// ZDLocation: takes one position fix of the device and reports it to the server, so that nearby
// players and location leaderboards work. It also records the player's choice in the stored
// distance unit: 0 undecided, 1 location off or refused, 2 on.
//
//   updating (from creation) --first fix | refusal | 60 s without a fix--> idle (keeps the last fix)
//
// A fix is reported on the next turn of the run loop; while the client is offline the report is
// tried again every 10 s, at most 10 times in the whole process. The position source's answer is
// brought to the main run loop. Main thread.
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/plat/input/Location.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDLocation final : public ns::Object, public ZDCallbackable {
 public:
  static constexpr double kSearchSeconds = 60.0;
  static constexpr double kRetrySeconds = 10.0;
  static constexpr int kMaximumRetries = 10;
  // The position source's code for a player who denied access.
  static constexpr int kDeniedErrorCode = 1;

  // The retries back to the number the process starts with: a test meets them as a new process does.
  static void forgetRetries();

  // A tracker that has started updating.
  static ns::Ref<ZDLocation> tracker();

  bool isLocationUpdating() const { return locationUpdating_; }
  const std::optional<plat::Location>& userLocation() const { return userLocation_; }
  // Whether the player allowed location in this run (a first fix while undecided).
  bool userAllowed() const { return userAllowed_; }

  void stopUpdatingLocation();
  // Sends the fix when online; offline, tries again later within the process's retries.
  void updateUserLocation();

  // The position source's answers.
  void didUpdateToLocation(const plat::Location& location);
  void didFailWithError(int code);

  void _onSetLocationFailed(const ns::Value&, const ns::Value&);
  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZDLocation() = default;
  ~ZDLocation() override;

  void startUpdating();

  std::optional<plat::Location> userLocation_;
  bool locationUpdating_ = false;
  bool userAllowed_ = false;
};
