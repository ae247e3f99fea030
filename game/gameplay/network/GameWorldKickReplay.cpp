// GameWorldKickReplay: forwarding to the world.
#include "game/gameplay/network/GameWorldKickReplay.h"

#include "game/gameplay/world/GameWorld.h"

// Passes each call straight to the world, adding no checks, so the caller's array must hold
// `count` items.
void GameWorldKickReplay::GetBlockerSyncPackets(BlockerSyncData* items, int count) {
  world_.GetBlockerSyncPackets(items, count);
}

void GameWorldKickReplay::SyncBlockersFromPackets(const BlockerSyncData* items, int count) {
  world_.SyncBlockersFromPackets(items, count);
}

void GameWorldKickReplay::ForceKickedTimeOut() { world_.ForceKickedTimeOut(); }
