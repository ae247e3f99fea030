// RecordingReplayWorld: a KickReplayWorld for tests: it reports the moving blockers it is given,
// keeps the records a replay sets, and counts forced time-outs.
#pragma once

#include <vector>

#include "game/gameplay/network/KickReplayWorld.h"

class RecordingReplayWorld : public KickReplayWorld {
 public:
  void GetBlockerSyncPackets(BlockerSyncData* items, int count) override {
    for (int i = 0; i < count; ++i) {
      items[i] = i < static_cast<int>(moving_blockers.size()) ? moving_blockers[static_cast<std::size_t>(i)]
                                                              : BlockerSyncData();
    }
  }
  void SyncBlockersFromPackets(const BlockerSyncData* items, int count) override {
    synced.clear();
    for (int i = 0; i < count && items[i].object_index != BlockerSyncData::kEndOfArray; ++i) {
      synced.push_back(items[i]);
    }
    ++syncs;
  }
  void ForceKickedTimeOut() override { ++forced_time_outs; }

  std::vector<BlockerSyncData> moving_blockers;
  std::vector<BlockerSyncData> synced;
  int syncs = 0;
  int forced_time_outs = 0;
};
