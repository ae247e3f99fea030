// The social-network chooser.
#include "social/pages/firstrun/ZDSelectAccountTypeController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

// Lets the player pick a social network and opens the matching login page. The two button handlers
// differ only in the network name they pass to one shared routine, which loads that login page,
// hands over this page's delegates and pushes it. The press bindings are kept in optional ids so
// that registering again can replace them. Appearing and disappearing switch the intro flow's
// full-screen state on and off as a pair.
ZDSelectAccountTypeController::ZDSelectAccountTypeController()
    : ZDAccountSetupBaseController(std::string("SelectAccountType") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  setTitle("Sign In");
}

void ZDSelectAccountTypeController::registerClass() {
  using Page = ZDSelectAccountTypeController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDSelectAccountTypeController", "ZDAccountSetupBaseController");
  page.outlets = {{"facebookButton", zd_layout::outlet(&Page::setFacebookButton)},
                  {"twitterButton", zd_layout::outlet(&Page::setTwitterButton)},
                  {"zuraDuzavNotice", zd_layout::outlet(&Page::setZuraDuzavNotice)},
                  {"socialNetworkNotice", zd_layout::outlet(&Page::setSocialNetworkNotice)}};
}

void ZDSelectAccountTypeController::registerActionsNow() {
  // The page registers again each time it reappears: the earlier binding goes first. The buttons
  // hold the page weakly, as the form's own actions do not keep a page alive off screen either.
  bindButton(mTwitterButton.get(), mTwitterAction, &ZDSelectAccountTypeController::_onPressedTwitter);
  bindButton(mFacebookButton.get(), mFacebookAction, &ZDSelectAccountTypeController::_onPressedFacebook);
}

void ZDSelectAccountTypeController::bindButton(ui::Button* button, std::optional<int>& binding,
                                               void (ZDSelectAccountTypeController::*pressed)()) {
  if (button == nullptr) return;
  // Without this, a page that had appeared twice would run the handler twice for one tap and push
  // two login pages.
  if (binding) button->removeAction(*binding);
  ns::Weak<ZDSelectAccountTypeController> page(this);
  binding = button->addAction(
      [page, pressed](ui::Control&, unsigned) {
        // The locked reference keeps the page alive until the handler returns; if the page is
        // already gone, the tap does nothing.
        if (ns::Ref<ZDSelectAccountTypeController> chooser = page.lock()) (chooser.get()->*pressed)();
      },
      ui::kControlEventTouchUpInside);
}

void ZDSelectAccountTypeController::_onPressedTwitter() { _pushAccountSetupControllerFor("Twitter"); }

void ZDSelectAccountTypeController::_onPressedFacebook() { _pushAccountSetupControllerFor("Facebook"); }

// The page name is built from the network, so "Twitter" loads "TwitterAccountLogin"; a new network
// needs a page registered under that pattern.
void ZDSelectAccountTypeController::_pushAccountSetupControllerFor(const std::string& network) {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(network + "AccountLogin");
  ui::NavigationController* stack = navigationController();
  if (!page || stack == nullptr) return;
  // The loader returns a plain view controller, so the delegates can be set only after this cast.
  // They go in before the push, so the login page has them by the time it appears. A page of
  // another type is still pushed, without delegates.
  if (auto* flowPage = dynamic_cast<ZDAccountFlowPage*>(page.get())) {
    flowPage->setCancelDelegate(cancelDelegate());
    flowPage->setCompletionDelegate(completionDelegate());
  }
  stack->pushViewController(page, true);
}

void ZDSelectAccountTypeController::viewWillAppear(bool animated) {
  ZDAccountSetupBaseController::viewWillAppear(animated);
  setIntroFlowFullscreen(true);
}

void ZDSelectAccountTypeController::viewWillDisappear(bool animated) {
  // Undoes the switch made in viewWillAppear, in mirrored order: the base class runs first on the
  // way in and last on the way out.
  setIntroFlowFullscreen(false);
  ZDAccountSetupBaseController::viewWillDisappear(animated);
}
