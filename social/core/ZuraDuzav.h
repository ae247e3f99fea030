// ZuraDuzav: the facade of the social-gaming client, through which the game and the client's own
// layers reach its shared state. Nearly all of it is class-level (static) calls that consult the
// single shared instance and fall back to fixed answers when there is none.
//
// This holds the facade's identity (version number, session identifier), its add-on registry, and
// the installation of its answers to the foundation's upward calls (ZDCoreHooks). Main thread.
#pragma once

#include <string>

#include "core/ZDAddOn.h"
#include "foundation/common/ZDCallbackable.h"
#include "ns/Data.h"
#include "ns/Dictionary.h"
#include "ns/Object.h"
#include "ns/Ref.h"
#include "ns/Value.h"

class ZDDelegatesContainer;
class ZDSettings;
class ZDSocialNotification;

// Keys of the settings dictionary given at start-up.
extern const char* const ZuraDuzavSettingDashboardOrientation;
extern const char* const ZuraDuzavSettingShortDisplayName;
extern const char* const ZuraDuzavSettingEnablePushNotifications;
extern const char* const ZuraDuzavSettingPromptToPostAchievementUnlock;
extern const char* const ZuraDuzavSettingNotificationPosition;
extern const char* const ZuraDuzavSettingGameCenterEnabled;
// Posted (with no object) on the default centre when the Game Center player is authenticated.
extern const char* const ZDNSNotificationGameCenterPlayerAuthenticated;

class ZuraDuzav : public ns::Object, public ZDCallbackable {
 public:
  // The client's version, sent with requests as "info_client_zuraduzav_version".
  static constexpr unsigned kVersionNumber = 11022010;

  // The shared instance, or null before start-up and after shutdown.
  static ZuraDuzav* sharedInstance();
  static unsigned versionNumber() { return kVersionNumber; }
  // The identifier of this application session held by the shared instance; "0" without one.
  static std::string sessionId();

  // Appends an add-on (not owned; it must live as long as the client) to the registry.
  static void registerAddOn(ZDAddOn& addOn);
  // Hands new settings to every registered add-on, in registration order, to add its defaults.
  static void setDefaultAddOnSettings(ZDSettings& settings);

  // Installs the facade's implementation of the foundation's upward calls; start-up calls it before
  // it creates the settings. Calling it again changes nothing.
  static void registerFoundationHooks();

  // Whether the system is 3.0 or later (is3PointOhSystemVersion).
  static bool isTargetAndSystemVersionThreeOh();
  // Whether the main screen is tablet-sized: its bounds reach x = 768 points.
  static bool isLargeScreen();

  // The calls the game makes. Until start-up, login and the dashboard are built, the client is an
  // offline one: it starts no session, is never approved or online, and opens no page.
  static void initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                       const std::string& displayName, const ns::Dictionary& settings,
                                       const ns::Ref<ZDDelegatesContainer>& delegates);
  static void applicationWillEnterForeground();
  static void applicationDidEnterBackground();
  static void applicationDidBecomeActive();
  static void applicationWillResignActive();
  static void respondToApplicationLaunchOptions(const ns::Dictionary& options);
  static void applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo);
  static void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token);
  static void applicationDidFailToRegisterForRemoteNotifications();
  static void launchDashboard();
  static void launchDashboardWithAchievementsPage();
  static void launchDashboardWithChallengesPage();
  // Closes the dashboard; nothing when none is shown.
  static void dismissDashboard();
  static bool isOnline();
  static bool hasUserApprovedRivez();
  // The local user's id as text; "" before any login.
  static std::string lastLoggedInUserId();
  static void launchRequestUserPermissionForSocialNotification(
      const ns::Ref<ZDSocialNotification>& notification, const ns::Array& credentials);

  // Callbacks aimed at the facade are always delivered.
  bool canReceiveCallbacksNow() override { return true; }

 private:
  ~ZuraDuzav() override = default;

  std::string mSessionId;
};
