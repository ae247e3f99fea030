// The bootstrap page: the device's accounts, the login and the hand-over.
#include "social/pages/firstrun/ZDDoBootstrapController.h"

#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/net/PlaceholderHost.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/requests/ZDReachability.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDPageReachabilityReceiver.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/firstrun/ZDExistingAccountController.h"
#include "social/pages/firstrun/ZDIntroFlow.h"
#include "social/pages/firstrun/ZDNewAccountController.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"

namespace {

template <typename Page>
ns::Ref<Page> loadPage(const char* name) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(name);
  return ns::Ref<Page>(dynamic_cast<Page*>(loaded.get()));
}

}  // namespace

ns::Ref<ZDDoBootstrapController> ZDDoBootstrapController::page() {
  return ns::Ref<ZDDoBootstrapController>::adopt(new ZDDoBootstrapController());
}

ZDDoBootstrapController::ZDDoBootstrapController()
    : ZDBootstrapPageBase(std::string("DoBootstrap") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

namespace {

// Whether the reachability watch has answered whether the server can be reached.
bool serverChecked() {
  const ZDReachability* reachability = ZDReachability::Instance();
  return reachability == nullptr || reachability->hasChecked();
}

std::string setting(const char* name) {
  ZDSettings* settings = ZDSettings::Instance();
  return settings != nullptr ? settings->getSetting(name).stringValue() : "";
}

// The support sentence, only for an address a player can write to.
std::string supportSentence() {
  const std::string address = setting("support-email");
  const size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
      plat::isPlaceholderHost(address.substr(at + 1)))
    return "";
  return " If it does not, please contact " + address + ".";
}

}  // namespace

std::string ZDDoBootstrapController::failureMessage(ZDLoginFailure cause, const ns::Value& failure) {
  switch (cause) {
    case ZDLoginFailure::Offline:
      return kOfflineMessage;
    case ZDLoginFailure::None:
    case ZDLoginFailure::Other:
      return "ZuraDuzav failed to initialize. Restarting this application while connected to the internet, or "
             "reinstalling it, may fix this error." +
             supportSentence();
    default:
      return ZDLoginFailureText(cause, failure);
  }
}

void ZDDoBootstrapController::viewWillAppear(bool animated) {
  ZDBootstrapPageBase::viewWillAppear(animated);
  ZuraDuzav::allowErrorScreens(false);
  navigationItem().setHidesBackButton(true);
  // Said before the page slides in, so it never shows empty.
  if (ZuraDuzav::isServerConfigured() && (ZuraDuzav::isGameServerReachable() || !serverChecked()))
    showWaiting();
}

void ZDDoBootstrapController::viewDidAppear(bool animated) {
  ZDBootstrapPageBase::viewDidAppear(animated);
  if (ui::NavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, true);
  findAccounts();
  zd_intro::setActiveContainerFullscreen(false);
}

void ZDDoBootstrapController::findAccounts() {
  if (!ZuraDuzav::isServerConfigured()) {
    showMessage(ZuraDuzav::kNoServerConfiguredText);
  } else if (!serverChecked()) {
    // Not reachable only for want of an answer yet: the look-up's answer decides.
    awaitingServerCheck_ = true;
    if (!serverCheck_) serverCheck_ = ZDPageReachabilityReceiver<ZDDoBootstrapController>::observerFor(this);
  } else if (ZuraDuzav::isGameServerReachable()) {
    findUsers();
  } else if (left_) {
    ZuraDuzav::tellLoginFailure(ZDUnreachableServerFailure(), ns::Value());
  } else {
    showFailure(ZDUnreachableServerFailure(), ns::Value());
  }
}

void ZDDoBootstrapController::onReachabilityStatusChanged(int) {
  if (!awaitingServerCheck_ || !serverChecked()) return;
  awaitingServerCheck_ = false;
  if (left_) {
    // The observer that kept the page since it left goes once the watch has finished telling it.
    ns::Ref<ZDDoBootstrapController> page(this);
    ns::RunLoop::main().performAfterDelay(0, [page] { page->serverCheck_ = nullptr; });
  }
  findAccounts();
}

void ZDDoBootstrapController::_serverCheckAnsweredAfterLeaving(const ns::Value& status, const ns::Value&) {
  onReachabilityStatusChanged(status.intValue());
}

void ZDDoBootstrapController::findUsers() {
  ZuraDuzav::setAccountSearchUnderWay(true);
  // A search that could not be made calls nothing back.
  if (!ZDUserService::findUsersForLocalDeviceOnSuccess(
          ZDDelegate(this, &ZDDoBootstrapController::_findUsersSucceeded),
          ZDDelegate(this, &ZDDoBootstrapController::_findUsersFailed)))
    ZuraDuzav::setAccountSearchUnderWay(false);
}

