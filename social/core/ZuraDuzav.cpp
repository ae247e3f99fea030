// The facade's identity, shared instance, start-up and shutdown, offline database and foundation
// hooks.
#include "core/ZuraDuzav.h"

#include <sqlite3.h>

#include <vector>

#include "core/ZDDelegatesContainer.h"
#include "core/ZDImageCache.h"
#include "core/ZDLocation.h"
#include "core/ZDPoller.h"
#include "core/ZDPresenceService.h"
#include "core/ZDProvider.h"
#include "core/ZDReachability.h"
#include "core/ZDRootControllerBase.h"
#include "core/ZDSystemVersion.h"
#include "core/ZuraDuzavUserOptionKeys.h"
#include "foundation/common/ZDAssert.h"
#include "foundation/common/ZDCoreHooks.h"
#include "foundation/common/ZDLog.h"
#include "foundation/common/ZDSettings.h"
#include "ns/RunLoop.h"
#include "ns/URLConnection.h"
#include "ns/UUID.h"
#include "plat/Paths.h"
#include "services/ZDAchievementService.h"
#include "services/ZDAnnouncementService.h"
#include "services/ZDApplicationDescriptionService.h"
#include "services/ZDChallengeDefinitionService.h"
#include "services/ZDChallengeService.h"
#include "services/ZDChatMessageService.h"
#include "services/ZDChatRoomDefinitionService.h"
#include "services/ZDChatRoomInstanceService.h"
#include "services/ZDClientApplicationService.h"
#include "services/ZDConversationService.h"
#include "services/ZDForumService.h"
#include "services/ZDFriendsService.h"
#include "services/ZDGameDiscoveryService.h"
#include "services/ZDInviteService.h"
#include "services/ZDProfileService.h"
#include "services/ZDPushNotificationService.h"
#include "services/ZDRequestHandlesForModule.h"
#include "services/ZDSocialNotificationService.h"
#include "services/ZDSubscriptionService.h"
#include "services/ZDTickerService.h"
#include "services/ZDUser.h"
#include "services/ZDUserSettingService.h"
#include "services/ZDUsersCredentialService.h"
#include "ui/Screen.h"

