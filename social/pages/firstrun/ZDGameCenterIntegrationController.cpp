// The game-network page at the end of the first-run flow.
#include "social/pages/firstrun/ZDGameCenterIntegrationController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/pages/firstrun/ZDIntroFlow.h"

// Names the running game in a label and ends the first-run flow when the continue action fires.
// The label and the action are bound by the names given in registerClass(), so those must match
// the names in the page's layout.
ZDGameCenterIntegrationController::ZDGameCenterIntegrationController()
    : ZDViewController(std::string("GameCenterIntegration") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDGameCenterIntegrationController> ZDGameCenterIntegrationController::page() {
  return ns::Ref<ZDGameCenterIntegrationController>::adopt(new ZDGameCenterIntegrationController());
}

void ZDGameCenterIntegrationController::registerClass() {
  using Page = ZDGameCenterIntegrationController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDGameCenterIntegrationController", "UIViewController");
  page.outlets = {{"nowPlayingLabel", zd_layout::outlet(&Page::setNowPlayingLabel)}};
  page.actions = {{"onContinue", zd_layout::action(&Page::onContinue)}};
}

void ZDGameCenterIntegrationController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  if (nowPlayingLabel_) {
    // Cleared first, so a game without a display name shows an empty line and not the layout's
    // text or a bare "Now Playing ".
    nowPlayingLabel_->setText("");
    if (!ZuraDuzav::applicationDisplayName().empty()) nowPlayingLabel_->setText(zd_intro::nowPlayingText());
  }
  // The page is left through onContinue, so the way back to the page before it is taken away.
  navigationItem().setHidesBackButton(true);
}

void ZDGameCenterIntegrationController::viewDidAppear(bool animated) {
  ZDViewController::viewDidAppear(animated);
  // Done without animation once the page has appeared; a page outside a navigation stack has no
  // bar to hide.
  if (ui::NavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void ZDGameCenterIntegrationController::onContinue() { zd_intro::finishFlow(); }
