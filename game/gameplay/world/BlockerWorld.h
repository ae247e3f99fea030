// BlockerWorld: what a blocker needs of the world it stands in, and nothing more. The game world
// implements it; a blocker finds it through its owning phase and, in a phase that does not
// implement it, behaves as in a world without flames that hears of no hits.
#pragma once

class BlockerWorld {
 public:
  virtual ~BlockerWorld() = default;

  // While the ball burns it passes through blockers, knocking them down.
  virtual bool AreFlamesEnabled() const = 0;
  virtual void DisableFlames() = 0;
  // A blocker was hit: the player's run of goals ends, and the obstacle-hit event is raised.
  virtual void KillStreak() = 0;
  virtual void OnObstacleHit() = 0;
};
