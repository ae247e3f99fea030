// The facade's approval and online state, the approval and login pages, the online and offline
// modes of the dashboard, and the login, extended-credentials and permission flows that the request
// road and the services hand over.
#include <array>
#include <string>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/net/PlaceholderHost.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/hooks/ZDApprovalPageBase.h"
#include "social/core/hooks/ZDBootstrapPageBase.h"
#include "social/core/hooks/ZDExtendedCredentialPage.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDSocialNotificationPageBase.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/hooks/ZDWebApprovalPageBase.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/gametab/ZDAnnouncementService.h"

namespace {

// Decides which page or notice the user meets when approval, an account or a credential is needed.
// Pages come from the installed hooks by name and are checked for the class or interface they must
// have; when one is missing the flow mostly ends quietly. The approval answer is stored in the
// user defaults and leads on to the account page, while the online flag on the facade instance
// keeps the two dashboard switches from repeating themselves. Login requests end in a message or
// notice, and the request that caused them is abandoned.
constexpr int kSessionNoticeCategory = 2;
constexpr int kLoginFailedNoticeType = 3;
// Whether the reply document's element at the path says "extended_credentials"
// (+_extendedCredentialsRequiredFor:withDocument:).
bool extendedCredentialsRequiredFor(const char* path, const ZDXmlDocument& document) {
  return document.getElementValue(path) == "extended_credentials";
}

// A loaded page of class Page, or null when no such page is supplied.
template <typename Page>
ns::Ref<Page> loadPage(const char* pageName) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return nullptr;
  ns::Ref<ui::ViewController> page = hooks->loadController(pageName);
  // A page of the wrong class counts as missing: the cast gives null and the loaded object is
  // released on return.
  return ns::Ref<Page>(dynamic_cast<Page*>(page.get()));
}

// A loaded extended-credential page, or null when no such page is supplied.
ns::Ref<ui::ViewController> loadCredentialPage(const char* pageName) {
  ns::Ref<ui::ViewController> page = loadPage<ui::ViewController>(pageName);
  // The page is returned as a view controller because that is what gets presented; its credential
  // side is reached through credentialPage.
  return dynamic_cast<ZDExtendedCredentialPage*>(page.get()) != nullptr ? page : nullptr;
}

// The credential side of a page loadCredentialPage gave.
ZDExtendedCredentialPage& credentialPage(ui::ViewController& page) {
  // A cast to a reference throws when it fails, so this is for non-null pages that
  // loadCredentialPage has already checked.
  return dynamic_cast<ZDExtendedCredentialPage&>(page);
}

ZDTabbedDashboardBase* contentTabBarController() {
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  // Null when there is no root controller or its content is not the tabbed dashboard, so both
  // switches test the result.
  return root != nullptr ? dynamic_cast<ZDTabbedDashboardBase*>(root->contentController()) : nullptr;
}

}  // namespace

bool ZuraDuzav::hasUserApprovedRivez() {
  // Just the stored text "YES" counts as approval. A refusal and a question never asked both read
  // as false.
  return ns::UserDefaults::standardUserDefaults().stringForKey(kApprovalKey) == "YES";
}

bool ZuraDuzav::isGameServerReachable() {
  ZDReachability* reachability = ZDReachability::Instance();
  return reachability != nullptr && reachability->isGameServerReachable();
}

bool ZuraDuzav::isServerConfigured() {
  ZDSettings* settings = ZDSettings::Instance();
  if (settings == nullptr) return false;
  const std::optional<ns::URL> url = ns::URL::URLWithString(settings->getSetting("server-url").stringValue());
  // The address must parse, have a host, and that host must not be a placeholder.
  return url && !url->host().empty() && !plat::isPlaceholderHost(url->host());
}

bool ZuraDuzav::isOnline() {
  // This is the state at the moment of the call. It is separate from kOnlineMode, which records
  // the mode the dashboard was last switched to.
  return sharedInstance() != nullptr && isSuccessfullyBootstrapped() && isGameServerReachable();
}