void ZDDoBootstrapController::_findUsersSucceeded(const ns::Value& series, const ns::Value&) {
  ZuraDuzav::setAccountSearchUnderWay(false);
  const std::vector<ns::Ref<ZDUser>> users = ZDUser::_extractUsersFromPaginatedSeries(series);
  const ZDDelegate succeeded(this, &ZDDoBootstrapController::_bootstrapSucceded);
  const ZDDelegate failed(this, &ZDDoBootstrapController::_bootstrapFailed);
  if (left_) {
    // The player left the wait: the login goes on unseen, for the one account found or a new one;
    // with several, the server picks, as at a returning player's start. Only a failure is told.
    ZuraDuzav::doBootstrap(users.empty(), users.size() == 1 ? users.front()->resourceId() : std::nullopt,
                           succeeded, failed);
    ZuraDuzav::loginLeftByPlayer();
    return;
  }
  if (users.empty()) {
    ZuraDuzav::doBootstrap(true, succeeded, failed);
    ZuraDuzav::loginFailureToldByPage();
  } else if (users.size() == 1) {
    ZuraDuzav::doBootstrap(false, users.front()->resourceId(), succeeded, failed);
    ZuraDuzav::loginFailureToldByPage();
  } else if (ns::Ref<ZDExistingAccountController> list =
                 loadPage<ZDExistingAccountController>("ExistingAccountMultiple")) {
    list->view();
    if (ZDSelectUserWidget* widget = list->selectUserWidget()) {
      widget->setHideHeader(true);
      widget->setUserResources(users);
    }
    list->setCompleteDelegate(complete_);
    if (ui::NavigationController* stack = navigationController()) stack->pushViewController(list, true);
  }
}

void ZDDoBootstrapController::_findUsersFailed(const ns::Value& request, const ns::Value&) {
  ZuraDuzav::setAccountSearchUnderWay(false);
  // No login was made: a player who left the wait hears of it as of a failed login.
  if (left_) {
    ZuraDuzav::tellLoginFailure(ZDLoginFailureOf(request), request);
  } else {
    showFailure(ZDLoginFailureOf(request), request);
  }
  // A busy server asked to be asked again later, as the words said: the search is (and the login
  // after it), whether the player waits or has left.
  if (const std::optional<double> delay = ZDLoginRetryDelay(request)) {
    ns::Ref<ZDDoBootstrapController> page(this);
    ns::RunLoop::main().performAfterDelay(
        *delay,
        [page] {
          if (!page->left_) page->showWaiting();
          page->findUsers();
        },
        this);
  }
}

void ZDDoBootstrapController::_bootstrapSucceded(const ns::Value&, const ns::Value&) {
  if (left_) return;
  ns::Ref<ui::ViewController> next;
  if (ZuraDuzav::loggedInUserIsNewUser()) {
    ns::Ref<ZDNewAccountController> created = loadPage<ZDNewAccountController>("NewAccount");
    if (created) {
      created->setHideNavigationBar(true);
      created->setCloseDashboardOnCompletion(true);
      created->setCompletionDelegate(complete_);
      if (ZuraDuzav::isLargeScreen()) created->hideContentFrame();
    }
    next = created;
  } else if (ns::Ref<ZDExistingAccountController> existing =
                 loadPage<ZDExistingAccountController>("ExistingAccount")) {
    existing->setCompleteDelegate(complete_);
    next = existing;
  }
  ui::NavigationController* stack = navigationController();
  if (next && stack != nullptr) stack->pushViewController(next, false);
}

void ZDDoBootstrapController::_bootstrapFailed(const ns::Value& request, const ns::Value&) {
  // A player who left the wait is told by the facade's notice.
  if (left_) return;
  showFailure(ZDLoginFailureOf(request), request);
}

void ZDDoBootstrapController::showFailure(ZDLoginFailure cause, const ns::Value& failure) {
  const std::string message = failureMessage(cause, failure);
  ZDLogLoginFailure(cause, failure, message);
  ZuraDuzav::loginFailureToldOnPage(cause, failure);
  showMessage(message);
}

void ZDDoBootstrapController::showWaiting() {
  view();
  if (titleLabel_) titleLabel_->setText(kWaitingTitle);
  if (messageLabel_) messageLabel_->setHidden(true);
  if (activityIndicator_) {
    activityIndicator_->setHidden(false);
    activityIndicator_->startAnimating();
  }
}

void ZDDoBootstrapController::showMessage(const std::string& message) {
  view();
  if (activityIndicator_) {
    activityIndicator_->stopAnimating();
    activityIndicator_->setHidden(true);
  }
  if (titleLabel_) titleLabel_->setText("Error");
  if (messageLabel_) {
    messageLabel_->setHidden(false);
    messageLabel_->setText(message);
  }
}

void ZDDoBootstrapController::_skip() {
  ns::Ref<ZDDoBootstrapController> keepAlive(this);
  left_ = true;
  // Off its stack the page no longer hears the watch through its receiver: an observer that keeps it
  // waits for the look-up's answer, so that the search and the login still go on unseen.
  if (awaitingServerCheck_)
    serverCheck_ = ZDPointer<ZDReachabilityObserver>(new ZDReachabilityObserver(
        ZDDelegate(this, &ZDDoBootstrapController::_serverCheckAnsweredAfterLeaving)));
  if (activityIndicator_) activityIndicator_->stopAnimating();
  ZuraDuzav::loginLeftByPlayer();
  zd_intro::closeFlow();
  complete_.invoke();
}
