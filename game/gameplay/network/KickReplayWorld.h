// KickReplayWorld: what the head-to-head kick factories need of the world: the moving blockers'
// states to send with a kick and to set from a received one, and the forced end of a kick the
// remote player never took. The game world provides it; tests replay kicks against their own.
#pragma once

#include "game/gameplay/network/BlockerSyncData.h"

class KickReplayWorld {
 public:
  virtual ~KickReplayWorld() = default;

  // Writes up to `count` moving blockers into `items`; the records after the last get index -1.
  virtual void GetBlockerSyncPackets(BlockerSyncData* items, int count) = 0;
  // Sets the blockers named by `items`, up to the first index -1 or `count` records.
  virtual void SyncBlockersFromPackets(const BlockerSyncData* items, int count) = 0;
  // Ends the current kick as timed out (a miss).
  virtual void ForceKickedTimeOut() = 0;
};
