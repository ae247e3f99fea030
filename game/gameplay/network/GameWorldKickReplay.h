// GameWorldKickReplay: the game world as the head-to-head kick factories see it (KickReplayWorld):
// its blocker sync and its forced time-out, forwarded. The world is not owned and must outlive it.
#pragma once

#include "game/gameplay/network/KickReplayWorld.h"

class GameWorld;

class GameWorldKickReplay : public KickReplayWorld {
 public:
  explicit GameWorldKickReplay(GameWorld& world) : world_(world) {}

  void GetBlockerSyncPackets(BlockerSyncData* items, int count) override;
  void SyncBlockersFromPackets(const BlockerSyncData* items, int count) override;
  void ForceKickedTimeOut() override;

 private:
  GameWorld& world_;
};
