// ZuraDuzav: the facade of the social-gaming client, through which the game and the client's own
// layers reach its shared state. Nearly all of it is class-level (static) calls that consult the
// single shared instance and fall back to fixed answers when there is none.
//
// This holds the facade's identity (version, session), the shared instance with its provider and
// offline database, its add-on registry, the installation of its answers to the foundation's upward
// calls (ZDCoreHooks), the approval and online queries, and the dashboard queries and error screens
// the request road needs. The sources are split by concern: ZuraDuzav.cpp (identity, start-up and
// shutdown), ZuraDuzav_addOns.cpp (the add-on registry and its fan-outs), ZuraDuzav_delegates.cpp
// (the game's delegates), ZuraDuzav_session.cpp (approval, online state, login flows),
// ZuraDuzav_bootstrap.cpp (the login, its notices, logout), ZuraDuzav_lifecycle.cpp (the
// application's hooks, location, polling), ZuraDuzav_userStats.cpp (usage statistics),
// ZuraDuzav_dashboard.cpp (dashboard queries, presentation, error screens),
// ZuraDuzav_dashboardLaunch.cpp (launching the hub), ZuraDuzav_orientation.cpp (orientation and
// appearance), ZuraDuzav_images.cpp (image downloads), ZuraDuzav_userOptions.cpp (stored options,
// the local user and game profile) and ZuraDuzav_notifications.cpp (the notifications the option
// setters post).
//
//   uninitialised --initializeWithProductKey--> initialised --shutdown--> uninitialised
//
// Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gk/Score.h"
#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/input/Location.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Geometry.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZDAddOn.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDActionRequest;
class ZDChallengeDelegate;
class ZDGameProfilePageInfo;
class ZDISerializer;
class ZDLocation;
class ZDNotificationDelegate;
class ZuraDuzavDelegate;
class ZDUser;
class ZDXmlDocument;
class ZDDelegatesContainer;
class ZDPoller;
class ZDProvider;
class ZDResourceClass;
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
extern const char* const ZuraDuzavSettingInitialUserId;
extern const char* const ZuraDuzavSettingOverrideSuffixString;
extern const char* const ZuraDuzavSettingOverrideClassNamePrefixString;
extern const char* const ZuraDuzavSettingDisableCloudStorageCompression;
extern const char* const ZuraDuzavSettingOutputCloudStorageCompressionRatio;
// Its key string is "ZuraDuzavSettingCloudStorageHeaderlessCompression".
extern const char* const ZuraDuzavSettingCloudStorageLegacyHeaderlessCompression;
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

  // Start-up, as the game calls it once: the shared instance, the image cache and page loader, the
  // 28 services (the offline service first, which opens the offline database), the settings
  // dictionary's options, user statistics, options and settings, the foundation's settings (with
  // the debug overrides of key and secret), reachability, the provider, the poller, the add-ons,
  // the first login (or the approval page while the player has not decided), the version banner
  // and the reachability observer that logs in when the server becomes reachable. Null delegates
  // stand for an empty container. A second call is an assertion failure.
  static void initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                       const std::string& displayName, const ns::Dictionary& settings,
                                       const ns::Ref<ZDDelegatesContainer>& delegates);
  // The suites' partial start-up: the same instance, page loader, settings, foundation and provider, and the
  // services but for the offline, bootstrap, high-score, leaderboard, user and cloud storage ones,
  // which those suites start themselves; no login, add-ons or reachability observer.
  static void initializeWithProductKey(const std::string& productKey, const std::string& secret,
                                       const std::string& displayName, const ns::Dictionary& settings);
  // Undoes start-up: pending requests cancelled, Game Center released, the session's statistics
  // closed, the add-ons and then the running services shut down (presence last), the image cache
  // and the instance with the settings and reachability destroyed. Without start-up it is an
  // assertion failure.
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
  // The poller of the player's activity feed ("users/@me/activities.xml"), or null.
  static ZDPoller* poller();

  // Opens "rivez_offline" in the documents directory; a failed open leaves no handle.
  static void setupOfflineDatabase();
  static void teardownOfflineDatabase();
  // The offline database connection, or null.
  static sqlite3* getOfflineDatabaseHandle();
  // Empty: nothing is reserved.
  static void reserveMemory() {}
  static void releaseReservedMemory() {}

  // --- Add-ons (ZuraDuzav_addOns.cpp); each fan-out visits them in registration order ---

  // Appends an add-on (not owned; it must live as long as the client) to the registry.
  static void registerAddOn(ZDAddOn& addOn);
  // Takes the add-on out of the registry (nothing when it is not in it), before it goes.
  static void unregisterAddOn(ZDAddOn& addOn);
  // Hands new settings to every registered add-on, in registration order, to add its defaults.
  static void setDefaultAddOnSettings(ZDSettings& settings);
  static void initializeAddOns(const ns::Dictionary& settings);
  static void shutdownAddOns();
  static void notifyAddOnsUserLoggedIn();
  static void notifyAddOnsUserLoggedOut();
  static void loadAddOnSettings(ZDSettings& settings, const ns::Dictionary& reader);
  // True once an add-on handled the notification; later ones are not asked. False without add-ons.
  static bool allowAddOnsToRespondToPushNotification(const ns::Dictionary& notification,
                                                     bool duringApplicationLaunch);

  // --- The game's delegates (ZuraDuzav_delegates.cpp) ---

  // Keeps the game's delegates (start-up's step); null forgets them.
  static void setDelegates(ns::Ref<ZDDelegatesContainer> delegates);
  // The dashboard's launch delegate while one is set, else the main delegate; null when none.
  static ZuraDuzavDelegate* getDelegate();
  static ZDChallengeDelegate* getChallengeDelegate();
  static ZDNotificationDelegate* getNotificationDelegate();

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
  // Whether "server-url" names a server: a missing host or a placeholder one (".example") means no
  // server is configured, so nothing is ever looked up or sent and the player is not asked to
  // approve the service.
  static bool isServerConfigured();
  // What the player is told where the service is needed but no server is configured.
  static constexpr const char* kNoServerConfiguredText =
      "No ZuraDuzav server is configured, so nothing is looked up or sent. Start the game with "
      "--server-url to use ZuraDuzav.";
  // The last bootstrap succeeded and the game server is reachable; false without an instance.
  static bool isOnline();
  static bool isSuccessfullyBootstrapped();
  // Records the outcome of the last bootstrap (the login flow's success and logout set it).
  static void setSuccessfullyBootstrapped(bool bootstrapped);
  static bool hasBootstrapCompleted();
  // Forgets that a bootstrap completed and deletes the "_of_session" cookies.
  static void invalidateBootstrap();
  // A held request that needs a login: the login notice where one applies, then the request is
  // abandoned and ends through its failure path.
  static void launchLoginFlowForRequest(ns::Ref<ZDActionRequest> request);
  static void launchLoginFlowToDashboard();
  static void launchLoginFlowThenDismiss();
  static void launchLoginFlowAndShowDashboard(bool showDashboard, ns::Ref<ZDActionRequest> request);
  // The reply (the document read from it) names the extended credentials it needs; the matching
  // page gets the held request and is shown as an overlay. A reply naming neither presents nothing.
  static void launchGetExtendedCredentialsFlowForRequest(ns::Ref<ZDActionRequest> request,
                                                         const ZDXmlDocument& reply,
                                                         ns::Ref<ns::Object> noticeUserData);
  // Opens the permission page for the notification with one icon per credential's network.
  static void launchRequestUserPermissionForSocialNotification(
      const ns::Ref<ZDSocialNotification>& notification, const ns::Array& credentials);

  // Approval. The approval page, unless an intro flow is on screen, the player approved (the
  // approved callback runs at once), or the game shows its own screen.
  static void presentUserRivezApprovalModal(const ZDDelegate& approved, const ZDDelegate& denied);
  // The player's answer: YES stores "YES" and opens the login page; NO starts Game Center, stores
  // "NO" and runs the callback.
  static void userDidApproveRivez(bool approved);
  static void userDidApproveRivez(bool approved, const ZDDelegate& accountSetupComplete);
  // Opens the login page ("DoBootstrap") with the callback, marking the intro modal up.
  static void presentConfirmAccountModal(const ZDDelegate& complete, bool useModalInDashboard);

  // Online mode: posts "ZDNSNotificationUserOnline" and switches the hub's tabs; offline mode (only
  // from online mode) posts "ZDNSNotificationUserOffline", zeroes the counts, clears announcements
  // and shows the hub's profile tab.
  static void switchToOnlineDashboard();
  static void switchToOfflineDashboard();

  // --- The login (ZuraDuzav_bootstrap.cpp) ---

  // Starts a login unless one is in flight (then the callbacks are dropped, never called). Without
  // approval: Game Center when denied or when no server is configured, the approval page when
  // undecided.
  static void doBootstrap(bool forceCreateAccount, const std::optional<std::string>& userId,
                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static void doBootstrap(bool forceCreateAccount, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static void doBootstrap(const ZDDelegate& onFailure);
  // Adds callbacks to the next bootstrap's outcome without starting one: each runs once when a
  // bootstrap succeeds (with no argument) or fails (with the failed loader, or none when no request
  // was made).
  static void addBootstrapDelegates(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static void loginWithUserId(const std::optional<std::string>& userId, const ZDDelegate& onSuccess,
                              const ZDDelegate& onFailure);
  // A login with the push token, straight to the provider: no in-flight check, no callbacks.
  static void doBootstrapWithDeviceToken(const ns::Data& deviceToken, bool forceCreateAccount);
  // The login's outcome (the provider's delegates; the failure's argument is the failed loader).
  void _succeededBootstrapping(const ns::Value&, const ns::Value&);
  void _failedBootstrapping(const ns::Value& request, const ns::Value&);
  // Whether a login is on its way.
  static bool isBootstrapInFlight();
  // A first run's page looks the device's accounts up, the login's first step: while it does, a
  // login is under way as much as while the login itself is (isLoginUnderWay).
  static void setAccountSearchUnderWay(bool underWay);
  // Whether a login, or the account search before a first run's login, is on its way: a request
  // that needs the login then waits for nothing and tells nothing, for the login tells how it went.
  static bool isLoginUnderWay();
  // The player left the login page while its login was on its way: the login still ends and is
  // kept, but opens no page over the game the player went back to, and a notice tells its failure.
  static void loginLeftByPlayer();
  // The page that has just started the login on its way tells its failure itself (and logs it): the
  // failure shows no notice, unless the player leaves the page first. Lasts for that login only.
  static void loginFailureToldByPage();
  // Why the last login failed; None once one succeeds (and without an instance).
  static ZDLoginFailure lastLoginFailure();
  // The notice's words for the last login's failure (ZDLoginFailureNoticeText); "Unable to login"
  // when none is known.
  static std::string lastLoginFailureNotice();
  // A page told the player why the login cannot be made (a failed search or login, a server out of
  // reach): that is the last login's failure, told this run, so no later notice repeats it.
  static void loginFailureToldOnPage(ZDLoginFailure cause, const ns::Value& failure);
  // Tells a returning player why a login failed: keeps it as the last login's failure, logs it in
  // the notice's words and shows the notice, each cause once a run (a certificate's notice 3 s later,
  // as loginWasAborted shows it). A cause a page told counts as told.
  static void tellLoginFailure(ZDLoginFailure cause, const ns::Value& failure);
  // Marks the cause as told this run; false when it was told before.
  static bool markLoginFailureTold(ZDLoginFailure cause);
  // The game's logged-in callback, held back while the intro modal is up.
  void _invokeLoggedInDelegate();
  // After a failed login: the certificate notice 3 s later on a certificate problem, then the
  // offline notice unless Game Center takes over.
  static void loginWasAborted(bool certificateProblem);
  // The certificate notice for the last login's cause, unless that cause was told this run.
  static void showSSLNotification();
  // Logs out: the invalid user, no credentials, approval "NO", offline mode, the game told.
  static void logoutUser();

  // --- Hooks the game forwards, location and polling (ZuraDuzav_lifecycle.cpp) ---

  // The server's reachability changed; a non-zero status logs in.
  static void gameServerReachabilityChanged(const ns::Value& status);
  // The "resource_id" of a challenge push ("notification_type" "challenge"), or none.
  static std::optional<std::string> getChallengeIdIfExist(const ns::Dictionary& notification);
  // Creates the location tracker when the player approved and location is not off (unit 1).
  static void startLocationManagerIfAllowed();
  // Replaces the kept tracker (null drops it).
  static void setUserLocation(ns::Ref<ZDLocation> location);
  // The tracker's last fix; none without an instance, a tracker or a fix.
  static std::optional<plat::Location> getUserLocation();
  static void stopPolling();
  static void forceImmediatePoll();
  static void setPollingFrequency(double seconds);
  static void setPollingToDefaultFrequency();
  static void clearPollingCacheForClassType(const ZDResourceClass& resourceClass);

  // --- Usage statistics (ZuraDuzav_userStats.cpp); counts kept in user defaults ---

  static int numberOfGameSessions();
  static void setNumberOfGameSessions(int count);
  static int numberOfOnlineGameSessions();
  static void setNumberOfOnlineGameSessions(int count);
  static int totalGameSessionsDuration();
  static void setTotalGameSessionsDuration(int seconds);
  static int numberOfDashboardLaunches();
  static void setNumberOfDashboardLaunches(int count);
  static int totalDashboardDuration();
  static void setTotalDashboardDuration(int seconds);
  static void incrementNumberOfGameSessions();
  static void incrementNumberOfOnlineGameSessions();
  static void incrementNumberOfDashboardLaunches();
  static void incrementTotalGameSessionsDurationBy(int seconds);
  static void incrementTotalDashboardDurationBy(int seconds);
  // Start-up: the game session starts now; the dashboard is not open.
  static void intiailizeUserStats();
  // The dashboard appeared (counted) and disappeared (its whole seconds added once).
  static void dashboardLaunched();
  static void dashboardClosed();
  // Shutdown: the game session's whole seconds are added and the defaults written.
  static void sessionClosed();
  // The instance's end: forgets when the session and the dashboard started.
  static void releaseUserStatsDates();
  // Writes the five counts as "[user_stats]..." parameters.
  static void getUserStatsParams(ZDISerializer& parameters);

  // --- Game Center bridge (ZuraDuzav_gameCenter.cpp, merged pages in ZuraDuzav_gameCenterScores.cpp) ---
  // With Game Center off nothing here talks to Game Center. Answers come on the main run loop.

  // Called with the error of one Game Center report, or none.
  using GameCenterReportHandler = std::function<void(const std::optional<ns::Error>& error)>;
  // Called with a player's alias (none when unknown) and the lookup's error.
  using GameCenterNameHandler =
      std::function<void(const std::optional<std::string>& alias, const std::optional<ns::Error>& error)>;

  // Whether start-up turned Game Center on ("ZuraDuzavSettingGameCenterEnabled", system 4.1 on).
  static bool isUsingGameCenter();
  // On: creates the Game Center object (which starts authentication) when there is none, else runs
  // its login steps again (notices, the login check). Off: the login check at once.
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

  // Login steps the Game Center bridge calls: the one welcome notice; and the session counts, the
  // notices, the pending offline data and the announcements.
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
  static void presentModalOverlay(ns::Ref<ui::ViewController> overlay, bool opaque);
  static void dismissRootController();
  // While the dashboard shows: dismisses the root controller's modal, or else the dashboard. Ends an
  // intro modal, releasing a held-back logged-in callback.
  static void dismissRootControllerOrItsModal();
  static void destroyDashboard();
  // The root controller's transitions end here.
  static void animationDidStop(bool finished);
  // The hub's tabs that are not selected go back to their roots and reload; framed ones refresh.
  static void reloadInactiveTabBars();
  // The view (or null) the dashboard content is drawn in.
  static ui::View* getTopLevelView();
  // The window the dashboard goes in: the start-up settings' presentation window, else the
  // application's key window, else its first; null (and an assertion) when it has none.
  static ui::Window* getTopApplicationWindow();

  // Launching the hub (ZuraDuzav_dashboardLaunch.cpp). The pages are page names, view controllers
  // (ns::Value objects), and leaderboard ids after a "Leaderboard" page.
  static void launchDashboardWithDelegate(ZuraDuzavDelegate* delegate);
  static void launchDashboardWithDelegate(ZuraDuzavDelegate* delegate,
                                          const std::optional<std::string>& tabName);
  static void launchDashboardWithDelegate(ZuraDuzavDelegate* delegate,
                                          const std::optional<std::string>& tabName,
                                          const std::vector<ns::Value>& pages);
  static void launchDashboardWithFindFriendsPage();
  static void launchDashboardWithHighscorePage(const std::string& leaderboardId);
  static void launchDashboardWithListLeaderboardsPage();
  static void launchDashboardWithWhosPlayingPage();
  static void launchDashboardWithForumsPage();
  static void launchDashboardWithSwitchUserPage();
  static void launchDashboardWithIMToUser(ns::Ref<ZDUser> user, const std::string& initialText);
  static void launchDashboardWithSpecificInvite(const std::string& inviteIdentifier);
  static void launchDashboardWithInvitePage();
  static void launchDashboardWithiPurchasePage(const std::string& applicationId);
  static void launchDashboardWithListGlobalChatRoomsPage();
  static void presentRootControllerWithTabbedDashboard(const std::optional<std::string>& tabName,
                                                       const std::vector<ns::Value>& pages);
  // After the approval: the hub when online, else no dashboard.
  void _presentRootControllerWithTabbedDashboard(const ns::Value&, const ns::Value&);

  // Orientation and appearance (ZuraDuzav_orientation.cpp).
  static void transformView(ui::View& view, int orientation);
  static void transformViewToDashboardOrientation(ui::View& view);
  // NO while the dashboard shows full screen on a small screen; else whether the orientation is one
  // of the first count entries.
  static bool shouldAutorotateToInterfaceOrientation(int orientation, const std::vector<int>& supported,
                                                     size_t count);
  void _rotateDashboardFromOrientation(int from, int to);
  static void dashboardWillAppear();
  static void dashboardWillDisappear();

  static void displayErrorMessage(const std::string& message);
  static void displayErrorMessageAndOfflineButton(const std::string& message);
  // Each takes the document read from the reply.
  static void displayServerMaintenanceNotice(const ZDXmlDocument& html);
  static void displayUpgradeRequiredErrorMessage(const ZDXmlDocument& reply);
  // Pushes the error page 0.1 s later unless error screens are off, the navigation controller already
  // shows one, or one is pending.
  static void displayErrorMessage(ns::Ref<ui::ViewController> page, ui::NavigationController* navController);
  // Whether the stack's top page is an error page, or one is on its way to the stack.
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
  static ns::Ref<ZDRequestHandle> downloadImageFromUrl(const std::string& url,
                                                       ZDPointer<ZDHttpService>& httpService,
                                                       ZDPointer<ZDHttpServiceObserver>& httpObserver,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure);
  // Cancels every request of the held service and empties the holder.
  static void destroyHttpService(ZDPointer<ZDHttpService>& httpService);

  // The application's life cycle (ZuraDuzav_lifecycle.cpp): resign saves the poller's frequency and
  // stops it, active restores it (0 without a resign stops it); background disconnects presence and
  // stops location, foreground reconnects, logs in when needed and restarts location.
  static void applicationWillEnterForeground();
  static void applicationDidEnterBackground();
  static void applicationDidBecomeActive();
  static void applicationWillResignActive();
  // Whether the launch came from a push the client handled.
  static bool respondToApplicationLaunchOptions(const ns::Dictionary& options);
  // Whether the client handled the push: a challenge counts one more unviewed challenge.
  static bool applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo);
  static void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token);
  static void applicationDidFailToRegisterForRemoteNotifications();
  static void launchDashboard();
  static void launchDashboardWithAchievementsPage();
  static void launchDashboardWithChallengesPage();
  // Closes the dashboard; nothing when none is shown.
  static void dismissDashboard();

  // --- Stored user options and settings (ZuraDuzav_userOptions.cpp) ---
  // Kept in the standard user defaults under the keys of ZuraDuzavUserOptionKeys.h. Absent keys read
  // as the registered default, else nil, false or 0. Main thread.

  // Register the defaults: polling 30 s and 3 s in chat, prompt login and chat enabled YES, the
  // invalid user and the default game profile (the latter two need the instance).
  static void intiailizeUserOptions();
  static void intiailizeSettings();
  // The stored account belongs to the server that issued it (ZDServerAccounts): when "server-url"
  // names another server than the one the stored account came from, that account (local user and
  // consent) is put aside under its server and the new server's own (none on its first run: it is
  // asked about) takes its place. The account stays as it is while no server is configured. Then the
  // offline records that name no server of their own, found at this start, take the servers they may
  // be of (ZDOfflineService::claimRecordsOfNoServer).
  static void keepAccountWithItsServer();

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
  // new). Another user than before (a sign-in or sign-out by this build) is the owner's account from
  // then (ZDServerAccounts::noteSignedInUser); the same user updated (its points, name or picture)
  // proves nothing of it.
  static void setLocalUser(const ns::Ref<ZDUser>& user);
  // A login's answer named the local user: it is the owner's account, proven (its records that name
  // no server of their own may be claimed for the owner's server).
  static void noteLocalUserAnsweredByLogin();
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
  static void postUserChangedNotificationFromUser(const ns::Ref<ZDUser>& previous,
                                                  const ns::Ref<ZDUser>& current);
  static void postFriendPresenceChanged(const ns::Ref<ZDUser>& user, const ns::Value& presence);
  static void postDashboardOrientationChangedTo(int newOrientation, int oldOrientation);

  // Callbacks aimed at the facade are always delivered.
  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZuraDuzav() = default;
  ~ZuraDuzav() override;

  // Keeps why the last login failed, and its notice's words.
  void recordLoginFailure(ZDLoginFailure cause, const ns::Value& failure);
  // A busy server asked to be asked again later (ZDLoginRetryDelay): the same login is made again
  // then, unless one succeeded or is on its way by that time.
  void retryLoginLater(const ns::Value& failure);

  static bool createSharedInstance();
  static bool destroySharedInstance();
  // Start-up's steps shared by both forms: the settings dictionary's options and the session; the
  // cloud storage and compressed data options; the foundation's settings and reachability, which
  // returns the product secret after any debug override.
  static void readStartUpSettings(const ns::Dictionary& settings, const std::string& displayName);
  static void applyCloudStorageSettings(const ns::Dictionary& settings);
  static std::string startFoundation(const std::string& productKey, const std::string& secret);
  // Gives the page loader the client's class prefix and interface-file suffix.
  static void nameLoaderPages();
  static void logVersionBanner();
  // The reachability observer's delegate: passes the status to gameServerReachabilityChanged.
  void _gameServerReachabilityChanged(const ns::Value& status, const ns::Value&);
  static bool tryCreateDashboardWithModal(const ns::Ref<ui::ViewController>& modal);
  static void dashboardDidAppear();
  static void dashboardDidDisappear();
  static void showErrorPage(ns::Ref<ui::ViewController> page);
  // Wraps the page in a hidden-bar navigation controller inside an intro container (null without
  // the pages' hooks).
  static ns::Ref<ui::ViewController> wrapInIntroNavigation(ns::Ref<ui::ViewController> page,
                                                           bool hideBackground, bool fullscreen);
  // Runs one outcome's callbacks (the failure's with `failedRequest`) and forgets both kinds.
  void invokeAndClearBootstrapDelegates(bool succeeded, const ns::Value& failedRequest = ns::Value());

  // _zuraDuzavFlags.
  enum Flag : unsigned {
    kIntroModalUp = 1,
    kLoggedInDelegatePending = 2,
    kOnlineMode = 4,
    kBootstrapInFlight = 8
  };
  bool hasFlag(Flag flag) const { return (mZuraDuzavFlags & flag) != 0; }
  void setFlag(Flag flag, bool on) {
    mZuraDuzavFlags = on ? (mZuraDuzavFlags | flag) : (mZuraDuzavFlags & ~flag);
  }

  std::string mProductKey;
  ns::Ref<ZDRootControllerBase> mZDRootController;
  ns::Ref<ui::Window> mPresentationWindow;
  bool mIsDashboardDismissing = false;
  ns::Ref<ui::ViewController> mQueuedRootModal;
  bool mIsQueuedModalAnOverlay = false;
  bool mIsShowingOverlayModal = false;
  std::string mDisplayName;
  std::string mShortDisplayName;
  ns::Ref<ZDProvider> mProvider;
  ns::Ref<ZDPoller> mPoller;
  // The poller's interval when the application resigned active (0: it never did).
  double mPollingFrequencyBeforeResigningActive = 0;
  unsigned mZuraDuzavFlags = 0;
  bool mForceCreateAccountOnBootstrap = false;
  // The user the login on its way was asked for (none: the server's choice).
  std::optional<std::string> mLoginUserId;
  std::vector<ZDDelegate> mBootstrapSuccessDelegates;
  std::vector<ZDDelegate> mBootstrapFailureDelegates;
  bool mPushNotificationsEnabled = false;
  ns::Ref<ZDLocation> mLocation;
  bool appNeedsGetLocationOnForeground = false;
  ns::Ref<ZDDelegatesContainer> mDelegates;
  // The launching delegate while the dashboard is up; not retained.
  ZuraDuzavDelegate* mLaunchDelegate = nullptr;
  int mPreviousOrientation = 1;
  bool mPreviousStatusBarHidden = false;
  // The intro container the approval screen made, until the root controller shows it.
  ns::Ref<ui::ViewController> mApprovalIntroController;
  int mDashboardOrientation = 1;
  sqlite3* mOfflineDatabaseHandle = nullptr;
  // The stack an error page is on its way to (compared only, never used): one at a time.
  const ui::NavigationController* mPendingErrorTarget = nullptr;
  bool mSuccessfullyBootstrapped = false;
  ZDLoginFailure mLastLoginFailure = ZDLoginFailure::None;
  std::string mLastLoginFailureNotice;  // its notice's words
  bool mLoginLeftByPlayer = false;
  bool mAccountSearchUnderWay = false;
  bool mLoginFailureToldByPage = false;
  // The login failures told this run, one bit per ZDLoginFailure.
  unsigned mToldLoginFailures = 0;
  bool mAllowErrorScreens = true;
  std::string mSessionId;
  ns::Date mSessionStartDate;
  bool mDashboardVisible = false;
  ns::Ref<ZDUser> mCachedLocalUser;
  bool mDisableUGC = false;
  unsigned mNotificationPosition = 0;
  bool mIsUsingGameCenter = false;
  // Reports reachability changes to _gameServerReachabilityChanged; owned.
  ZDPointer<ZDReachabilityObserver> mReachabilityObserver;
};