bool ZuraDuzav::isSuccessfullyBootstrapped() {
  return sharedInstance() != nullptr && sharedInstance()->mSuccessfullyBootstrapped;
}

void ZuraDuzav::setSuccessfullyBootstrapped(bool bootstrapped) {
  if (sharedInstance() != nullptr) sharedInstance()->mSuccessfullyBootstrapped = bootstrapped;
}

// Puts the page in a navigation controller with a hidden bar, and that inside the intro
// navigation. The result is null without page hooks or a page, and callers then give up on
// presenting.
ns::Ref<ui::ViewController> ZuraDuzav::wrapInIntroNavigation(ns::Ref<ui::ViewController> page, bool hideBackground,
                                                             bool fullscreen) {
  ZDPageHooks* pages = ZDPageHooks::installed();
  if (pages == nullptr || !page) return nullptr;
  ns::Ref<ZDIntroNavigationBase> intro =
      pages->introNavigationController(pages->hiddenBarNavigationController(std::move(page), hideBackground));
  if (intro) intro->setFullscreenFrame(fullscreen);
  return intro;
}

void ZuraDuzav::presentUserRivezApprovalModal(const ZDDelegate& approved, const ZDDelegate& denied) {
  ZuraDuzav* instance = sharedInstance();
  ZDPageHooks* pages = ZDPageHooks::installed();
  // With an intro flow already up this returns without calling either delegate, so a second flow
  // is not stacked on the first.
  if (instance == nullptr || (pages != nullptr && pages->activeIntroNavigationController() != nullptr)) return;
  if (hasUserApprovedRivez()) {
    // An earlier approval is answered at once, without a page.
    approved.invoke();
    return;
  }
  ZuraDuzavDelegate* delegate = getDelegate();
  // The game is offered its own approval screen while the dashboard is closed. If it answers true,
  // no page is loaded here and neither delegate is called by this method.
  if (!isDashboardHubOpen() && delegate != nullptr && delegate->showCustomZuraDuzavApprovalScreen()) return;
  ns::Ref<ui::ViewController> page = loadPage<ui::ViewController>("UserRivezApproval");
  // This points into the object that page owns, so page must stay alive while it is used.
  auto* approval = dynamic_cast<ZDApprovalPageBase*>(page.get());
  if (approval == nullptr) return;
  approval->setApprovedDelegate(approved, denied);
  ns::Ref<ui::ViewController> intro = wrapInIntroNavigation(page, true, false);
  if (!intro) return;
  // An open dashboard already has a root controller to present on; the other two branches hold the
  // flow in mApprovalIntroController.
  if (isDashboardHubOpen()) {
    instance->mZDRootController->presentModalViewController(intro, true);
  } else if (dynamic_cast<ZDWebApprovalPageBase*>(approval) != nullptr) {
    // The web page loads unseen and presents the flow itself (show).
    instance->mApprovalIntroController = intro;
    // Asking for the view makes it load. Until the page presents itself, the stored reference is
    // what keeps the flow alive after this method returns.
    intro->view();
  } else {
    instance->mApprovalIntroController = intro;
    presentRootControllerWithModal(intro);
  }
}

void ZuraDuzav::userDidApproveRivez(bool approved) { userDidApproveRivez(approved, ZDDelegate()); }

// The completion delegate takes two roads. On approval it is handed to the account page, which
// receives it as its complete delegate; on refusal there is no account step, so it is invoked here
// after the refusal is stored.
void ZuraDuzav::userDidApproveRivez(bool approved, const ZDDelegate& accountSetupComplete) {
  if (approved) {
    // Approval is recorded before the account page is shown, so it does not depend on how that
    // page ends.
    setUserApprovedRivez();
    presentConfirmAccountModal(accountSetupComplete, false);
  } else {
    initializeGameCenter();
    setUserDeniedRivez();
    accountSetupComplete.invoke();
  }
}