namespace {

// Brings the client up and down around one instance pointer, gInstance. Start-up creates the
// instance, fills it from the settings dictionary, then builds the settings, reachability,
// provider, services and poller in an order where later steps use earlier ones. Shutdown stops the
// services first and gives up the instance near the end. The static getters read gInstance on each
// call and return a fixed answer or the current time when it is null. A hooks object carries the
// foundation's upward calls back to the facade, the presence service and the request handles.
ZuraDuzav* gInstance = nullptr;

constexpr const char* kOfflineDatabaseName = "rivez_offline";

// Holds no state and finds its target anew on each call, so the same object serves across a
// shutdown and a later start-up.
class FacadeFoundationHooks final : public ZDCoreHooks {
 public:
  void setDefaultAddOnSettings(ZDSettings& settings) override {
    ZuraDuzav::setDefaultAddOnSettings(settings);
  }
  std::string sessionId() override { return ZuraDuzav::sessionId(); }
  unsigned versionNumber() override { return ZuraDuzav::versionNumber(); }
  bool isHttpPipeEnabled() override { return ZDPresenceService::isHttpPipeEnabled(); }
  // Without a presence service (shut down since the question was asked) the connection simply starts.
  void wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request, ns::Object& delegateObject,
                         ns::URLConnectionDelegate& delegate) override {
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

// An absent entry and one that is not a string both give "", so a caller that must tell absence
// apart has to test the entry itself.
std::string settingString(const ns::Dictionary& settings, const char* key) {
  const ns::Value value = settings.objectForKey(key);
  return value.string() != nullptr ? *value.string() : std::string();
}

}  // namespace

ZuraDuzav::~ZuraDuzav() = default;

ZuraDuzav* ZuraDuzav::sharedInstance() { return gInstance; }

bool ZuraDuzav::createSharedInstance() {
  if (!ZD_ASSERT(gInstance == nullptr, "Attempting to initialize ZuraDuzav a second time. This is not allowed.")) {
    return false;
  }
  // The reference that comes with new belongs to gInstance and is given back by the release() in
  // destroySharedInstance.
  gInstance = new ZuraDuzav();
  return true;
}

bool ZuraDuzav::destroySharedInstance() {
  if (!ZD_ASSERT(gInstance != nullptr,
                 "Attempting to shutdown ZuraDuzav when it has not been initialized. This is not allowed.")) {
    return false;
  }
  ZuraDuzav* instance = gInstance;
  // The references are dropped while gInstance is still set, so code that runs on their release
  // still finds an instance. The local pointer keeps the object reachable once the global is
  // cleared.
  instance->mProvider = nullptr;
  instance->mQueuedRootModal = nullptr;
  instance->mZDRootController = nullptr;
  instance->mCachedLocalUser = nullptr;
  gInstance = nullptr;
  // Delayed calls aimed at the instance are withdrawn before its reference is given up, so that
  // none is delivered to a facade that has been shut down.
  ns::RunLoop::main().cancelPerformRequests(instance);
  instance->release();
  if (ZDSettings::Instance() != nullptr) ZDSettings::Shutdown();
  if (ZDReachability::Instance() != nullptr) ZDReachability::Shutdown();
  return true;
}

void ZuraDuzav::initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                         const std::string& displayName, const ns::Dictionary& settings) {
  // A second start-up ends here, before any field is written, so the running instance keeps its
  // session, key and provider.
  if (!createSharedInstance()) return;
  ZDImageCache::initializeCache();
  gInstance->mCachedLocalUser = nullptr;
  gInstance->mZDRootController = nullptr;
  gInstance->mDisplayName = displayName;
  gInstance->mIsDashboardDismissing = false;
  gInstance->mNotificationPosition =
      static_cast<unsigned>(settings.objectForKey(ZuraDuzavSettingNotificationPosition).intValue());
  gInstance->mPresentationWindow = settings.objectForKey(ZuraDuzavSettingPresentationWindow).objectAs<ui::Window>();
  gInstance->mDisableUGC = settings.objectForKey(ZuraDuzavSettingDisableUserGeneratedContent).boolValue();
  gInstance->mAllowErrorScreens = true;
  // Both conditions must hold: on a system before 4.1 the game's setting has no effect.
  gInstance->mIsUsingGameCenter =
      is4Point1SystemVersion() && settings.objectForKey(ZuraDuzavSettingGameCenterEnabled).boolValue();
  const ns::Value orientation = settings.objectForKey("DashboardOrientation");
  // Absence is tested apart from the number, so a missing entry gives 1 while a given 0 is passed
  // on as 0.
  setDashboardOrientation(orientation.isNull() ? 1 : orientation.intValue());
  std::string shortName = settingString(settings, "ShortDisplayName");
  // Without an entry the full name doubles as the short one: a display name "Star Racer" gives the
  // short name "Star Racer".
  gInstance->mShortDisplayName = settings.objectForKey("ShortDisplayName").isNull() ? displayName : shortName;
  gInstance->mSessionId = ns::UUID().UUIDString();
  gInstance->mSessionStartDate = ns::Date::now();
  reserveMemory();

  // The hooks include setDefaultAddOnSettings, which takes a settings object, so they are
  // installed before the first one is created.
  registerFoundationHooks();
  ZDSettings::Initialize();
  std::string key = productKey;
  std::string productSecret = secret;
  ZDSettings* clientSettings = ZDSettings::Instance();
  const ns::Value overrideKey = clientSettings->getSetting("debug-override-key");
  // The two overrides are independent. With key "A", secret "B" and only debug-override-key set to
  // "X", the provider gets "X" with "B".
  if (overrideKey.string() != nullptr) key = *overrideKey.string();
  const ns::Value overrideSecret = clientSettings->getSetting("debug-override-secret");
  if (overrideSecret.string() != nullptr) productSecret = *overrideSecret.string();
  // Keeps the key after the override, so productKey() names the same key that the provider is
  // created with.
  gInstance->mProductKey = key;
  // The provider can observe reachability, which shutdown() ends explicitly, so the reachability
  // object is created first.
  ZDReachability::Initialize();
  gInstance->mProvider = ZDProvider::providerWithProductKey(key, productSecret);
  // The option defaults are registered ahead of the services, so an option read while a service
  // starts already has its default. This step also needs the instance, for the invalid user and
  // the default game profile.
  intiailizeUserOptions();
  intiailizeSettings();
  ZDForumService::initializeService();
  ZDPresenceService::initializeService();
  ZDConversationService::initializeService();
  ZDSubscriptionService::initializeService();
  ZDAnnouncementService::initializeService();
  ZDTickerService::initializeService();
  ZDPushNotificationService::initializeService();
  ZDUserSettingService::initializeService();
  // Created stopped: its timer starts when something sets its frequency.
  gInstance->mPoller = ns::make<ZDPoller>(gInstance->mProvider, "users/@me/activities.xml");
  ZDAchievementService::initializeService();
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(
      settings.objectForKey(ZuraDuzavSettingPromptToPostAchievementUnlock).boolValue());
  ZDChallengeService::initializeService();
  ZDChallengeDefinitionService::initializeService();
  ZDSocialNotificationService::initializeService();
  ZDUsersCredentialService::initializeService();
  ZDFriendsService::initializeService();
  ZDProfileService::initializeService();
  ZDClientApplicationService::initializeService();
  ZDApplicationDescriptionService::initializeService();
  ZDGameDiscoveryService::initializeService();
  ZDChatRoomDefinitionService::initializeService();
  ZDChatRoomInstanceService::initializeService();
  ZDChatMessageService::initializeService();
  // Needs both the poller made above and the chat message service initialised just before, so this
  // line cannot move ahead of either.
  ZDChatMessageService::sharedInstance()->registerPolledResources(*gInstance->mPoller);
  ZDInviteService::initializeService();

  ZDLog("Using ZuraDuzav version %u (%s). %s", versionNumber(), releaseVersionString().c_str(),
        clientSettings->getSetting("server-url").stringValue().c_str());
}

