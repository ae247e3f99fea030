// The facade's login: starting a bootstrap, its success and failure, the game's logged-in callback,
// the notices around a login, and logging out.
#include <string>
#include <utility>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/CountedWords.h"
#include "platform/ns/strings/Format.h"
#include "platform/ui/system/RemoteNotificationRegistration.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/offline/ZDOfflineService.h"

namespace {

// Set by every successful bootstrap, cleared when the bootstrap is invalidated.
bool s_BootstrapCompleted = false;

constexpr int kLoginNoticeCategory = 2;
constexpr int kLoginResultNoticeType = 4;
// tellLoginFailure and loginWasAborted both use this delay for certificate failures.
constexpr double kSSLNoticeDelay = 3.0;
constexpr int kAllRemoteNotificationTypes = 7;

// A login notice; success has no status.
void showLoginNotice(const std::string& text, std::optional<std::string> status,
                     std::optional<std::string> imageName = std::nullopt) {
  ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
  if (centre == nullptr) return;
  ns::Ref<ZDNotificationData> notice = ZDNotificationData::dataWithText(text, kLoginNoticeCategory, kLoginResultNoticeType);
  notice->setImageName(std::move(imageName));
  centre->showBackgroundNotice(notice, std::move(status));
}

bool isCertificateFailure(ZDLoginFailure cause) {
  return cause == ZDLoginFailure::UntrustedCertificate || cause == ZDLoginFailure::CertificateForOtherHost ||
         cause == ZDLoginFailure::CertificateDate;
}

// The notice for a login failure's cause, in its words, unless the cause was told this run.
void showLoginFailureNoticeOnce(ZDLoginFailure cause, const std::string& text) {
  // The mark is test and set in one call, so asking is also what uses up the cause's one notice.
  if (ZuraDuzav::markLoginFailureTold(cause)) showLoginNotice(text, ZDNoticeCentre::kStatusFailure);
}

// A login without an account's token makes an account: where its token could not be kept, the
// account would be lost to the device and the next start would make another.
bool wouldMakeAnAccountItCannotKeep(const ZDProvider& provider, bool forceCreateAccount) {
  // Forcing a new account needs room even when a token is already held. Without force, a held
  // token is enough and the room is not checked.
  return (forceCreateAccount || !provider.getAccessToken()) && !provider.hasRoomForAccessToken();
}

}  // namespace

bool ZuraDuzav::hasBootstrapCompleted() { return s_BootstrapCompleted; }

void ZuraDuzav::invalidateBootstrap() {
  // This flag belongs to the process, while mSuccessfullyBootstrapped belongs to the instance; a
  // logout resets both.
  s_BootstrapCompleted = false;
  ns::HTTPCookieStorage& storage = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
  for (const ns::HTTPCookie& cookie : storage.cookies()) {
    // Only the session cookie goes; cookies with other names stay.
    if (cookie.name == "_of_session") storage.deleteCookie(cookie);
  }
}

ZDLoginFailure ZuraDuzav::lastLoginFailure() {
  return sharedInstance() != nullptr ? sharedInstance()->mLastLoginFailure : ZDLoginFailure::None;
}

std::string ZuraDuzav::lastLoginFailureNotice() {
  ZuraDuzav* instance = sharedInstance();
  // Before any login has ended the stored text is empty, and the text for no failure stands in for
  // it.
  return instance != nullptr && !instance->mLastLoginFailureNotice.empty()
             ? instance->mLastLoginFailureNotice
             : ZDLoginFailureNoticeText(ZDLoginFailure::None);
}

void ZuraDuzav::recordLoginFailure(ZDLoginFailure cause, const ns::Value& failure) {
  // Cause and text are set together so that a later reader never gets the words of one failure
  // with the cause of another.
  mLastLoginFailure = cause;
  mLastLoginFailureNotice = ZDLoginFailureNoticeText(cause, failure);
}

void ZuraDuzav::loginFailureToldOnPage(ZDLoginFailure cause, const ns::Value& failure) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  instance->recordLoginFailure(cause, failure);
  // Marked without showing anything: the page has told the player, so a later notice for the same
  // cause is held back.
  markLoginFailureTold(cause);
}

