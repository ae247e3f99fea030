// The account set-up pages' common submission, bootstrap and ways out of the flow.
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"

// Takes an account page from the submitted form to the way out of the flow. onFormSubmitted either
// records an added credential at once or drops the local credentials and bootstraps again; both
// paths end in pushCompletionControllerOrPopOut. That prefers the completion delegate, then the
// page from controllerToPushOnCompletion, and otherwise leaves the flow. Leaving and cancelling
// both depend on whether the stack's parent shows a modal controller.
void ZDAccountSetupBaseController::registerClass() {
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<ZDAccountSetupBaseController>(
      "ZDAccountSetupBaseController", "ZDFormControllerHelper");
  page.outlets = {{"privacyDisclosure", zd_layout::outlet(&ZDAccountSetupBaseController::setPrivacyDisclosure)}};
  page.actions = {{"cancelSetup", zd_layout::action(&ZDAccountSetupBaseController::cancelSetup)}};
}

void ZDAccountSetupBaseController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("udid", ZDDeviceIdentifier::uniqueIdentifier());
}

void ZDAccountSetupBaseController::onFormSubmitted() {
  // An additional credential does not change who is signed in, so this path skips the bootstrap
  // and its loading screen.
  if (mAddingAdditionalCredential) {
    ZuraDuzav::setLoggedInUserHasNonDeviceCredential(true);
    pushCompletionControllerOrPopOut();
    return;
  }
  showLoadingScreen();
  // Must come before the bootstrap, which would otherwise start with the old credentials still in
  // place.
  if (ZDProvider* provider = ZuraDuzav::provider()) provider->destroyLocalCredentials();
  // Whatever the outcome, the flow goes on with the account the device has now.
  const ZDDelegate done(this, &ZDAccountSetupBaseController::onBootstrapDone);
  ZuraDuzav::doBootstrap(false, done, done);
}

// Serves as both success and failure delegate, hence the ignored values; the loading screen from
// onFormSubmitted is taken down either way.
void ZDAccountSetupBaseController::onBootstrapDone(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ZuraDuzav::reloadInactiveTabBars();
  pushCompletionControllerOrPopOut();
}

void ZDAccountSetupBaseController::pushCompletionControllerOrPopOut() {
  // A valid delegate takes over completely: nothing is pushed or popped here.
  if (mCompletionDelegate.isValid()) {
    mCompletionDelegate.invoke();
    return;
  }
  ns::Ref<ui::ViewController> next = controllerToPushOnCompletion();
  ui::NavigationController* stack = navigationController();
  if (next && stack != nullptr) {
    next->navigationItem().setHidesBackButton(true);
    // The message page must know where to return before it is shown. The target is null unless a
    // credential is being added and a page outside the flow lies above the root.
    if (auto* message = dynamic_cast<ZDShowMessageAndReturnController*>(next.get()))
      message->setControllerToPopTo(ns::Ref<ui::ViewController>(getControllerToPopTo()));
    stack->pushViewController(next, true);
    return;
  }
  popOutOfAccountFlow();
}

void ZDAccountSetupBaseController::popOutOfAccountFlow() {
  ui::NavigationController* stack = navigationController();
  if (stack == nullptr) return;
  // The modal case comes first, since there the parent dismisses the whole stack and no page is
  // popped.
  if (isInModalController()) {
    stack->parentViewController()->dismissModalViewControllerAnimated(true);
  } else if (ui::ViewController* target = getControllerToPopTo()) {
    stack->popToViewController(target, true);
  } else {
    stack->popToRootViewControllerAnimated(true);
  }
}

ui::ViewController* ZDAccountSetupBaseController::getControllerToPopTo() const {
  ui::NavigationController* stack = navigationController();
  if (!mAddingAdditionalCredential || stack == nullptr) return nullptr;
  const auto& pages = stack->viewControllers();
  // Walks down from the top and stops before the root. With root, settings and two set-up pages,
  // indexes 3 and 2 are passed over and 1 is returned; with root and one set-up page the result is
  // null, and popOutOfAccountFlow goes to the root.
  for (size_t index = pages.size(); index-- > 1;) {
    if (dynamic_cast<ZDAccountSetupBaseController*>(pages[index].get()) == nullptr) return pages[index].get();
  }
  return nullptr;
}

// True implies that both the stack and its parent exist, which callers rely on when they use them
// unchecked.
bool ZDAccountSetupBaseController::isInModalController() const {
  ui::NavigationController* stack = navigationController();
  ui::ViewController* parent = stack != nullptr ? stack->parentViewController() : nullptr;
  return parent != nullptr && parent->modalViewController() != nullptr;
}

void ZDAccountSetupBaseController::cancelSetup() {
  // The delegate wins over dismissal. With neither a delegate nor a modal parent, the page stays
  // where it is.
  if (mCancelDelegate.isValid()) {
    mCancelDelegate.invoke();
  } else if (isInModalController()) {
    navigationController()->parentViewController()->dismissModalViewControllerAnimated(true);
  }
}

ns::Ref<ui::ViewController> ZDAccountSetupBaseController::messagePage(const std::string& titleLabel,
                                                                      const std::string& message,
                                                                      const std::string& title) {
  return ZDShowMessageAndReturnController::messagePage(titleLabel, message, title);
}

ns::Ref<ui::ViewController> ZDAccountSetupBaseController::getStandardLoggedInController() {
  ns::Ref<ui::ViewController> page = messagePage(
      "Switch Accounts", "You are now logged into ZuraDuzav as:\n " + ZuraDuzav::lastLoggedInUserName(), "");
  if (page) page->navigationItem().setHidesBackButton(true);
  return page;
}

void ZDAccountSetupBaseController::setIntroFlowFullscreen(bool fullscreen) {
  // Does nothing when no hooks are installed or no intro navigation is active.
  ZDPageHooks* hooks = ZDPageHooks::installed();
  if (ZDIntroNavigationBase* intro = hooks != nullptr ? hooks->activeIntroNavigationController() : nullptr)
    intro->setFullscreenFrame(fullscreen);
}