// The services stop while the provider, poller and instance still exist. The order is roughly
// start-up reversed: the invite service starts last and stops first, the forum service starts
// first and stops last. Without an instance the middle block is skipped and destroySharedInstance
// reports the missing start-up through its assertion.
void ZuraDuzav::shutdown() {
  ZDInviteService::shutdownService();
  ZDChatMessageService::shutdownService();
  ZDChatRoomInstanceService::shutdownService();
  ZDChatRoomDefinitionService::shutdownService();
  ZDGameDiscoveryService::shutdownService();
  ZDApplicationDescriptionService::shutdownService();
  ZDClientApplicationService::shutdownService();
  ZDProfileService::shutdownService();
  ZDFriendsService::shutdownService();
  ZDChallengeDefinitionService::shutdownService();
  ZDChallengeService::shutdownService();
  ZDUserSettingService::shutdownService();
  ZDPushNotificationService::shutdownService();
  ZDTickerService::shutdownService();
  ZDAnnouncementService::shutdownService();
  ZDSubscriptionService::shutdownService();
  ZDConversationService::shutdownService();
  ZDUsersCredentialService::shutdownService();
  ZDSocialNotificationService::shutdownService();
  ZDAchievementService::shutdownService();
  ZDPresenceService::shutdownService();
  ZDForumService::shutdownService();
  if (gInstance != nullptr) {
    // Polling is stopped explicitly, because dropping this reference would not end it if something
    // else still held the poller.
    if (gInstance->mPoller) gInstance->mPoller->stopPolling();
    gInstance->mPoller = nullptr;
    gInstance->mProductKey.clear();
    // Runs while the instance exists, since the flag that says whether Game Center was turned on
    // is one of its fields.
    if (gInstance->mIsUsingGameCenter) releaseGameCenter();
    if (gInstance->mProvider) {
      // Pending requests end and the observation stops before destroySharedInstance drops the
      // provider and shuts reachability down.
      gInstance->mProvider->destroyAllPendingRequests();
      gInstance->mProvider->stopObservingReachability();
    }
  }
  ZDImageCache::shutdownCache();
  destroySharedInstance();
}

