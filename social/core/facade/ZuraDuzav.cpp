// The facade's identity, shared instance, start-up and shutdown, offline database and foundation
// hooks.
#include "social/core/facade/ZuraDuzav.h"

#include <sqlite3.h>

#include <set>
#include <string_view>
#include <utility>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/UUID.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/system/Screen.h"
#include "social/core/database/ZDOfflineDatabaseFile.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDPoller.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/requests/ZDServiceRoster.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

// Set only by createSharedInstance and cleared only by destroySharedInstance. It is a raw pointer:
// the reference that comes with new is given up by the release() call there.
ZuraDuzav* gInstance = nullptr;

// Lets foundation code call upward without depending on the facade. It keeps no state of its own,
// so one object can serve across several start-ups and shutdowns.
class FacadeFoundationHooks final : public ZDCoreHooks {
 public:
  void setDefaultAddOnSettings(ZDSettings& settings) override {
    ZuraDuzav::setDefaultAddOnSettings(settings);
  }
  std::string sessionId() override { return ZuraDuzav::sessionId(); }
  unsigned versionNumber() override { return ZuraDuzav::versionNumber(); }
  bool isHttpPipeEnabled() override { return ZDPresenceService::isHttpPipeEnabled(); }
  // Without a presence service (shut down since the question was asked) the connection simply starts.
  void wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request,
                         ns::Object& delegateObject, ns::URLConnectionDelegate& delegate) override {
    if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) {
      presence->wrapUrlConnection(connection, request, delegateObject, delegate);
    } else {
      connection.start();
    }
  }
  void completeRequest(const ns::Object& request) override {
    ZDRequestHandlesForModule::completeRequest(request);
  }
};

// A value of another type, such as a number, counts as absent, so the caller's fallback applies to
// it too.
std::optional<std::string> settingString(const ns::Dictionary& settings, const char* key) {
  const ns::Value value = settings.objectForKey(key);
  return value.string() != nullptr ? std::optional(*value.string()) : std::nullopt;
}

bool settingFlag(const ns::Dictionary& settings, const char* key) {
  return settings.objectForKey(key).boolValue();
}

// The services that suites on the partial start-up create themselves, around their own database and
// login state.
bool isStartedBySuites(const ZDServiceRosterEntry& service) {
  // Built once, on the first call. Holding string_view makes the lookup compare the characters of
  // className, not the address of its text.
  static const std::set<std::string_view> kStartedBySuites = {"ZDOfflineService",   "ZDBootstrapService",
                                                              "ZDHighScoreService", "ZDLeaderboardService",
                                                              "ZDUserService",      "ZDCloudStorageService"};
  return kStartedBySuites.contains(service.className);
}

}  // namespace

// Defined here because the class's header only forward-declares held types such as ZDProvider and
// ZDPoller, while this source includes their headers.
ZuraDuzav::~ZuraDuzav() = default;

ZuraDuzav* ZuraDuzav::sharedInstance() { return gInstance; }

bool ZuraDuzav::createSharedInstance() {
  // The assertion yields its condition, so a second start-up returns false here and leaves the
  // running instance untouched.
  if (!ZD_ASSERT(gInstance == nullptr,
                 "Attempting to initialize ZuraDuzav a second time. This is not allowed.")) {
    return false;
  }
  gInstance = new ZuraDuzav();
  return true;
}

bool ZuraDuzav::destroySharedInstance() {
  if (!ZD_ASSERT(gInstance != nullptr,
                 "Attempting to shutdown ZuraDuzav when it has not been initialized. This is not allowed.")) {
    return false;
  }
  // The local copy lets gInstance become null before the reference is released, so a static call
  // made while the object is being destroyed finds no instance and gives its fallback answer.
  ZuraDuzav* instance = gInstance;
  instance->mCachedLocalUser = nullptr;
  // Observation is stopped explicitly because clearing mProvider drops only this reference;
  // another holder could keep the provider alive and still observing.
  if (instance->mProvider) instance->mProvider->stopObservingReachability();
  instance->mProvider = nullptr;
  // The poller's timer would otherwise keep polling for an instance that is gone.
  if (instance->mPoller) instance->mPoller->stopPolling();
  instance->mPoller = nullptr;
  instance->mQueuedRootModal = nullptr;
  instance->mZDRootController = nullptr;
  instance->mDelegates = nullptr;
  instance->mPresentationWindow = nullptr;
  instance->mLocation = nullptr;
  releaseUserStatsDates();
  // The observer's delegate points at the instance, so it goes before the instance is released and
  // before ZDReachability is shut down.
  instance->mReachabilityObserver = nullptr;
  gInstance = nullptr;
  // Drops delayed calls still queued for the instance, which would otherwise run after shutdown.
  ns::RunLoop::main().cancelPerformRequests(instance);
  instance->release();
  // Both objects come from startFoundation, a later step than creating the instance, so each is
  // checked before it is shut down.
  if (ZDSettings::Instance() != nullptr) ZDSettings::Shutdown();
  if (ZDReachability::Instance() != nullptr) ZDReachability::Shutdown();
  return true;
}