void ZuraDuzav::presentConfirmAccountModal(const ZDDelegate& complete, bool useModalInDashboard) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  instance->setFlag(kIntroModalUp, true);
  ns::Ref<ZDBootstrapPageBase> page = loadPage<ZDBootstrapPageBase>("DoBootstrap");
  if (!page) return;
  page->setCompleteDelegate(complete);
  // Without a full-screen dashboard, or when a modal is asked for, the page is wrapped and
  // presented on the root controller, which is brought up first if there is none. Otherwise the
  // bare page is pushed on the active navigation controller, and nothing is shown if there is no
  // such controller.
  if (!isShowingFullScreen() || useModalInDashboard) {
    ns::Ref<ui::ViewController> intro = wrapInIntroNavigation(page, true, false);
    if (!intro) return;
    if (!instance->mZDRootController) {
      presentRootControllerWithModal(intro);
    } else {
      instance->mZDRootController->presentModalViewController(intro, true);
    }
  } else if (ui::NavigationController* navigation = getActiveNavigationController()) {
    navigation->pushViewController(page, true);
  }
}

void ZuraDuzav::switchToOnlineDashboard() {
  ZuraDuzav* instance = sharedInstance();
  // Already being online ends the call here, so repeated calls do not post the notice again.
  if (instance == nullptr || instance->hasFlag(kOnlineMode)) return;
  ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationUserOnline);
  if (ZDTabbedDashboardBase* tabs = contentTabBarController()) tabs->setOnlineMode();
  reloadInactiveTabBars();
  // The flag changes last, so code that runs during the steps above still finds the old mode.
  instance->setFlag(kOnlineMode, true);
}

void ZuraDuzav::switchToOfflineDashboard() {
  ZuraDuzav* instance = sharedInstance();
  // The mirror of the online switch: a dashboard that is not in online mode has nothing to undo.
  if (instance == nullptr || !instance->hasFlag(kOnlineMode)) return;
  ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationUserOffline);
  // Counts and announcements are cleared before the profile page is refreshed below, so a refresh
  // that reads them finds them empty.
  setUnviewedChallengesCount(0);
  setUnreadIMCount(0, 0, 0);
  setPendingFriendsCount(0);
  ZDAnnouncementService::clearLocalAnnouncements();
  if (ZDTabbedDashboardBase* tabs = contentTabBarController()) {
    // The profile tab is selected first, because the lookup below refreshes whatever page the
    // selected tab shows.
    tabs->showTabViewControllerNamed("GameProfile", true);
    tabs->setOfflineMode();
    auto* navigation = dynamic_cast<ui::NavigationController*>(tabs->selectedViewController());
    // A tab may hold a navigation controller, whose top page is wanted, or the page itself.
    ui::ViewController* top = navigation != nullptr ? navigation->topViewController() : tabs->selectedViewController();
    if (auto* profile = dynamic_cast<ZDGameProfilePageBase*>(top)) profile->refreshView();
    // The tabs were reached through the root controller, so there is one to dismiss modals from.
    instance->mZDRootController->dismissModalViewControllerAnimated(true);
  }
  instance->setFlag(kOnlineMode, false);
}

void ZuraDuzav::launchLoginFlowForRequest(ns::Ref<ZDActionRequest> request) {
  // Whether the dashboard is open now decides if the failure is told as for a dashboard login.
  launchLoginFlowAndShowDashboard(isDashboardHubOpen(), std::move(request));
}

void ZuraDuzav::launchLoginFlowToDashboard() { launchLoginFlowAndShowDashboard(true, nullptr); }

void ZuraDuzav::launchLoginFlowThenDismiss() { launchLoginFlowAndShowDashboard(false, nullptr); }

