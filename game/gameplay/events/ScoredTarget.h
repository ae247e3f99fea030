// ScoredTarget: what the goal tracker reads of a struck target (the player who owns it and how fast
// it moves). Target practice's targets implement it; the bullseye and target-hit events carry it.
#pragma once

class ScoredTarget {
 public:
  virtual ~ScoredTarget() = default;

  // Index of the player the target belongs to.
  virtual int GetOwningPlayer() const = 0;
  // Movement speed in m/s; above 0 for a moving target.
  virtual float GetMovementSpeed() const = 0;
};
