// RestartableGame: what the pause menu and the results screens need of the game mode that owns
// them: starting the game over. The mode base implements it; the screens never own the mode.
#pragma once

class RestartableGame {
 public:
  // Starts the mode's game afresh (the screens call it from their restart and play-again buttons).
  virtual void RestartGame() = 0;

 protected:
  ~RestartableGame() = default;
};