std::string ZuraDuzav::sessionId() { return gInstance != nullptr ? gInstance->mSessionId : "0"; }

ns::Date ZuraDuzav::sessionStartDate() {
  // Without an instance each call returns a fresh current time, so a session length measured from
  // it comes out near zero.
  return gInstance != nullptr ? gInstance->mSessionStartDate : ns::Date::now();
}

std::string ZuraDuzav::applicationDisplayName() { return gInstance != nullptr ? gInstance->mDisplayName : ""; }

std::string ZuraDuzav::applicationShortDisplayName() {
  return gInstance != nullptr ? gInstance->mShortDisplayName : "";
}

std::string ZuraDuzav::productKey() { return gInstance != nullptr ? gInstance->mProductKey : ""; }

// The provider and the poller are returned as plain pointers whose references the instance holds.
// A caller that keeps one past shutdown() needs a reference of its own.
ZDProvider* ZuraDuzav::provider() { return gInstance != nullptr ? gInstance->mProvider.get() : nullptr; }
ZDPoller* ZuraDuzav::poller() { return gInstance != nullptr ? gInstance->mPoller.get() : nullptr; }

void ZuraDuzav::setupOfflineDatabase() {
  if (gInstance == nullptr) return;
  const std::string path = (plat::Paths::documentsDirectory() / kOfflineDatabaseName).string();
  sqlite3* handle = nullptr;
  // sqlite3_open creates the file when it does not exist, so a first run gets an empty database.
  // Failure is not returned to the caller: it shows only as a null getOfflineDatabaseHandle().
  if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
    // A failed open still allocates a connection, which only close gives back.
    sqlite3_close(handle);
    // The closed connection must not be stored, or later users and the teardown would work on a
    // freed handle.
    handle = nullptr;
  }
  gInstance->mOfflineDatabaseHandle = handle;
}

void ZuraDuzav::teardownOfflineDatabase() {
  if (gInstance == nullptr) return;
  // Closing a null handle does nothing in SQLite, so a teardown after a failed open or a second
  // teardown is harmless. Prepared statements must be finalised before this call, because
  // sqlite3_close refuses to close a connection that still has some.
  sqlite3_close(gInstance->mOfflineDatabaseHandle);
  gInstance->mOfflineDatabaseHandle = nullptr;
}

sqlite3* ZuraDuzav::getOfflineDatabaseHandle() {
  return gInstance != nullptr ? gInstance->mOfflineDatabaseHandle : nullptr;
}

void ZuraDuzav::registerFoundationHooks() {
  // Being a function static, the object is built on the first call and lives until the program
  // ends, so the installed pointer stays valid after shutdown().
  static FacadeFoundationHooks hooks;
  ZDCoreHooks::install(&hooks);
}

bool ZuraDuzav::isTargetAndSystemVersionThreeOh() { return is3PointOhSystemVersion(); }

bool ZuraDuzav::isLargeScreen() {
  ui::Rect bounds = ui::Screen::mainScreen().bounds();
  // Compares the right edge, with 768 itself counting as large: bounds starting at x = 0 with
  // width 768 or 1024 give true, width 320 or 480 false.
  return bounds.origin.x + bounds.size.width >= 768.0;
}