// Picks how a failed login is told. With the dashboard on screen the message is shown directly;
// otherwise a notice is used if the dashboard was wanted, login is prompted automatically, or the
// request was refused as not authorized. In the remaining case the login is just marked aborted.
// For example, launchLoginFlowThenDismiss has neither a dashboard nor a request, so off screen it
// leads to a notice only under automatic prompting.
void ZuraDuzav::launchLoginFlowAndShowDashboard(bool showDashboard, ns::Ref<ZDActionRequest> request) {
  // The last login's cause, in the words its notice used; "Unable to login" when none is known.
  const ZDLoginFailure cause = lastLoginFailure();
  if (isShowingFullScreen()) {
    displayErrorMessage(lastLoginFailureNotice());
  } else if (showDashboard || shouldAutomaticallyPromptLogin() || (request && request->failedNotAuthorized())) {
    // Every request that needed the login ends here: the cause is told once a run, not once each.
    ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
    // The centre is tested first: if it came second, a missing centre would still mark the cause
    // as told and the user would not hear of it.
    if (centre != nullptr && markLoginFailureTold(cause)) {
      centre->showBackgroundNotice(
          ZDNotificationData::dataWithText(lastLoginFailureNotice(), kSessionNoticeCategory,
                                           kLoginFailedNoticeType),
          ZDNoticeCentre::kStatusFailure);
    }
  } else {
    loginWasAborted(false);
  }
  // Runs after all three branches, so a request handed to this flow is not left waiting for a
  // login.
  if (request) request->abandonInLightOfASeriousError();
}

void ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(ns::Ref<ZDActionRequest> request,
                                                           const ZDXmlDocument& reply,
                                                           ns::Ref<ns::Object> noticeUserData) {
  // Each stays null unless the reply asks for that credential and a fitting page could be loaded.
  ns::Ref<ui::ViewController> twitter;
  ns::Ref<ui::ViewController> facebook;
  if (extendedCredentialsRequiredFor("errors.TwitterCredential", reply)) {
    twitter = loadCredentialPage("TwitterExtendedCredential");
  }
  if (extendedCredentialsRequiredFor("errors.FbconnectCredential", reply)) {
    facebook = loadCredentialPage("FacebookExtendedCredential");
  }
  for (const auto& page : std::array{twitter, facebook}) {
    if (!page) continue;
    // At first each page gets the request and the notice data, so that a single page can finish
    // the job alone.
    credentialPage(*page).setRequestRequiringCredential(request);
    credentialPage(*page).setSocialNotification(noticeUserData);
  }
  // When both are needed, the Twitter page gives up the request and leads to the Facebook page.
  // The request then rests with the last page alone, as it needs both credentials before it can
  // succeed.
  if (twitter && facebook) {
    credentialPage(*twitter).setRequestRequiringCredential(nullptr);
    credentialPage(*twitter).setNextController(facebook);
  }
  // Twitter goes first when both pages exist, matching the link made above.
  ns::Ref<ui::ViewController> first = twitter ? twitter : facebook;
  // A reply naming neither credential leaves the request to its failure path alone.
  if (first) presentModalOverlay(first);
}

void ZuraDuzav::launchRequestUserPermissionForSocialNotification(const ns::Ref<ZDSocialNotification>& notification,
                                                                 const ns::Array& credentials) {
  ns::Ref<ui::ViewController> page = loadPage<ui::ViewController>("SocialNotification");
  auto* permission = dynamic_cast<ZDSocialNotificationPageBase*>(page.get());
  // Without a fitting page no permission is asked and nothing is shown.
  if (permission == nullptr) return;
  permission->setSocialNotification(ns::Ref<ns::Object>(notification));
  for (const ns::Value& value : credentials) {
    ns::Ref<ZDUsersCredential> credential = value.objectAs<ZDUsersCredential>();
    // Entries that are not credentials are skipped.
    if (!credential) continue;
    // The two tests are independent and run for each credential, so an icon is added per match and
    // other kinds of credential add none.
    if (credential->isFacebook()) permission->addSocialNetworkIcon("ZDFacebookIcon.png");
    if (credential->isTwitter()) permission->addSocialNetworkIcon("ZDTwitterIcon.png");
  }
  presentModalOverlay(page, false);
}
