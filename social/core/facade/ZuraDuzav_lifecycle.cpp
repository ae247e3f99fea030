// The application's life-cycle hooks the game forwards to the facade, the reaction to the server
// becoming reachable, push notices, the location tracker, and the forwarding of polling control.
#include "platform/ns/data/UserDefaults.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDPoller.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/common/ZDPushNotificationService.h"

namespace {

// Pairs each step out of the foreground with one that undoes it: resigning active saves the
// polling frequency that becoming active restores, and entering the background drops the presence
// connection and the location tracker that entering the foreground brings back. A bootstrap that
// has not yet succeeded is tried again on both ways back. Push notices split into challenges,
// handled here, and the rest, offered to the add-ons. The state shared between the hooks lives on
// the facade instance.
constexpr const char* kLaunchRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

}  // namespace

void ZuraDuzav::applicationWillResignActive() {
  ZuraDuzav* instance = sharedInstance();
  if (instance != nullptr && instance->mPoller) {
    // The frequency is read before polling stops, because applicationDidBecomeActive hands this
    // value back to the poller.
    instance->mPollingFrequencyBeforeResigningActive = instance->mPoller->getPollingFrequency();
    instance->mPoller->stopPolling();
  }
  // Defaults are written out even when there is no facade instance.
  ns::UserDefaults::standardUserDefaults().synchronize();
}

void ZuraDuzav::applicationDidEnterBackground() {
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) presence->disconnect();
  ZuraDuzav* instance = sharedInstance();
  if (instance != nullptr && instance->mLocation && instance->mLocation->isLocationUpdating()) {
    instance->mLocation->stopUpdatingLocation();
    // The tracker is released, not paused, and the flag asks the foreground hook for a new one. A
    // tracker that was not updating is left in place and sets no flag.
    instance->mLocation = nullptr;
    instance->appNeedsGetLocationOnForeground = true;
  }
}

void ZuraDuzav::applicationWillEnterForeground() {
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) presence->connect();
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  // Needs both a missing bootstrap and a reachable server; if the server is unreachable now,
  // gameServerReachabilityChanged starts the bootstrap later.
  if (!isSuccessfullyBootstrapped() && isGameServerReachable()) doBootstrap(ZDDelegate());
  if (instance->appNeedsGetLocationOnForeground) {
    startLocationManagerIfAllowed();
    // The flag is cleared even if startLocationManagerIfAllowed declined, so a refusal is not
    // retried at the next return.
    instance->appNeedsGetLocationOnForeground = false;
  }
}

void ZuraDuzav::applicationDidBecomeActive() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  if (instance->mPoller)
    instance->mPoller->changePollingFrequency(instance->mPollingFrequencyBeforeResigningActive);
  // The test is repeated here because an application can become active again after a short
  // interruption without having entered the background.
  if (!isSuccessfullyBootstrapped() && isGameServerReachable()) {
    doBootstrap(false, lastLoggedInUserId(), ZDDelegate(), ZDDelegate());
  }
}

void ZuraDuzav::gameServerReachabilityChanged(const ns::Value& status) {
  // Status 0 does nothing. A nonzero status starts a bootstrap for the last user without asking
  // whether an earlier one succeeded.
  if (status.intValue() != 0) doBootstrap(false, lastLoggedInUserId(), ZDDelegate(), ZDDelegate());
}

void ZuraDuzav::_gameServerReachabilityChanged(const ns::Value& status, const ns::Value&) {
  gameServerReachabilityChanged(status);
}

// The outcome is not observed: the delegates have no target.
void ZuraDuzav::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) {
  ZDPushNotificationService::setDeviceToken(token, ZDDelegate(), ZDDelegate());
}

void ZuraDuzav::applicationDidFailToRegisterForRemoteNotifications() {}

std::optional<std::string> ZuraDuzav::getChallengeIdIfExist(const ns::Dictionary& notification) {
  // An empty result means "not a challenge". A challenge notice gives a value whatever its
  // resource_id holds.
  if (notification.objectForKey("notification_type").stringValue() != "challenge") return std::nullopt;
  return notification.objectForKey("resource_id").stringValue();
}

bool ZuraDuzav::applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo) {
  if (std::optional<std::string> challengeId = getChallengeIdIfExist(userInfo)) {
    // The count goes up as soon as the notice arrives, before the challenge itself is asked for.
    setUnviewedChallengesCount(unviewedChallengesCount() + 1);
    ZDChallengeService::getChallengeToUserAndShowNotification(*challengeId);
    return true;
  }
  // The flag separates the two ways in: false for a notice received through this hook, true for
  // one found in the launch options.
  return allowAddOnsToRespondToPushNotification(userInfo, false);
}

bool ZuraDuzav::respondToApplicationLaunchOptions(const ns::Dictionary& options) {
  const ns::Value payload = options.objectForKey(kLaunchRemoteNotificationKey);
  const ns::Dictionary* notification = payload.dictionary();
  // A launch without a push notice in its options is reported as not handled.
  if (notification == nullptr) return false;
  if (std::optional<std::string> challengeId = getChallengeIdIfExist(*notification)) {
    ZDChallengeService::getChallengeToUserAndShowDetailView(*challengeId);
    return true;
  }
  return allowAddOnsToRespondToPushNotification(*notification, true);
}

void ZuraDuzav::startLocationManagerIfAllowed() {
  ZuraDuzav* instance = sharedInstance();
  // Distance unit 1 or a missing approval each keep the tracker from being made.
  if (instance == nullptr || userDistanceUnit() == 1 || !hasUserApprovedRivez()) return;
  // The old tracker's reference is given up before a new tracker is asked for.
  instance->mLocation = nullptr;
  instance->mLocation = ZDLocation::tracker();
}

void ZuraDuzav::setUserLocation(ns::Ref<ZDLocation> location) {
  if (ZuraDuzav* instance = sharedInstance()) instance->mLocation = std::move(location);
}

std::optional<plat::Location> ZuraDuzav::getUserLocation() {
  ZuraDuzav* instance = sharedInstance();
  // No value here means that no tracker is held.
  if (instance == nullptr || !instance->mLocation) return std::nullopt;
  return instance->mLocation->userLocation();
}

// This and the polling calls below do nothing when there is no poller, so callers need not test
// for one.
void ZuraDuzav::stopPolling() {
  if (ZDPoller* active = poller()) active->stopPolling();
}

void ZuraDuzav::forceImmediatePoll() {
  if (ZDPoller* active = poller()) active->pollNow();
}

void ZuraDuzav::setPollingFrequency(double seconds) {
  if (ZDPoller* active = poller()) active->changePollingFrequency(seconds);
}

void ZuraDuzav::setPollingToDefaultFrequency() {
  if (ZDPoller* active = poller()) active->resetToDefaultPollingFrequency();
}

void ZuraDuzav::clearPollingCacheForClassType(const ZDResourceClass& resourceClass) {
  if (ZDPoller* active = poller()) active->clearCacheForResourceClass(resourceClass);
}
