// GoalCorrectionInbox: the checks a received goal correction passes before it waits.
#include "game/gameplay/network/GoalCorrectionInbox.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"

// Parses the packet, resolves its sender to a player index, and only then replaces the waiting
// correction, setting packet and sender together so that they always match.
bool GoalCorrectionInbox::Receive(const NetPacketBase* packet, const VyrString& sender,
                                  const MultiplayerManager& manager, int player_count, int round) {
  const std::optional<GoalCorrectionPacket> correction = GoalCorrectionPacket::FromPacket(packet);
  if (!correction) return false;
  const int player = sender.empty() ? -1 : manager.GetPlayerIDFromGameCenterID(sender);
  if (player < 0 || player >= player_count) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "HorseMode: goal correction from '%s', not a player: dropped",
                sender.c_str());
    return false;
  }
  // Age is only logged and the correction is still kept: in round 7, one from round 5 is logged,
  // one from round 6 is not.
  if (correction->round < round - 1)
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Very old Goal correction packet received");
  pending_ = correction;
  sender_ = player;
  return true;
}