bool ZuraDuzav::isBootstrapInFlight() {
  return sharedInstance() != nullptr && sharedInstance()->hasFlag(kBootstrapInFlight);
}

void ZuraDuzav::setAccountSearchUnderWay(bool underWay) {
  if (sharedInstance() != nullptr) sharedInstance()->mAccountSearchUnderWay = underWay;
}

bool ZuraDuzav::isLoginUnderWay() {
  // A search for the account counts as a login under way although kBootstrapInFlight is not set
  // for it.
  return isBootstrapInFlight() || (sharedInstance() != nullptr && sharedInstance()->mAccountSearchUnderWay);
}

void ZuraDuzav::loginLeftByPlayer() {
  // Noted only during a login. _succeededBootstrapping and _failedBootstrapping reset it, so it
  // does not carry over to the next one.
  if (isBootstrapInFlight()) sharedInstance()->mLoginLeftByPlayer = true;
}

void ZuraDuzav::loginFailureToldByPage() {
  if (isBootstrapInFlight()) sharedInstance()->mLoginFailureToldByPage = true;
}

bool ZuraDuzav::markLoginFailureTold(ZDLoginFailure cause) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return false;
  // One bit per cause: a cause with the value 3 uses the mask 8. The values must therefore stay
  // below the number of bits in an unsigned.
  const unsigned bit = 1u << static_cast<unsigned>(cause);
  // Read before the bit is set, so the first call for a cause returns true and later ones false.
  const bool told = (instance->mToldLoginFailures & bit) != 0;
  instance->mToldLoginFailures |= bit;
  return !told;
}

void ZuraDuzav::tellLoginFailure(ZDLoginFailure cause, const ns::Value& failure) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  instance->recordLoginFailure(cause, failure);
  // A copy, because the delayed notice below runs three seconds later, when another login may have
  // changed the member.
  const std::string text = instance->mLastLoginFailureNotice;
  // Logged every time, even when the notice is held back because the cause was told before.
  ZDLogLoginFailure(cause, failure, text);
  if (!isCertificateFailure(cause)) {
    showLoginFailureNoticeOnce(cause, text);
  } else {
    ns::RunLoop::main().performAfterDelay(
        kSSLNoticeDelay, [cause, text] { showLoginFailureNoticeOnce(cause, text); }, instance);
  }
}

void ZuraDuzav::doBootstrap(bool forceCreateAccount, const std::optional<std::string>& userId,
                            const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZuraDuzav* instance = sharedInstance();
  // A call during a login is dropped together with its delegates. To hear the outcome of the
  // running login, use addBootstrapDelegates.
  if (instance == nullptr || instance->hasFlag(kBootstrapInFlight)) return;
  // Only a player who has approved is logged in. One who has answered otherwise, or a client
  // without a server, goes on to Game Center; one who has not answered is asked.
  if (hasUserApprovedRivez()) {
    // Delegates, flag and login values are set before anything is started, because the failure
    // paths below invoke the handler directly and it reads and clears them.
    instance->mBootstrapSuccessDelegates.push_back(onSuccess);
    instance->mBootstrapFailureDelegates.push_back(onFailure);
    instance->setFlag(kBootstrapInFlight, true);
    instance->mForceCreateAccountOnBootstrap = forceCreateAccount;
    instance->mLoginUserId = userId;
    const ZDDelegate succeeded(instance, &ZuraDuzav::_succeededBootstrapping);
    const ZDDelegate failed(instance, &ZuraDuzav::_failedBootstrapping);
    if (instance->mProvider && wouldMakeAnAccountItCannotKeep(*instance->mProvider, forceCreateAccount)) {
      // Fails before the provider is asked, so no account is made that would be lost.
      failed.invoke(ZDNoRoomForAccountFailure());
    } else if (instance->mProvider) {
      instance->mProvider->loginAndBootstrapWithDeviceToken(std::nullopt, forceCreateAccount, userId, succeeded, failed);
    } else {
      // Without a provider the failure handler runs with no request to take a cause from.
      failed.invoke();
    }
  } else if (hasUserSetRivezAccess() || !isServerConfigured()) {
    // Without a server there is nothing to approve: the player is not asked and plays on.
    initializeGameCenter();
  } else {
    presentUserRivezApprovalModal(ZDDelegate(), ZDDelegate());
  }
}

