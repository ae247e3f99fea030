// The bootstrap page: the device's accounts, the login and the hand-over.
#include "social/pages/firstrun/ZDDoBootstrapController.h"

#include <vector>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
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

std::string ZDDoBootstrapController::failureMessage() {
  ZDSettings* settings = ZDSettings::Instance();
  const std::string address = settings != nullptr ? settings->getSetting("support-email").stringValue() : "";
  return "ZuraDuzav failed to initialize. Restarting this application while connected to the internet, or "
         "reinstalling it, may fix this error. If it does not, please contact " +
         address + ".";
}

std::string ZDDoBootstrapController::unreachableMessage() {
  ZDSettings* settings = ZDSettings::Instance();
  const std::string server = settings != nullptr ? settings->getSetting("server-url").stringValue() : "";
  // Shown, and so captured with the screen: a password in the address stays masked.
  return "The ZuraDuzav server at " + ns::loggableURL(server) +
         " did not answer. Please restart this application once it can be reached, or name another server "
         "with --server-url.";
}

void ZDDoBootstrapController::viewWillAppear(bool animated) {
  ZDBootstrapPageBase::viewWillAppear(animated);
  ZuraDuzav::allowErrorScreens(false);
  navigationItem().setHidesBackButton(true);
}

void ZDDoBootstrapController::viewDidAppear(bool animated) {
  ZDBootstrapPageBase::viewDidAppear(animated);
  if (ui::NavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, true);
  if (!ZuraDuzav::isServerConfigured()) {
    showMessage(ZuraDuzav::kNoServerConfiguredText);
  } else if (ZuraDuzav::isGameServerReachable()) {
    ZDUserService::findUsersForLocalDeviceOnSuccess(ZDDelegate(this, &ZDDoBootstrapController::_findUsersSucceeded),
                                                    ZDDelegate(this, &ZDDoBootstrapController::_bootstrapFailed));
  } else {
    showMessage(kOfflineMessage);
  }
  zd_intro::setActiveContainerFullscreen(false);
}

void ZDDoBootstrapController::_findUsersSucceeded(const ns::Value& series, const ns::Value&) {
  const std::vector<ns::Ref<ZDUser>> users = ZDUser::_extractUsersFromPaginatedSeries(series);
  const ZDDelegate succeeded(this, &ZDDoBootstrapController::_bootstrapSucceded);
  const ZDDelegate failed(this, &ZDDoBootstrapController::_bootstrapFailed);
  if (users.empty()) {
    ZuraDuzav::doBootstrap(true, succeeded, failed);
  } else if (users.size() == 1) {
    ZuraDuzav::doBootstrap(false, users.front()->resourceId(), succeeded, failed);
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

void ZDDoBootstrapController::_bootstrapSucceded(const ns::Value&, const ns::Value&) {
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
  ns::Ref<OAuthAPIRequestLoader> loader = request.objectAs<OAuthAPIRequestLoader>();
  const int code = loader && loader->error() ? loader->error()->code : 0;
  if (ZDIsOffline(code)) {
    showMessage(kOfflineMessage);
  } else if (ZDIsServerUnreachable(code)) {
    showMessage(unreachableMessage());
  } else {
    showMessage(failureMessage());
  }
}

void ZDDoBootstrapController::showMessage(const std::string& message) {
  view();
  if (activityIndicator_) activityIndicator_->setHidden(true);
  if (titleLabel_) titleLabel_->setText("Error");
  if (messageLabel_) {
    messageLabel_->setHidden(false);
    messageLabel_->setText(message);
  }
}

void ZDDoBootstrapController::_skip() {
  ns::Ref<ZDDoBootstrapController> keepAlive(this);
  zd_intro::closeFlow();
  complete_.invoke();
}
