// GoalCorrectionInbox: the goal correction that waits for the head-to-head mode's next kick set-up.
// Only a well-formed 10001 packet (16 bytes, flag bytes 0 or 1) from one of the match's players is
// kept, replacing the one waiting; anything else is dropped and leaves the waiting one as it was.
//
// Value type; the manager is only read while receiving. Main thread only.
#pragma once

#include <optional>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetPacketBase.h"
#include "game/gameplay/network/GoalCorrectionPacket.h"

class MultiplayerManager;

class GoalCorrectionInbox {
 public:
  // Keeps `packet` when it is a goal correction from one of the first `player_count` players of
  // `manager`; logs one older than `round` - 1. True when it was kept.
  bool Receive(const NetPacketBase* packet, const VyrString& sender, const MultiplayerManager& manager,
               int player_count, int round);
  void Clear() {
    pending_.reset();
    sender_ = -1;
  }

  bool HasPending() const { return pending_.has_value(); }
  const std::optional<GoalCorrectionPacket>& GetPending() const { return pending_; }
  // The sender's player index; -1 with nothing waiting.
  int GetSender() const { return sender_; }

 private:
  std::optional<GoalCorrectionPacket> pending_;
  int sender_ = -1;
};