void ZuraDuzav::doBootstrap(bool forceCreateAccount, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  doBootstrap(forceCreateAccount, std::nullopt, onSuccess, onFailure);
}

void ZuraDuzav::doBootstrap(const ZDDelegate& onFailure) { doBootstrap(false, std::nullopt, ZDDelegate(), onFailure); }

void ZuraDuzav::addBootstrapDelegates(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  // Joins the delegates already waiting; they are called once, when the next login outcome is
  // reported.
  instance->mBootstrapSuccessDelegates.push_back(onSuccess);
  instance->mBootstrapFailureDelegates.push_back(onFailure);
}

void ZuraDuzav::loginWithUserId(const std::optional<std::string>& userId, const ZDDelegate& onSuccess,
                                const ZDDelegate& onFailure) {
  doBootstrap(false, userId, onSuccess, onFailure);
}

void ZuraDuzav::doBootstrapWithDeviceToken(const ns::Data& deviceToken, bool forceCreateAccount) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr || !instance->mProvider) return;
  const ZDDelegate failed(instance, &ZuraDuzav::_failedBootstrapping);
  if (wouldMakeAnAccountItCannotKeep(*instance->mProvider, forceCreateAccount)) {
    // Takes the same failure path as in doBootstrap, before any request is made.
    failed.invoke(ZDNoRoomForAccountFailure());
    return;
  }
  instance->mProvider->loginAndBootstrapWithDeviceToken(
      deviceToken, forceCreateAccount, std::nullopt,
      ZDDelegate(instance, &ZuraDuzav::_succeededBootstrapping), failed);
}

void ZuraDuzav::invokeAndClearBootstrapDelegates(bool succeeded, const ns::Value& failedRequest) {
  // The callbacks may start another login, which appends to fresh vectors.
  std::vector<ZDDelegate> callbacks = std::move(succeeded ? mBootstrapSuccessDelegates : mBootstrapFailureDelegates);
  // Both lists are emptied whatever the outcome: delegates for the other outcome are dropped
  // uncalled, and the list moved from is put in a known empty state.
  mBootstrapSuccessDelegates.clear();
  mBootstrapFailureDelegates.clear();
  for (const ZDDelegate& callback : callbacks) callback.invoke(succeeded ? ns::Value() : failedRequest);
}

void ZuraDuzav::_succeededBootstrapping(const ns::Value&, const ns::Value&) {
  // The callbacks below can release the facade; this reference keeps the object valid until the
  // last line.
  ns::Ref<ZuraDuzav> keepAlive(this);
  // The success state is complete before the callbacks run, so that they already see a finished
  // login and no recorded failure.
  mSuccessfullyBootstrapped = true;
  recordLoginFailure(ZDLoginFailure::None, ns::Value());
  mLoginFailureToldByPage = false;
  // Read and reset in one step: the answer is needed below, but must not affect the next login.
  const bool leftByPlayer = std::exchange(mLoginLeftByPlayer, false);
  mForceCreateAccountOnBootstrap = false;
  s_BootstrapCompleted = true;
  invokeAndClearBootstrapDelegates(true);
  switchToOnlineDashboard();
  if (mPushNotificationsEnabled && isTargetAndSystemVersionThreeOh()) {
    ui::RemoteNotificationRegistration::shared().registerForRemoteNotificationTypes(kAllRemoteNotificationTypes);
  }
  ZDPageHooks* pages = ZDPageHooks::installed();
  ZDUserInterfaceHooks* userInterface = ZDUserInterfaceHooks::installed();
  if (isDisabled()) {
    _invokeLoggedInDelegate();
    // With the modal up, the call before this one only left kLoggedInDelegatePending set.
    if (hasFlag(kIntroModalUp)) dismissRootControllerOrItsModal();
  } else {
    // The page for linking networks is offered only to a player who stayed with the login, is not
    // done with these pages, has not seen it this session and has nothing full screen open.
    if (!leftByPlayer && !doneWithGetTheMost() && pages != nullptr && userInterface != nullptr &&
        !pages->hasSessionSeenLinkSocialNetworksScreen() && !isShowingFullScreen()) {
      if (ns::Ref<ui::ViewController> link = userInterface->loadController("LinkSocialNetworks")) {
        // Must be set before _invokeLoggedInDelegate below, which then holds the game's callback
        // back while the page is up.
        setFlag(kIntroModalUp, true);
        presentRootControllerWithModal(wrapInIntroNavigation(std::move(link), false, true));
      }
    }
    _invokeLoggedInDelegate();
  }
  // Cleared last: a doBootstrap made from any of the steps above still finds a login in flight and
  // returns at once.
  setFlag(kBootstrapInFlight, false);
}