// Needs the shared instance, which it dereferences unchecked. Both start-ups run it ahead of
// startFoundation, so the options here come from the game's dictionary and not from ZDSettings,
// whose debug overrides are applied later.
void ZuraDuzav::readStartUpSettings(const ns::Dictionary& settings, const std::string& displayName) {
  ZuraDuzav& instance = *gInstance;
  instance.mCachedLocalUser = nullptr;
  instance.mZDRootController = nullptr;
  instance.mDisplayName = displayName;
  instance.mIsDashboardDismissing = false;
  instance.mPushNotificationsEnabled =
      is3PointOhSystemVersion() && settingFlag(settings, ZuraDuzavSettingEnablePushNotifications);
  intiailizeUserStats();
  instance.mNotificationPosition =
      static_cast<unsigned>(settings.objectForKey(ZuraDuzavSettingNotificationPosition).intValue());
  instance.mDisableUGC = settingFlag(settings, ZuraDuzavSettingDisableUserGeneratedContent);
  instance.mAllowErrorScreens = true;
  applyCloudStorageSettings(settings);
  instance.mIsUsingGameCenter =
      is4Point1SystemVersion() && settingFlag(settings, ZuraDuzavSettingGameCenterEnabled);
  // Tests for null rather than zero, so only a missing entry gets the default: no entry gives 1
  // (portrait), while an entry of 3 is passed on as 3.
  const ns::Value orientation = settings.objectForKey(ZuraDuzavSettingDashboardOrientation);
  setDashboardOrientation(orientation.isNull() ? 1 : orientation.intValue());
  // With the display name "Space Racer" and no short name given, both names are "Space Racer".
  instance.mShortDisplayName =
      settingString(settings, ZuraDuzavSettingShortDisplayName).value_or(displayName);
  instance.mSessionId = ns::UUID().UUIDString();
  instance.mSessionStartDate = ns::Date::now();
  reserveMemory();
}

void ZuraDuzav::applyCloudStorageSettings(const ns::Dictionary& settings) {
  const bool disableCompression = settingFlag(settings, ZuraDuzavSettingDisableCloudStorageCompression);
  const bool verboseCompression = settingFlag(settings, ZuraDuzavSettingOutputCloudStorageCompressionRatio);
  // These switches only turn things on: a flag that is off leaves the service as it was. The
  // ZDCompressableData setters below take the flag either way and also run when there is no cloud
  // storage service.
  if (ZDCloudStorageService* cloudStorage = ZDCloudStorageService::sharedInstance()) {
    if (disableCompression) cloudStorage->disableCompression();
    if (verboseCompression) cloudStorage->enableVeboseCompression();
    if (settingFlag(settings, ZuraDuzavSettingCloudStorageLegacyHeaderlessCompression)) {
      cloudStorage->useLegacyHeaderlessCompression();
    }
  }
  ZDCompressableData::setDisableCompression(disableCompression);
  ZDCompressableData::setVerbose(verboseCompression);
}

// Hooks are installed before the settings are created, so that new settings can be handed to the
// add-ons for their defaults. The key is stored in the instance but the secret is only returned,
// so callers must build the provider from mProductKey and the result, not from their own
// arguments.
std::string ZuraDuzav::startFoundation(const std::string& productKey, const std::string& secret) {
  registerFoundationHooks();
  ZDSettings::Initialize();
  std::string key = productKey;
  std::string productSecret = secret;
  ZDSettings* clientSettings = ZDSettings::Instance();
  // Each override works alone. Given key "A" and secret "B", an override of the key to "C" leaves
  // mProductKey at "C" and returns "B".
  const ns::Value overrideKey = clientSettings->getSetting("debug-override-key");
  if (overrideKey.string() != nullptr) key = *overrideKey.string();
  const ns::Value overrideSecret = clientSettings->getSetting("debug-override-secret");
  if (overrideSecret.string() != nullptr) productSecret = *overrideSecret.string();
  gInstance->mProductKey = key;
  ZDReachability::Initialize();
  return productSecret;
}

