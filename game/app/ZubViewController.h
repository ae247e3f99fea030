// ZubViewController: the game's view controller over the framework's. It builds the screen for a
// number (1 main menu, 2 classic, 3 time attack, 4 practice, 5 tutorial, 6 target practice,
// 7 head-to-head, 8 send-a-shot, 9 skill shot; 0 nothing; any other number the title menu with its
// start-up flag), hands each screen the quote id of the one it replaces, preloads
// the game, prepares the more-games page, initialises the social client on the first
// become-active, lets a screen be launched from outside (a received shot challenge) and owns the
// head-to-head match manager.
//
// Screen loop: a screen whose Tick returns a number is released at the end of that frame (its
// quote id kept in lastQuote) and the new one is built at the start of the next frame. A screen
// still current when another is built (a launch from outside, a direct switch) is released the same
// way first. A launch from outside is first offered to the current screen; when the screen does not
// take it, the switch happens on the next pass of the main run loop, never from inside a screen's
// Tick or Draw.
//
// Threads: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/IPhoneApp/shell/IPhoneViewController.h"
#include "game/frontend/multiplayer/GameModeLauncher.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"

class ZubPhase;
class ZubViewControllerNetHandler;

class ZubViewController : public IPhoneViewController, public GameModeLauncher {
 public:
  // Screen numbers.
  enum ScreenMode : int {
    kNoScreen = 0,
    kMainMenu = 1,
    kClassic = 2,
    kTimeAttack = 3,
    kPractice = 4,
    kTutorial = 5,
    kTargetPractice = 6,
    kHeadToHead = 7,
    kSendAShot = 8,
    kSkillShot = 9,
    kLaunch = -1,
  };

  // Told of every screen built (with the quote id it was given) and released (with the quote id it
  // hands on). The screen lives for the call.
  struct ScreenObserver {
    std::function<void(int mode, ZubPhase& screen, int quote)> built;
    std::function<void(ZubPhase& screen, int quote)> released;
  };

  // `seed` replaces the time as the random generator's seed (repeatable runs); none: the time.
  ZubViewController(IPhoneAppDelegate* delegate, std::optional<unsigned> seed);

  void doPhaseChange(int mode) override;
  void releaseCurrentScreenMode() override;
  void loadView() override;
  void preLoad() override;
  void lateLoad() override;
  void deallocPreLoads() override;

  // Offers `mode` to the current screen; when it does not take it, replaces the current screen by
  // `mode` on the next pass of the main run loop. Nothing without a current screen.
  void LaunchGameMode(int mode) override;
  // The social client's start, once (then the challenge manager hears the client's challenges);
  // match networking is bound to this controller every time.
  void initOF();
  // Closes the framework's open alert (entering the background).
  void DismissOpenAlert();
  // A script's dashboard line: start, leaderboards, highscores <leaderboard id>, achievements,
  // challenges, friends, forums, chat, invitations or switch-user; another name gets a log line.
  void dashboardRequested(const std::string& page, const std::string& argument) override;

  void SetScreenObserver(ScreenObserver observer) { observer_ = std::move(observer); }
  ZubPhase* CurrentScreen() const;
  int lastQuote() const { return last_quote_; }
  MultiplayerManager& multiplayerManager() { return multiplayer_manager_; }
  // The seed the preload gave the random generator.
  unsigned seedUsed() const { return seed_used_; }

 protected:
  ~ZubViewController() override;
  void viewDidLoad() override;

 private:
  std::unique_ptr<ZubPhase> BuildScreen(int mode);

  int last_quote_ = 0;
  MultiplayerManager multiplayer_manager_;
  std::unique_ptr<ZubViewControllerNetHandler> net_handler_;
  std::optional<unsigned> seed_;
  unsigned seed_used_ = 0;
  ScreenObserver observer_;
};