void ZuraDuzav::_failedBootstrapping(const ns::Value& request, const ns::Value&) {
  ns::Ref<ZuraDuzav> keepAlive(this);
  ns::Ref<OAuthAPIRequestLoader> loader = request.objectAs<OAuthAPIRequestLoader>();
  // Other failures, such as the one for no room, carry no loader and so count as no certificate
  // problem.
  const bool certificateProblem = loader && loader->error() && ZDIsCertificateProblem(loader->error()->code);
  // Recorded first, because the steps below read mLastLoginFailure to choose between notice, page
  // and logout.
  recordLoginFailure(ZDLoginFailureOf(request), request);
  // The page's claim holds only if the player is still there: told by the page but left by the
  // player gives false, and a notice is shown. The exchange stands first so that the flag is reset
  // in either case.
  const bool toldByPage = std::exchange(mLoginFailureToldByPage, false) && !mLoginLeftByPlayer;
  mLoginLeftByPlayer = false;
  loginWasAborted(certificateProblem);
  // The page that waits for the login tells (and logs) its failure; a returning player, or one who
  // left the page, gets a notice.
  if (toldByPage) {
    // The mark also silences the delayed notice that loginWasAborted may have scheduled.
    markLoginFailureTold(mLastLoginFailure);
  } else {
    tellLoginFailure(mLastLoginFailure, request);
  }
  // Has to come before the next line, since the retry copies mForceCreateAccountOnBootstrap.
  retryLoginLater(request);
  mForceCreateAccountOnBootstrap = false;
  // The failure's callbacks get the request, so that a page can tell the player why it failed.
  invokeAndClearBootstrapDelegates(false, request);
  // The game hears of a failed login too, as an offline one when the client is not online.
  _invokeLoggedInDelegate();
  setFlag(kBootstrapInFlight, false);
  // A token the server no longer takes would be refused at every start: the player is logged out,
  // and the dashboard's "Use ZuraDuzav" leads to the sign-in pages again.
  if (mLastLoginFailure == ZDLoginFailure::AccountRefused) logoutUser();
}

void ZuraDuzav::retryLoginLater(const ns::Value& failure) {
  const std::optional<double> delay = ZDLoginRetryDelay(failure);
  // No delay means that this failure is not retried.
  if (!delay) return;
  ns::RunLoop::main().performAfterDelay(
      *delay,
      [forceCreate = mForceCreateAccountOnBootstrap, userId = mLoginUserId] {
        // Checked when the delay is over: another login may have succeeded or started meanwhile,
        // and then the retry is not needed.
        if (isSuccessfullyBootstrapped() || isBootstrapInFlight()) return;
        // Empty delegates, because the first attempt's callbacks have already been told of the
        // failure.
        doBootstrap(forceCreate, userId, ZDDelegate(), ZDDelegate());
      },
      this);
}

void ZuraDuzav::_invokeLoggedInDelegate() {
  if (hasFlag(kIntroModalUp)) {
    // Remembers that the game is still owed its callback, and leaves Game Center alone until then
    // as well.
    setFlag(kLoggedInDelegatePending, true);
    return;
  }
  // Comes before the delegate check, so Game Center starts for a game without a delegate too.
  initializeGameCenter();
  ZuraDuzavDelegate* delegate = getDelegate();
  if (delegate == nullptr) return;
  if (isOnline()) {
    delegate->userLoggedIn(lastLoggedInUserId());
  } else {
    delegate->offlineUserLoggedIn(lastLoggedInUserId());
  }
}

