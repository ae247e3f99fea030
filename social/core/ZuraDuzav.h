// ZuraDuzav: the facade of the social-gaming client, through which the game and the client's own
// layers reach its shared state. Nearly all of it is class-level (static) calls that consult the
// single shared instance and fall back to fixed answers when there is none.
//
// This holds the facade's identity (version, session), the shared instance with its provider and
// offline database, its add-on registry, the installation of its answers to the foundation's upward
// calls (ZDCoreHooks), the approval and online queries, and the dashboard queries and error screens
// the request road needs. The sources are split by concern: ZuraDuzav.cpp (identity, start-up and
// shutdown), ZuraDuzav_session.cpp (approval, online state, login flows), ZuraDuzav_dashboard.cpp
// (dashboard queries, presentation, error screens), ZuraDuzav_images.cpp (image downloads),
// ZuraDuzav_userOptions.cpp (stored options, the local user and game profile) and
// ZuraDuzav_notifications.cpp (the notifications the option setters post).
//
//   uninitialised --initializeWithProductKey--> initialised --shutdown--> uninitialised
//
// Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ZDAddOn.h"
#include "core/ZDHttpService.h"
#include "core/ZDHttpServiceObserver.h"
#include "foundation/common/ZDDelegate.h"
#include "foundation/common/ZDPointer.h"
#include "foundation/common/ZDCallbackable.h"
#include "gk/Score.h"
#include "ns/Data.h"
#include "ns/Date.h"
#include "ns/Dictionary.h"
#include "ns/Error.h"
#include "ns/Object.h"
#include "ns/Ref.h"
#include "ns/Value.h"
#include "plat/Location.h"
#include "services/ZDRequestHandle.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

class ZDActionRequest;
class ZDGameProfilePageInfo;
class ZDUser;
class ZDDelegatesContainer;
class ZDProvider;
class ZDRootControllerBase;
class ZDSettings;
class ZDSocialNotification;
class ZDPaginatedSeries;
class ZuraDuzavGameCenter;
struct sqlite3;

// Keys of the settings dictionary given at start-up.
extern const char* const ZuraDuzavSettingDashboardOrientation;
extern const char* const ZuraDuzavSettingShortDisplayName;
extern const char* const ZuraDuzavSettingEnablePushNotifications;
extern const char* const ZuraDuzavSettingPromptToPostAchievementUnlock;
extern const char* const ZuraDuzavSettingNotificationPosition;
extern const char* const ZuraDuzavSettingGameCenterEnabled;
// Posted (with no object) on the default centre when the Game Center player is authenticated.
extern const char* const ZDNSNotificationGameCenterPlayerAuthenticated;
// Posted (with no object) when the Game Center friends request answered.
extern const char* const ZDNSNotificationGameCenterFriendsLoaded;
// Posted (with no object, { "scope": time scope }) when one scope's Game Center scores answered.
extern const char* const ZDNSNotificationGameCenterScoresLoaded;

class ZuraDuzav : public ns::Object, public ZDCallbackable {
 public:
  // The client's version, sent with requests as "info_client_zuraduzav_version".
  static constexpr unsigned kVersionNumber = 11022010;
  // The stored approval decision: absent undecided, "YES" approved, "NO" denied.
  static constexpr const char* kApprovalKey = "ZuraDuzavUserOptionUserRivezApproval";

  // --- Identity, start-up and shutdown (ZuraDuzav.cpp) ---