void ZuraDuzav::initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                         const std::string& displayName, const ns::Dictionary& settings,
                                         const ns::Ref<ZDDelegatesContainer>& delegates) {
  if (!createSharedInstance()) return;
  ZDImageCache::initializeCache();
  nameLoaderPages();
  // While the services start, provider() and poller() still return null and productKey() is empty,
  // because those members are filled further down. A service cannot pick them up in its
  // initializeService here.
  for (const ZDServiceRosterEntry& service : ZDServiceRoster::startOrder()) {
    ZDLogInfo("Starting %s", service.className);
    service.initializeService();
  }
  setDelegates(delegates ? delegates
                         : ZDDelegatesContainer::containerWithZuraDuzavDelegate(nullptr, nullptr, nullptr));
  readStartUpSettings(settings, displayName);
  intiailizeUserOptions();
  intiailizeSettings();
  const std::string productSecret = startFoundation(productKey, secret);
  gInstance->mPresentationWindow =
      settings.objectForKey(ZuraDuzavSettingPresentationWindow).objectAs<ui::Window>();
  // Must follow startFoundation, which makes "server-url" available, and precede the reading of
  // lastLoggedInUserId below, so that the first login uses the account belonging to the current
  // server.
  keepAccountWithItsServer();
  gInstance->mProvider = ZDProvider::providerWithProductKey(gInstance->mProductKey, productSecret);
  gInstance->mPoller = ns::make<ZDPoller>(gInstance->mProvider, "users/@me/activities.xml");
  // The service pointers are used unchecked here, so the loop above must have started both
  // services.
  ZDHighScoreService::sharedInstance()->registerPolledResources(*gInstance->mPoller);
  ZDChatMessageService::sharedInstance()->registerPolledResources(*gInstance->mPoller);
  setUnviewedChallengesCount(0);
  setPendingFriendsCount(0);
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(
      settingFlag(settings, ZuraDuzavSettingPromptToPostAchievementUnlock));
  if (ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed()) {
    hooks->setLoaderOverrides(settingString(settings, ZuraDuzavSettingOverrideClassNamePrefixString),
                              settingString(settings, ZuraDuzavSettingOverrideSuffixString));
  }
  // A non-empty initial user wins over the last one: "42" in the settings and "7" stored logs in
  // "42"; without the setting it is "7". With neither, the login gets an empty id.
  const std::string initialUserId = settingString(settings, ZuraDuzavSettingInitialUserId).value_or("");
  const std::string firstUserId = !initialUserId.empty() ? initialUserId : lastLoggedInUserId();
  if (doneWithGetTheMost()) startLocationManagerIfAllowed();
  // Add-ons are initialised before the login begins, so they are ready when they are told that the
  // user logged in, and after the provider and poller exist.
  initializeAddOns(settings);
  doBootstrap(false, firstUserId, ZDDelegate(), ZDDelegate());
  logVersionBanner();
  // Created after the login has begun. A reachability report that arrives meanwhile starts no
  // second one, since doBootstrap refuses while a login is in flight.
  gInstance->mReachabilityObserver = ZDPointer<ZDReachabilityObserver>(
      new ZDReachabilityObserver(ZDDelegate(gInstance, &ZuraDuzav::_gameServerReachabilityChanged)));
}

// Unlike the full form, this one creates the provider before the services start, so a service can
// already get provider() in its initializeService; the poller still comes after them.
void ZuraDuzav::initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                         const std::string& displayName, const ns::Dictionary& settings) {
  if (!createSharedInstance()) return;
  ZDImageCache::initializeCache();
  nameLoaderPages();
  readStartUpSettings(settings, displayName);
  gInstance->mPresentationWindow =
      settings.objectForKey(ZuraDuzavSettingPresentationWindow).objectAs<ui::Window>();
  const std::string productSecret = startFoundation(productKey, secret);
  keepAccountWithItsServer();
  gInstance->mProvider = ZDProvider::providerWithProductKey(gInstance->mProductKey, productSecret);
  intiailizeUserOptions();
  intiailizeSettings();
  for (const ZDServiceRosterEntry& service : ZDServiceRoster::startOrder()) {
    if (!isStartedBySuites(service)) service.initializeService();
  }
  // Created stopped: its timer starts when something sets its frequency.
  gInstance->mPoller = ns::make<ZDPoller>(gInstance->mProvider, "users/@me/activities.xml");
  // Only the chat service registers: the high-score service is one of those the loop skipped, so
  // there may be no instance of it to call.
  ZDChatMessageService::sharedInstance()->registerPolledResources(*gInstance->mPoller);
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(
      settingFlag(settings, ZuraDuzavSettingPromptToPostAchievementUnlock));
  logVersionBanner();
}

