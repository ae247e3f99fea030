// GameTestDelegate: the application delegate of the test context: the game's start-up record, a
// plain application object, the audio manager and the test view controller on a headless surface.
#pragma once

#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "tests/game/context/GameTestViewController.h"

class GameTestDelegate : public IPhoneAppDelegate {
 public:
  explicit GameTestDelegate(unsigned seed) : seed_(seed) {}
  ~GameTestDelegate() override;

  // The game's start-up record, with the log going to the callback target only.
  static IPhoneAppConfig GameConfig();

  void CreateApplication(const IPhoneAppConfig& config) override;
  void CreateGameViewController() override;
  GameTestViewController& controller() { return static_cast<GameTestViewController&>(*gameViewController()); }

 private:
  unsigned seed_;
};
