// GameModeLauncher: what the challenge manager needs of the game's view controller: a way to start a
// screen from outside the frame loop (a received shot challenge starts screen 8). The view
// controller implements it; tests implement it to see what was launched. Main thread only.
#pragma once

class GameModeLauncher {
 public:
  virtual ~GameModeLauncher() = default;

  // Offers screen `mode` to the current screen and, when it does not take it, switches to it.
  virtual void LaunchGameMode(int mode) = 0;
};
