// The e-mail sign-in page.
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"

#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/fbclient/FBSession.h"

// Gives the account setup base class the fields and the extra parameter of a sign-in form, and
// offers two other ways on: a different account type or a new account. Both load the next page by
// name and pass on the cancel and completion delegates, so that whoever started the flow still
// hears how it ends. Creating an account is asynchronous: createNewAccount puts up the loading
// screen, and whichever bootstrap callback arrives takes it down. The constructor appends the
// interface's asset suffix to the layout name.
ZDZuraDuzavAccountLoginController::ZDZuraDuzavAccountLoginController()
    : ZDAccountSetupBaseController(std::string("ZuraDuzavAccountLogin") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDZuraDuzavAccountLoginController::registerClass() {
  using Page = ZDZuraDuzavAccountLoginController;
  // The strings are the names by which a layout reaches these setters and actions, so they have to
  // stay in step with the layout even if a method is renamed.
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDZuraDuzavAccountLoginController", "ZDAccountSetupBaseController");
  page.outlets = {{"introFlowSpacer", zd_layout::outlet(&Page::setIntroFlowSpacer)},
                  {"scrollView", zd_layout::outlet(&Page::setScrollView)},
                  {"contentView", zd_layout::outlet(&Page::setContentView)}};
  page.actions = {{"usedOtherAccountType", zd_layout::action(&Page::usedOtherAccountType)},
                  {"createNewAccount", zd_layout::action(&Page::createNewAccount)}};
}

void ZDZuraDuzavAccountLoginController::populateViewDataMap(ZDViewDataMap& map) {
  // The numbers are the tags of the input views and must match those in the layout.
  map.addFieldReference("email", 1, ZDFieldRule::proof());
  map.addFieldReference("password", 2, ZDFieldRule::proof());
}

void ZDZuraDuzavAccountLoginController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  // The base class writes its own hidden parameters first; leaving out this call would drop them.
  ZDAccountSetupBaseController::addHiddenParameters(writer);
  writer.addAsciiParameter("credential_type", "http_basic");
}

void ZDZuraDuzavAccountLoginController::setHideIntroFlowSpacer(bool hide) {
  // Remembered as well as applied, because the spacer may not be connected yet; viewDidLoad then
  // applies the stored value.
  mHideIntroFlowSpacer = hide;
  if (mIntroFlowSpacer) mIntroFlowSpacer->setHidden(hide);
}

void ZDZuraDuzavAccountLoginController::viewDidLoad() {
  ZDAccountSetupBaseController::viewDidLoad();
  if (mIntroFlowSpacer) mIntroFlowSpacer->setHidden(mHideIntroFlowSpacer);
}

void ZDZuraDuzavAccountLoginController::viewWillAppear(bool animated) {
  ZDAccountSetupBaseController::viewWillAppear(animated);
  // Paired with viewWillDisappear, which undoes it before the base class runs, so the flow's frame
  // does not stay enlarged for the page that follows.
  setIntroFlowFullscreen(true);
}

void ZDZuraDuzavAccountLoginController::viewWillDisappear(bool animated) {
  setIntroFlowFullscreen(false);
  ZDAccountSetupBaseController::viewWillDisappear(animated);
}

void ZDZuraDuzavAccountLoginController::cancelSetup() {
  // A cancel can come while the loading screen is up, so it is removed before the base class ends
  // the setup.
  hideLoadingScreen();
  ZDAccountSetupBaseController::cancelSetup();
}

void ZDZuraDuzavAccountLoginController::usedOtherAccountType() {
  ns::Ref<ui::ViewController> chooser = ZDControllerLoader::load("SelectAccountType");
  ui::NavigationController* stack = navigationController();
  if (!chooser || stack == nullptr) return;
  // A chooser that is not an account flow page is still pushed, only without the delegates.
  if (auto* flowPage = dynamic_cast<ZDAccountFlowPage*>(chooser.get())) {
    flowPage->setCancelDelegate(cancelDelegate());
    flowPage->setCompletionDelegate(completionDelegate());
  }
  stack->pushViewController(chooser, true);
}

void ZDZuraDuzavAccountLoginController::createNewAccount() {
  showLoadingScreen();
  ZuraDuzav::doBootstrap(true, ZDDelegate(this, &ZDZuraDuzavAccountLoginController::_bootstrapSucceeded),
                         ZDDelegate(this, &ZDZuraDuzavAccountLoginController::_bootstrapFailed));
  // Keeps the player from going back while the bootstrap is running.
  navigationItem().setHidesBackButton(true);
}

void ZDZuraDuzavAccountLoginController::_bootstrapSucceeded(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  // The new account must not inherit the previous player's social-network session.
  if (ns::Ref<FBSession> session = FBSession::session()) session->logout();
  ns::Ref<ui::ViewController> next = ZDControllerLoader::load("NewAccount");
  ui::NavigationController* stack = navigationController();
  if (!next || stack == nullptr) return;
  auto* flowPage = dynamic_cast<ZDAccountFlowPage*>(next.get());
  if (flowPage != nullptr) {
    // If the caller gave no completion delegate, this page's own _popOutOfAccountFlow stands in,
    // so that finishing the new account page still leaves the flow.
    flowPage->setCompletionDelegate(completionDelegate().isValid()
                                        ? completionDelegate()
                                        : ZDDelegate(this, &ZDAccountSetupBaseController::_popOutOfAccountFlow));
    flowPage->setCancelDelegate(cancelDelegate());
  }
  stack->pushViewController(next, true);
  // Follows the push and applies only while the full screen is showing; next still owns the page
  // that flowPage points to.
  if (flowPage != nullptr && ZuraDuzav::isShowingFullScreen()) flowPage->hideIntroFlowViews();
}

void ZDZuraDuzavAccountLoginController::_bootstrapFailed(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  auto alert = ns::make<ui::AlertView>(
      "Error", "There was an error creating a new account. Please verify you are online and try again.", nullptr,
      std::optional<std::string>("Ok"), std::vector<std::string>{});
  alert->show();
  // Brings back the way out that createNewAccount took away, so the player can leave or try again.
  navigationItem().setHidesBackButton(false);
}
