// The game's tab before approval: enabling the platform, or the device's leaderboards (and, without
// a server, its achievements).
#include "social/pages/firstrun/ZDEnableZuraDuzavInDashboardController.h"

#include <utility>
#include <vector>

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDAchievementListPageBase.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

// Fits the page to whether a server is configured: the texts once when the view loads, the row of
// buttons at every appearance. Enabling records the approval and opens the account flow, whose end
// calls switchToOnlineMode; that tears down the tabs this page sits in and shows the first one
// again. Error screens are off from the enabling tap until switchToOnlineMode, so the two calls
// belong together. Both list buttons go through pushGamePage, which hands the page the local game
// profile before pushing it.
ns::Ref<ZDEnableZuraDuzavInDashboardController> ZDEnableZuraDuzavInDashboardController::page() {
  return ns::Ref<ZDEnableZuraDuzavInDashboardController>::adopt(new ZDEnableZuraDuzavInDashboardController());
}

ZDEnableZuraDuzavInDashboardController::ZDEnableZuraDuzavInDashboardController()
    : ZDViewController(std::string("EnableZuraDuzavInDashboard") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDEnableZuraDuzavInDashboardController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  // The platform's headline promises what a server gives; without one the page tells what stays.
  const bool hasServer = ZuraDuzav::isServerConfigured();
  // Both suffixes bring their own leading space: a game named "Chess" reads "Chess is Rivez
  // Enabled!" or "Chess on This Device".
  if (appNameLabel_) {
    appNameLabel_->setText(ZuraDuzav::applicationDisplayName() +
                           (hasServer ? " is Rivez Enabled!" : kNoServerHeadlineSuffix));
  }
  // With a server the label keeps the text its layout gave it.
  if (!hasServer && pitchLabel_) pitchLabel_->setText(kNoServerPitch);
}

void ZDEnableZuraDuzavInDashboardController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  const bool canEnable = ZuraDuzav::isServerConfigured();
  ns::Ref<ZDGameProfilePageInfo> game = ZuraDuzav::localGameProfileInfo();
  const bool hasBoards = game && game->hasLeaderboards();
  // Needs canEnable to be false, so the enable and achievements buttons are never shown together
  // and the row holds at most two, which is all the placing below handles.
  const bool hasAchievements = !canEnable && game && game->hasAchievements();
  std::vector<ui::Button*> row;
  for (const auto& [button, shown] : {std::pair{enableZuraDuzavButton_.get(), canEnable},
                                      std::pair{leaderboardsButton_.get(), hasBoards},
                                      std::pair{achievementsButton_.get(), hasAchievements}}) {
    // A button the layout leaves out takes no place in the row.
    if (button == nullptr) continue;
    button->setHidden(!shown);
    if (shown) row.push_back(button);
  }
  // Centred under the text, which the tab keeps in view (the page can be wider than what shows), and
  // placed afresh so that every return to the tab places them the same.
  const double middle = pitchLabel_ ? pitchLabel_->center().x : view().bounds().size.width / 2;
  if (row.size() == 1) row[0]->setCenter(ui::Point{middle, row[0]->center().y});
  if (row.size() >= 2) {
    // Half a button plus half the gap, with both taken to be as wide as the first. Width 120 and
    // gap 8 give 64: around a middle of 160 the centres are 96 and 224, so the edges at 156 and
    // 164 lie 8 apart.
    const double apart = (row[0]->frame().size.width + kButtonGap) / 2;
    row[0]->setCenter(ui::Point{middle - apart, row[0]->center().y});
    row[1]->setCenter(ui::Point{middle + apart, row[1]->center().y});
  }
}

void ZDEnableZuraDuzavInDashboardController::clickedEnableZuraDuzav() {
  ZuraDuzav::allowErrorScreens(false);
  ZuraDuzav::setUserApprovedRivez();
  ZuraDuzav::presentConfirmAccountModal(
      ZDDelegate(this, &ZDEnableZuraDuzavInDashboardController::switchToOnlineMode), true);
}

void ZDEnableZuraDuzavInDashboardController::switchToOnlineMode(const ns::Value&, const ns::Value&) {
  // Unloading the tabs frees this page; it stays alive to the end of the call.
  ns::Ref<ZDEnableZuraDuzavInDashboardController> keepAlive(this);
  // Comes before the early return, so error screens are back on even when no tab bar is found.
  ZuraDuzav::allowErrorScreens(true);
  auto* root = dynamic_cast<ZDRootController*>(ZuraDuzav::getRootController());
  auto* tabs = root != nullptr ? dynamic_cast<ZDTabBarController*>(root->contentController()) : nullptr;
  if (tabs == nullptr) return;
  // Unloading goes first, so that tab 0 is built anew and does not return as it was before the
  // approval.
  tabs->forceUnloadAllTabs();
  tabs->showTabAtIndex(0);
}

void ZDEnableZuraDuzavInDashboardController::clickedLeaderboards() { pushGamePage("Leaderboard"); }

void ZDEnableZuraDuzavInDashboardController::clickedAchievements() {
  ns::Ref<ui::ViewController> page = pushGamePage("AchievementList");
  // A null page, when nothing was pushed, fails this cast as well, so the call below runs only
  // after a successful push.
  if (auto* achievements = dynamic_cast<ZDAchievementListPageBase*>(page.get())) {
    achievements->postPushAchievementListController();
  }
}

ns::Ref<ui::ViewController> ZDEnableZuraDuzavInDashboardController::pushGamePage(const char* name) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(name);
  ui::NavigationController* stack = navigationController();
  if (!loaded || stack == nullptr) return nullptr;
  // Set before the push, so the page has its game by the time it appears.
  ZDGameProfileController::setPushControllerData(*loaded, ZuraDuzav::localGameProfileInfo().get());
  stack->pushViewController(loaded, true);
  return loaded;
}