  // Creates the shared instance, the settings (with the debug overrides of key and secret), the
  // provider and the session. Call it once: a second call is an assertion failure.
  static void initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                       const std::string& displayName, const ns::Dictionary& settings);
  // Undoes start-up: cancels pending requests, destroys the instance, the settings and the image
  // cache. Without start-up it is an assertion failure.
  static void shutdown();

  // The shared instance, or null before start-up and after shutdown.
  static ZuraDuzav* sharedInstance();
  static unsigned versionNumber() { return kVersionNumber; }
  static std::string releaseVersionString() { return "2.7.5"; }
  // The identifier of this application session held by the shared instance; "0" without one.
  static std::string sessionId();
  // When start-up ran; now without an instance.
  static ns::Date sessionStartDate();
  static std::string applicationDisplayName();
  static std::string applicationShortDisplayName();
  // The product key in use (after a debug override); "" without an instance.
  static std::string productKey();
  // The shared request provider, or null.
  static ZDProvider* provider();

  // Opens "rivez_offline" in the documents directory; a failed open leaves no handle.
  static void setupOfflineDatabase();
  static void teardownOfflineDatabase();
  // The offline database connection, or null.
  static sqlite3* getOfflineDatabaseHandle();
  // Empty: nothing is reserved.
  static void reserveMemory() {}
  static void releaseReservedMemory() {}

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

  // --- Approval, online state, login flows (ZuraDuzav_session.cpp) ---

  // The stored decision is "YES".
  static bool hasUserApprovedRivez();
  // Whether the game server's host can be reached.
  static bool isGameServerReachable();
  // The last bootstrap succeeded and the game server is reachable; false without an instance.
  static bool isOnline();
  static bool isSuccessfullyBootstrapped();
  // Records the outcome of the last bootstrap (the login flow's success and logout set it).
  static void setSuccessfullyBootstrapped(bool bootstrapped);
  static bool hasBootstrapCompleted();
  // The first step of a bootstrap's success: the instance counts as bootstrapped (and, while the
  // server is reachable, online). The later steps come with the bootstrap reply's handling.
  static void succeededBootstrapping();
  // Forgets that a bootstrap completed.
  static void invalidateBootstrap();
  // A held request that needs a login. No login flow exists yet: it shows the login notice where
  // one applies and abandons the request, which then ends through its failure path.
  static void launchLoginFlowForRequest(ns::Ref<ZDActionRequest> request);
  static void launchLoginFlowAndShowDashboard(bool showDashboard, ns::Ref<ZDActionRequest> request);
  // The reply names the extended credentials it needs; the matching page gets the held request and
  // is shown as an overlay.
  static void launchGetExtendedCredentialsFlowForRequest(ns::Ref<ZDActionRequest> request, const ns::Data& reply,
                                                         ns::Ref<ns::Object> noticeUserData);

  // The device's last known position; none until the location tracker exists.
  static std::optional<plat::Location> getUserLocation();

  // --- Game Center bridge (ZuraDuzav_gameCenter.cpp, merged pages in ZuraDuzav_gameCenterScores.cpp) ---
  // With Game Center off nothing here talks to Game Center. Answers come on the main run loop.

  // Called with the error of one Game Center report, or none.
  using GameCenterReportHandler = std::function<void(const std::optional<ns::Error>& error)>;
  // Called with a player's alias (none when unknown) and the lookup's error.
  using GameCenterNameHandler =
      std::function<void(const std::optional<std::string>& alias, const std::optional<ns::Error>& error)>;

  // Whether start-up turned Game Center on ("ZuraDuzavSettingGameCenterEnabled", system 4.1 on).
  static bool isUsingGameCenter();
  // On: creates the Game Center object (which starts authentication) when there is none. Off: the
  // login check at once.
  static void initializeGameCenter();
  static void releaseGameCenter();
  static void requestGameCenterAuthentication();
  static bool isGameCenterInitialised();
  // The Game Center object, or null.
  static ZuraDuzavGameCenter* gameCenter();
  // Game Center is on and its local player is signed in.
  static bool isLoggedIntoGameCenter();
  // The Game Center category of a client leaderboard id, or the identifier of a client achievement
  // id; none without the Game Center object, the mapping file or an entry.
  static std::optional<std::string> getGameCenterLeaderboardCategory(const std::string& leaderboardId);
  static std::optional<std::string> getGameCenterAchievementId(const std::string& achievementId);
  // Reports the score under the category; the handler runs once with the answer. Returns the date
  // the Game Center score was made (sent to the server as its Game Center timestamp).
  static ns::Date submitScoreToGameCenter(long long score, const std::string& category,
                                          GameCenterReportHandler handler);
  static void submitAchievementToGameCenter(const std::string& identifier, double percentComplete,
                                            GameCenterReportHandler handler);
  // Loads the client board's Game Center scores for every time scope.
  static void loadGameCenterScores(const std::string& leaderboardId);
  // False only while the board's scores for the scope are loading.
  static bool isGameCenterScoreLoadedForLeaderboardId(const std::string& leaderboardId, int timeScope);
  // The scores last loaded for the scope; empty when none.
  static std::vector<gk::Score> getGameCenterScores(int timeScope);
  // The friends' identifiers; none until loaded.
  static std::optional<std::vector<std::string>> getGameCenterFriends();
  static void loadGameCenterPlayerName(const std::string& playerId, GameCenterNameHandler handler);
  // The client's sectioned globals and friends pages with the scope's Game Center scores merged in,
  // sections cut to 25 scores.
  static ns::Ref<ZDPaginatedSeries> combinedGameCenterForLeaderboardId(const std::string& leaderboardId,
                                                                       int timeScope,
                                                                       const ZDPaginatedSeries& globals,
                                                                       const ZDPaginatedSeries& friends);
  // The scope's Game Center scores merged with a client page (or none) into one ranked list.
  static ns::Ref<ZDPaginatedSeries> _combineGameCenterScope(int timeScope, const ZDPaginatedSeries* page);

  // Login steps the Game Center bridge calls; the client session gives them their work.
  static void loginShowNotifications();
  static void loginGameCenterCheck();

  // --- Dashboard queries, presentation and error screens (ZuraDuzav_dashboard.cpp) ---

  static bool isShowingFullScreen();
  // Showing full screen with the tabbed dashboard as content.
  static bool isDashboardHubOpen();
  static ZDRootControllerBase* getRootController();
  // The navigation controller pages are pushed on, or null.
  static ui::NavigationController* getActiveNavigationController();
  static ui::Rect getDashboardBounds();
  static bool isInLandscapeMode();
  static bool isInLandscapeModeOniPad();
  // 1 (portrait) without an instance.
  static int getDashboardOrientation();
  static void setDashboardOrientation(int orientation);
  bool dashboardVisible() const { return mDashboardVisible; }

  // Shows the modal as the dashboard's content, creating the dashboard (page "Root"), or queues it
  // while the dashboard shows or is being dismissed.
  static void presentRootControllerWithModal(ns::Ref<ui::ViewController> modal);
  // Shows the overlay as the dashboard's content, or queues it like a modal. The dimming of an
  // opaque overlay belongs to the drawn dashboard, which this least form does not have.
  static void presentModalOverlay(ns::Ref<ui::ViewController> overlay);
  static void dismissRootController();
  static void destroyDashboard();
  // The root controller's transitions end here.
  static void animationDidStop(bool finished);

  static void displayErrorMessage(const std::string& message);
  static void displayErrorMessageAndOfflineButton(const std::string& message);
  static void displayServerMaintenanceNotice(const ns::Data& html);
  static void displayUpgradeRequiredErrorMessage(const ns::Data& reply);
  // Pushes the error page 0.1 s later unless error screens are off, the navigation controller already
  // shows one, or one is pending.
  static void displayErrorMessage(ns::Ref<ui::ViewController> page, ui::NavigationController* navController);
  static bool isShowingErrorScreenInNavController(const ui::NavigationController& navController);
  static bool areErrorScreensAllowed();
  static void allowErrorScreens(bool allow);

  // --- Image downloads for pages (ZuraDuzav_images.cpp) ---

  // An image from the cache (written to cachedImage; the result is then null), or the handle of its
  // download, whose end calls one of the delegates.
  static ns::Ref<ZDRequestHandle> getImageFromUrl(const std::string& url, ns::Ref<ui::Image>& cachedImage,
                                                  ZDPointer<ZDHttpService>& httpService,
                                                  ZDPointer<ZDHttpServiceObserver>& httpObserver,
                                                  const ZDDelegate& onDownloadSuccess,
                                                  const ZDDelegate& onDownloadFailure);
  // Replaces the holder's service with a new one (an empty base for "http..." and "www..." URLs,
  // else "server-url") and the observer holder's observer, then starts a GET of the URL.
  static ns::Ref<ZDRequestHandle> downloadImageFromUrl(const std::string& url, ZDPointer<ZDHttpService>& httpService,
                                                       ZDPointer<ZDHttpServiceObserver>& httpObserver,
                                                       const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Cancels every request of the held service and empties the holder.
  static void destroyHttpService(ZDPointer<ZDHttpService>& httpService);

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
  static void launchRequestUserPermissionForSocialNotification(
      const ns::Ref<ZDSocialNotification>& notification, const ns::Array& credentials);

  // --- Stored user options and settings (ZuraDuzav_userOptions.cpp) ---
  // Kept in the standard user defaults under the keys of ZuraDuzavUserOptionKeys.h. Absent keys read
  // as the registered default, else nil, false or 0. Main thread.

  // Register the defaults: polling 30 s and 3 s in chat, prompt login and chat enabled YES, the
  // invalid user and the default game profile (the latter two need the instance).
  static void intiailizeUserOptions();
  static void intiailizeSettings();

  // Seconds between polls, normally and while in chat.
  static int getPollingFrequencyDefault();
  static void storePollingFrequencyDefault(int seconds);
  static int getPollingFrequencyInChat();
  static void storePollingFrequencyInChat(int seconds);
  static bool shouldAutomaticallyPromptLogin();
  static void setDontAutomaticallyPromptLogin();
  static bool loggedInUserHasChatEnabled();
  static void setLoggedInUserHasChatEnabled(bool enabled);

  // The stored local user (cached by the instance); null without an instance or a readable archive.
  static ns::Ref<ZDUser> localUser();
  // Stores the user's archive, replaces the cache and posts ZDNSNotificationUserChanged (previous to
  // new).
  static void setLocalUser(const ns::Ref<ZDUser>& user);
  // Marks that the user has set a name, then stores the local user under the new name.
  static void loggedInUserChangedNameTo(const std::string& name);
  // The running game's stored profile page; null when none is readable.
  static ns::Ref<ZDGameProfilePageInfo> localGameProfileInfo();
  // Stores the page's archive, then makes its id the client application id.
  static void setLocalGameProfileInfo(const ns::Ref<ZDGameProfilePageInfo>& info);

  // The local user's id, name, picture URL and picture kind; "" or false without a local user.
  static std::string lastLoggedInUserId();
  static std::string lastLoggedInUserName();
  static std::optional<std::string> lastLoggedInUserProfilePictureUrl();
  static bool lastLoggedInUserUsesFacebookProfilePicture();
  // Features of the running game, from its profile page.
  static bool appHasAchievements();
  static bool appHasChallenges();
  static bool appHasLeaderboards();
  static bool appHasFeaturedApplication();

  // The approval decision: "YES", "NO" or undecided (absent).
  static bool hasUserSetRivezAccess();
  static void setUserApprovedRivez();
  static void setUserDeniedRivez();
  // Forgets the decision, stores the invalid user and destroys the provider's credentials.
  static void _resetHasUserSetRivezAccess();
  static bool shouldWarnOnIncompleteDelegates() { return false; }
  static void setShouldWarnOnIncompleteDelegates(bool warn);

  static bool lastLoggedInUserHasSetName();
  static void setLoggedInUserHasSetName(bool hasSetName);
  static bool lastLoggedInUserHadFriendsOnBootup();
  static void setLoggedInUserHadFriendsOnBootup(bool hadFriends);
  static bool loggedInUserSharesOnlineStatus();
  static void setLoggedInUserSharesOnlineStatus(bool shares);
  static bool loggedInUserHasNonDeviceCredential();
  static void setLoggedInUserHasNonDeviceCredential(bool has);
  static bool loggedInUserHasHttpBasicCredential();
  static void setLoggedInUserHasHttpBasicCredential(bool has);
  static bool loggedInUserHasFbconnectCredential();
  static void setLoggedInUserHasFbconnectCredential(bool has);
  static bool loggedInUserHasTwitterCredential();
  static void setLoggedInUserHasTwitterCredential(bool has);
  static bool loggedInUserIsNewUser();
  static void setLoggedInUserIsNewUser(bool isNew);

  static std::optional<std::string> clientApplicationId();
  static void setClientApplicationId(const std::optional<std::string>& id);
  static std::optional<std::string> initialDashboardScreen();
  static void setInitialDashboardScreen(const std::optional<std::string>& screen);
  static std::optional<std::string> initialDashboardModalContentURL();
  static void setInitialDashboardModalContentURL(const std::optional<std::string>& url);
  static std::optional<std::string> clientApplicationIconUrl();
  static void setClientApplicationIconUrl(const std::optional<std::string>& url);
  static std::optional<std::string> suggestionsForumId();
  static void setSuggestionsForumId(const std::optional<std::string>& forumId);

  // Counters. Each setter stores, then posts: the IM, post and invite setters the inbox total and
  // then their own count; the three-at-once setter the total, then IM, post and invite.
  static int unviewedChallengesCount();
  // Also sets the application badge.
  static void setUnviewedChallengesCount(int count);
  static int pendingFriendsCount();
  static void setPendingFriendsCount(int count);
  static int unreadIMCount();
  static void setUnreadIMCount(int count);
  static int unreadPostCount();
  static void setUnreadPostCount(int count);
  static int unreadInviteCount();
  static void setUnreadInviteCount(int count);
  static void setUnreadIMCount(int imCount, int postCount, int inviteCount);
  // IMs + posts + invites.
  static int unreadInboxTotal();
  // Sets the application icon badge to the unviewed challenges.
  static void updateApplicationBadge();

  static bool userHasRememberedChoiceForNotifications();
  static void setUserHasRememberedChoiceForNotifications(bool remembered);
  static bool userAllowsNotifications();
  static void setUserAllowsNotifications(bool allows);
  static int userDistanceUnit();
  // Stores and writes the defaults at once.
  static void setUserDistanceUnit(int unit);
  // The last announcement date seen by the last logged-in user; when none is stored, the distant
  // past, which is then stored.
  static ns::Date lastAnnouncementDateForLocalUser();
  // Stores the date only when it is later than the stored one.
  static void setLastAnnouncementDateForLocalUser(const ns::Date& date);
  // The year-1 date the platform calls the distant past.
  static ns::Date distantPast() { return ns::Date(-62135769600.0); }
  static bool doneWithGetTheMost();
  static void setDoneWithGetTheMost(bool done);
  // Whether the game switched the platform off.
  static bool isDisabled();
  static void setDisabled(bool disabled);
  static bool isSynchedWithGameCenterAchievements();
  static void setSynchWithGameCenterAchievements(bool synched);
  static bool isSynchedWithGameCenterLeaderboards();
  static void setSynchWithGameCenterLeaderboards(bool synched);

  // YES without an instance; else user content is on (not disabled by the game) and chat enabled.
  static bool allowUserGeneratedContent();
  // Where notices appear; 1 without an instance.
  static unsigned notificationPosition();
  // Notices come from the top (position 0 or 2); NO without an instance.
  static bool invertNotifications();

  // --- Notifications of the option setters (ZuraDuzav_notifications.cpp) ---
  static void postUnreadInboxCountChangedTo(unsigned count);
  static void postUnreadIMCountChangedTo(unsigned count);
  static void postUnreadPostCountChangedTo(unsigned count);
  static void postUnreadInviteCountChangedTo(unsigned count);
  static void postUnreadAnnouncementCountChangedTo(unsigned count);
  static void postPendingFriendsCountChangedTo(unsigned count);
  static void postUnviewedChallengeCountChangedTo(unsigned count);
  static void postAddFriend(const ns::Ref<ZDUser>& user);
  static void postRemoveFriend(const ns::Ref<ZDUser>& user);
  static void postUserChangedNotificationFromUser(const ns::Ref<ZDUser>& previous, const ns::Ref<ZDUser>& current);
  static void postFriendPresenceChanged(const ns::Ref<ZDUser>& user, const ns::Value& presence);
  static void postDashboardOrientationChangedTo(int newOrientation, int oldOrientation);

  // Callbacks aimed at the facade are always delivered.
  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZuraDuzav() = default;
  ~ZuraDuzav() override;

  static bool createSharedInstance();
  static bool destroySharedInstance();
  static bool tryCreateDashboardWithModal(const ns::Ref<ui::ViewController>& modal);
  static void dashboardDidAppear();
  static void dashboardDidDisappear();
  static void showErrorPage(ns::Ref<ui::ViewController> page);

  std::string mProductKey;
  ns::Ref<ZDRootControllerBase> mZDRootController;
  bool mIsDashboardDismissing = false;
  ns::Ref<ui::ViewController> mQueuedRootModal;
  bool mIsQueuedModalAnOverlay = false;
  bool mIsShowingOverlayModal = false;
  std::string mDisplayName;
  std::string mShortDisplayName;
  ns::Ref<ZDProvider> mProvider;
  int mDashboardOrientation = 1;
  sqlite3* mOfflineDatabaseHandle = nullptr;
  bool mIsErrorPending = false;
  bool mSuccessfullyBootstrapped = false;
  bool mAllowErrorScreens = true;
  std::string mSessionId;
  ns::Date mSessionStartDate;
  bool mDashboardVisible = false;
  ns::Ref<ZDUser> mCachedLocalUser;
  bool mDisableUGC = false;
  unsigned mNotificationPosition = 0;
  bool mIsUsingGameCenter = false;
};