void ZuraDuzav::nameLoaderPages() {
  if (ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed()) {
    hooks->setLoaderNames(ZDUserInterfaceHooks::kClassNamePrefix, ZDUserInterfaceHooks::kAssetFileSuffix);
  }
}

// Reads ZDSettings::Instance() unchecked, so it has to run after startFoundation. The server
// address goes through loggableURL instead of being logged as stored.
void ZuraDuzav::logVersionBanner() {
  ZDLogInfo("Using ZuraDuzav version %u (%s). %s", versionNumber(), releaseVersionString().c_str(),
            ns::loggableURL(ZDSettings::Instance()->getSetting("server-url").stringValue()).c_str());
}

// Requests are destroyed while the services are still running, and the instance goes last because
// the steps between may still consult it. Without an instance those steps run all the same, and
// the assertion in destroySharedInstance reports the misuse at the end.
void ZuraDuzav::shutdown() {
  if (gInstance != nullptr) {
    gInstance->mProductKey.clear();
    if (gInstance->mProvider) gInstance->mProvider->destroyAllPendingRequests();
    if (gInstance->mIsUsingGameCenter) releaseGameCenter();
  }
  // Has to come before destroySharedInstance, whose releaseUserStatsDates forgets when the session
  // started; its length could not be added after that.
  sessionClosed();
  shutdownAddOns();
  for (const ZDServiceRosterEntry& service : ZDServiceRoster::shutdownOrder()) {
    // Skips services that are not running, as can happen after the partial start-up.
    if (service.sharedInstance() == nullptr) continue;
    ZDLogInfo("Stopping %s", service.className);
    service.shutdownService();
  }
  ZDImageCache::shutdownCache();
  destroySharedInstance();
}

// Between createSharedInstance and readStartUpSettings the answer is an empty string, not "0",
// because the instance exists but has no identifier yet.
std::string ZuraDuzav::sessionId() { return gInstance != nullptr ? gInstance->mSessionId : "0"; }

ns::Date ZuraDuzav::sessionStartDate() {
  return gInstance != nullptr ? gInstance->mSessionStartDate : ns::Date::now();
}

std::string ZuraDuzav::applicationDisplayName() {
  return gInstance != nullptr ? gInstance->mDisplayName : "";
}

std::string ZuraDuzav::applicationShortDisplayName() {
  return gInstance != nullptr ? gInstance->mShortDisplayName : "";
}

std::string ZuraDuzav::productKey() { return gInstance != nullptr ? gInstance->mProductKey : ""; }

// The pointer is borrowed: the instance holds the reference and drops it in destroySharedInstance,
// so do not store it beyond that.
ZDProvider* ZuraDuzav::provider() { return gInstance != nullptr ? gInstance->mProvider.get() : nullptr; }
ZDPoller* ZuraDuzav::poller() { return gInstance != nullptr ? gInstance->mPoller.get() : nullptr; }

// Needs the instance, which holds the handle. Opening again replaces the handle without closing
// the previous connection, so pair each call with teardownOfflineDatabase.
void ZuraDuzav::setupOfflineDatabase() {
  if (gInstance == nullptr) return;
  gInstance->mOfflineDatabaseHandle = ZDOfflineDatabaseFile::open(ZDOfflineDatabaseFile::inDocuments());
}

// Call it before destroySharedInstance, since it does nothing once the instance is gone.
// Statements must be finalised first, because sqlite3_close refuses a connection that still has
// some. A null handle is a harmless no-op for SQLite.
void ZuraDuzav::teardownOfflineDatabase() {
  if (gInstance == nullptr) return;
  sqlite3_close(gInstance->mOfflineDatabaseHandle);
  gInstance->mOfflineDatabaseHandle = nullptr;
}

sqlite3* ZuraDuzav::getOfflineDatabaseHandle() {
  return gInstance != nullptr ? gInstance->mOfflineDatabaseHandle : nullptr;
}

void ZuraDuzav::registerFoundationHooks() {
  // Lives until the process ends, so the installed pointer stays valid after shutdown, when the
  // hooks return the facade's fallback answers.
  static FacadeFoundationHooks hooks;
  ZDCoreHooks::install(&hooks);
}

bool ZuraDuzav::isTargetAndSystemVersionThreeOh() { return is3PointOhSystemVersion(); }

// Only the right edge counts: bounds of 768 by 1024 from the origin give 768 and true, 320 by 480
// gives 320 and false.
bool ZuraDuzav::isLargeScreen() {
  ui::Rect bounds = ui::Screen::mainScreen().bounds();
  return bounds.origin.x + bounds.size.width >= 768.0;
}
