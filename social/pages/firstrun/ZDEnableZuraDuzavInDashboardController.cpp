// The game's tab before approval: enabling the platform, or the device's leaderboards.
#include "social/pages/firstrun/ZDEnableZuraDuzavInDashboardController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

ns::Ref<ZDEnableZuraDuzavInDashboardController> ZDEnableZuraDuzavInDashboardController::page() {
  return ns::Ref<ZDEnableZuraDuzavInDashboardController>::adopt(new ZDEnableZuraDuzavInDashboardController());
}

ZDEnableZuraDuzavInDashboardController::ZDEnableZuraDuzavInDashboardController()
    : ZDViewController(std::string("EnableZuraDuzavInDashboard") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDEnableZuraDuzavInDashboardController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (appNameLabel_) appNameLabel_->setText(ZuraDuzav::applicationDisplayName() + " is Rivez Enabled!");
}

void ZDEnableZuraDuzavInDashboardController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  const bool canEnable = ZuraDuzav::isServerConfigured();
  if (!canEnable && pitchLabel_) pitchLabel_->setText(ZuraDuzav::kNoServerConfiguredText);
  ns::Ref<ZDGameProfilePageInfo> game = ZuraDuzav::localGameProfileInfo();
  const bool hasBoards = game && game->hasLeaderboards();
  if ((canEnable && hasBoards) || !leaderboardsButton_ || !enableZuraDuzavButton_) return;
  // Moved once: the page appears again on every return to its tab, and a second move would carry
  // the button on towards the hidden one.
  if (leaderboardsButton_->isHidden() || enableZuraDuzavButton_->isHidden()) return;
  // The button left alone takes the middle of the row the two buttons shared.
  const ui::Point enable = enableZuraDuzavButton_->center();
  const ui::Point boards = leaderboardsButton_->center();
  leaderboardsButton_->setHidden(!hasBoards);
  enableZuraDuzavButton_->setHidden(!canEnable);
  ui::Button& alone = canEnable ? *enableZuraDuzavButton_ : *leaderboardsButton_;
  alone.setCenter(ui::Point{(enable.x + boards.x) / 2, boards.y});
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
  ZuraDuzav::allowErrorScreens(true);
  auto* root = dynamic_cast<ZDRootController*>(ZuraDuzav::getRootController());
  auto* tabs = root != nullptr ? dynamic_cast<ZDTabBarController*>(root->contentController()) : nullptr;
  if (tabs == nullptr) return;
  tabs->forceUnloadAllTabs();
  tabs->showTabAtIndex(0);
}

void ZDEnableZuraDuzavInDashboardController::clickedLeaderboards() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Leaderboard");
  ui::NavigationController* stack = navigationController();
  if (!loaded || stack == nullptr) return;
  if (auto* boards = dynamic_cast<ZDLeaderboardController*>(loaded.get()))
    boards->setGameProfileInfo(ZuraDuzav::localGameProfileInfo());
  stack->pushViewController(loaded, true);
}
