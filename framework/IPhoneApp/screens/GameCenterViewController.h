// GameCenterViewController: a clear, full-screen controller that the framework's view controller
// presents over the game to show the platform's leaderboards or achievements screen. It presents
// that screen, hears when it is done, dismisses it and passes the news to its own presenter (which
// implements the same delegate interface), which then dismisses this controller. Main thread only.
#pragma once

#include "platform/gk/AchievementViewController.h"
#include "platform/gk/LeaderboardViewController.h"
#include "platform/ui/views/ViewController.h"

class GameCenterViewController : public ui::ViewController,
                                 public gk::LeaderboardViewControllerDelegate,
                                 public gk::AchievementViewControllerDelegate {
 public:
  GameCenterViewController() { setTitle("Game Center"); }

  void launchGameCenterLeaderboards();
  void launchGameCenterAchievements();

  void leaderboardViewControllerDidFinish(gk::LeaderboardViewController& screen) override;
  void achievementViewControllerDidFinish(gk::AchievementViewController& screen) override;

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override { return true; }

 protected:
  void loadView() override;

 private:
  // Dismisses the finished screen at once, then tells the presenter when it listens for Delegate.
  template <typename Delegate, typename Screen>
  void screenFinished(Screen& screen, void (Delegate::*report)(Screen&));
};
