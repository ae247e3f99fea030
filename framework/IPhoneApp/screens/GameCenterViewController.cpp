// Presenting the record screens and handing their end to the presenter.
#include "framework/IPhoneApp/screens/GameCenterViewController.h"

#include "platform/ui/system/Screen.h"

// Forms a clear layer between the game's controller and the platform's record screens. A launch
// call makes the platform screen, becomes its delegate and presents it. The finish callback then
// goes through screenFinished, which removes that screen and passes the same callback on to the
// parent controller.
void GameCenterViewController::loadView() {
  setModalPresentationStyle(ui::ModalPresentationStyle::PageSheet);
  auto view = ns::make<ui::View>(ui::Screen::mainScreen().applicationFrame());
  view->setBackgroundColour(ui::Colour::clear());
  view->setOpaque(false);
  setView(view);
}

void GameCenterViewController::launchGameCenterLeaderboards() {
  auto screen = ns::make<gk::LeaderboardViewController>();
  screen->setLeaderboardDelegate(this);
  presentModalViewController(screen, true);
}

void GameCenterViewController::launchGameCenterAchievements() {
  auto screen = ns::make<gk::AchievementViewController>();
  screen->setAchievementDelegate(this);
  presentModalViewController(screen, true);
}

template <typename Delegate, typename Screen>
void GameCenterViewController::screenFinished(Screen& screen, void (Delegate::*report)(Screen&)) {
  // Dismissing may drop the last reference to the screen, and the presenter's report may release
  // this controller, so both are held until the return.
  ns::Ref<Screen> keepAlive(&screen);
  ns::Ref<GameCenterViewController> self(this);
  if (modalViewController() == &screen) dismissModalViewControllerAnimated(false);
  // The cast gives null when there is no parent or it does not implement Delegate; the news then
  // ends here.
  if (auto* presenter = dynamic_cast<Delegate*>(parentViewController())) (presenter->*report)(screen);
}

void GameCenterViewController::leaderboardViewControllerDidFinish(gk::LeaderboardViewController& screen) {
  screenFinished(screen, &gk::LeaderboardViewControllerDelegate::leaderboardViewControllerDidFinish);
}

void GameCenterViewController::achievementViewControllerDidFinish(gk::AchievementViewController& screen) {
  screenFinished(screen, &gk::AchievementViewControllerDelegate::achievementViewControllerDidFinish);
}