void ZuraDuzav::loginWasAborted(bool certificateProblem) {
  if (certificateProblem && sharedInstance() != nullptr) {
    // tellLoginFailure may schedule a notice for the same failure. Both go through
    // showLoginFailureNoticeOnce, so the player sees one.
    ns::RunLoop::main().performAfterDelay(kSSLNoticeDelay, [] { showSSLNotification(); }, sharedInstance());
  }
  // Counted here because loginGameCenterCheck counts a session only when online; together they
  // count a failed login once.
  incrementNumberOfGameSessions();
  if (isUsingGameCenter()) {
    initializeGameCenter();
    return;
  }
  const std::string name = lastLoggedInUserName();
  // The id "0" or an empty name means there is no player to greet by name.
  if (lastLoggedInUserId() == "0" || name.empty()) {
    showLoginNotice("Not Logged In To ZuraDuzav", ZDNoticeCentre::kStatusFailure);
  } else {
    showLoginNotice(ns::format("Welcome back, %s, you are OFFLINE", name.c_str()), ZDNoticeCentre::kStatusFailure);
  }
}

// Reads the failure when it runs, not when it was scheduled: if a login has succeeded in those
// three seconds, the cause is None and nothing is shown.
void ZuraDuzav::showSSLNotification() {
  // The date notice is for a certificate out of its dates; one the client does not trust is put
  // right by the CA setting, not the clock.
  if (isCertificateFailure(lastLoginFailure()))
    showLoginFailureNoticeOnce(lastLoginFailure(), lastLoginFailureNotice());
}

void ZuraDuzav::loginShowNotifications() {
  if (isShowingFullScreen()) return;
  const std::string name = lastLoggedInUserName();
  // The first count above zero picks the greeting.
  const struct {
    int count;
    const char* one;
    const char* many;
  } counts[] = {
      {unviewedChallengesCount(), "new challenge", "new challenges"},
      {unreadInviteCount(), "new invitation", "new invitations"},
      {unreadInboxTotal(), "unread conversation", "unread conversations"},
      {pendingFriendsCount(), "pending friend", "pending friends"},
  };
  std::string text = ns::format("Welcome back, %s", name.c_str());
  for (const auto& counted : counts) {
    if (counted.count <= 0) continue;
    // Replaces the plain greeting. With counts of 0, 2, 5 and 0 the two invitations are named and
    // the five conversations are not.
    text = ns::format("Hi %s! You have %s.", name.c_str(),
                      ns::countedNoun(counted.count, counted.one, counted.many).c_str());
    break;
  }
  showLoginNotice(text, std::nullopt, "ZuraDuzavLogoNotificationIcon.png");
}

void ZuraDuzav::loginGameCenterCheck() {
  // Only a login that reached the server counts as an online session; a failed one was counted
  // when it was aborted.
  if (isOnline()) {
    incrementNumberOfOnlineGameSessions();
    incrementNumberOfGameSessions();
  }
  // With Game Center in use the notices are left to gameCenterLogin, which shows them only when
  // its player did not sign in.
  if (!isUsingGameCenter() && isSuccessfullyBootstrapped()) loginShowNotifications();
  if (ZDOfflineService* offline = ZDOfflineService::sharedInstance()) offline->sendPendingData(lastLoggedInUserId());
  ZDAnnouncementService::downloadAnnouncements();
}

void ZuraDuzav::logoutUser() {
  ZuraDuzav* instance = sharedInstance();
  // Taken before the local user is replaced, since the delegate call at the end needs the old id.
  const std::string previousUserId = lastLoggedInUserId();
  setLocalUser(ZDUser::invalidUser());
  if (instance != nullptr && instance->mProvider) instance->mProvider->destroyLocalCredentials();
  // doBootstrap logs in only a player who has approved, so recording the denial keeps a later
  // start from logging straight in again.
  setUserDeniedRivez();
  switchToOfflineDashboard();
  setSuccessfullyBootstrapped(false);
  invalidateBootstrap();
  // This and the session mark below are conditions for the page that links networks, so the next
  // login may offer it again.
  setDoneWithGetTheMost(false);
  if (ZDPageHooks* pages = ZDPageHooks::installed()) pages->invalidateSessionSeenLinkSocialNetworksScreen();
  // Comes last, so that the game is told when the logout is complete.
  if (ZuraDuzavDelegate* delegate = getDelegate()) delegate->userLoggedOut(previousUserId);
}
