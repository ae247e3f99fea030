// BlockerTracker: counts blocker hits within a kick, adds them to the statistics and awards the
// blocker achievements. SetupGameEvents subscribes two handlers and keeps a copy of the lists; the
// destructor removes exactly those, so the lists must outlive the tracker. Main thread.
#pragma once

#include "game/gameplay/events/GameEvents.h"

class BlockerTracker {
 public:
  BlockerTracker() = default;
  virtual ~BlockerTracker();
  BlockerTracker(const BlockerTracker&) = delete;
  BlockerTracker& operator=(const BlockerTracker&) = delete;

  void SetupGameEvents(const GameEvents& events);
  void NewKick(const KickInfo& kick);
  void BlockerHit();
  void CheckBlockerAchievements();

  int GetHitsThisKick() const { return hits_this_kick; }

 private:
  void Unsubscribe();

  int hits_this_kick = 0;
  GameEvents events;
  bool subscribed = false;
};
