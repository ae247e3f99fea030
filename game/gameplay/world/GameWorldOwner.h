// GameWorldOwner: what the game world asks of the game mode that owns it. The mode base implements
// it; the world holds it by reference (not owned) for its whole life.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class GoalTracker;
class KickParameterFactory;
struct ScoreInfo;

class GameWorldOwner {
 public:
  virtual ~GameWorldOwner() = default;

  // The factory of the current kick (the network one in a match, else the local one).
  virtual KickParameterFactory& GetKickFactory() = 0;
  // The player taking the current kick.
  virtual int GetCurrentPlayer() const = 0;
  // The mode's goal tracker: its records go with the world's tracker-info and kick-finished
  // events, and whether it has decided this kick holds the kick's end.
  virtual GoalTracker& GetGoalTracker() = 0;
  // A player's score entry; null when the mode keeps none for that player.
  virtual const ScoreInfo* GetScoreInfo(int player) const = 0;
  // The mode's draw for this kick against which glory shots are rationed (0 to 10 in the modes).
  virtual float GetGloryDraw() const = 0;
  // Play speed: the scale now and the one it eases toward.
  virtual void SetGameTimeScale(float scale) = 0;
  virtual void SetTargetGameTimeScale(float target) = 0;
  // Whether a ball crossing the goal line at `crossing` hits the mode's sweet spot.
  virtual bool IsSweetGoal(const VyrVector3& crossing) const = 0;
  // Buttons the world does not handle itself (every id but the glory camera's).
  virtual void ButtonPressed(int id) = 0;
  virtual void ButtonReleased(int id) = 0;
};
