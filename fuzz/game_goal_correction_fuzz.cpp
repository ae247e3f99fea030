// Fuzz target: goal corrections as a head-to-head peer (or anyone else) can send them. The input is
// a run of frames {sender (1 byte: the peer, this player, a stranger or no id), round (1 byte),
// length (2 bytes), bytes}; each frame passes the transport's check and reaches the mode's inbox.
// Besides memory errors it checks that a correction is kept only from a player, only as a
// well-formed 16-byte packet, and that anything dropped leaves the waiting one as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "fuzz/FuzzMatchConnection.h"
#include "game/gameplay/network/GoalCorrectionInbox.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MultiplayerManager manager(std::make_unique<FuzzMatchConnection>());
  ConnectToPeer(manager);
  GoalCorrectionInbox inbox;
  size_t at = 0;
  while (at + 4 <= size) {
    const char* sender = kFuzzSenders[data[at] % 4];
    const int round = data[at + 1];
    const size_t length = std::min<size_t>(data[at + 2] | data[at + 3] << 8, size - at - 4);
    const uint8_t* bytes = data + at + 4;
    at += 4 + length;
    const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(bytes, length);
    if (!packet) continue;
    const GoalCorrectionInbox before = inbox;
    const bool kept = inbox.Receive(packet->Packet(), sender, manager, 2, round);
    const int from = *sender == '\0' ? -1 : manager.GetPlayerIDFromGameCenterID(sender);
    if (kept) {
      Check(from >= 0 && from < 2 && inbox.GetSender() == from);
      Check(length == GoalCorrectionPacket::kSize && inbox.HasPending());
      // The flags and the round are the received ones.
      const std::vector<uint8_t> wire = inbox.GetPending()->ToWire();
      Check(wire[8] == bytes[8] && wire[9] == bytes[9] &&
            std::equal(wire.begin() + 12, wire.end(), bytes + 12));
    } else {
      Check(inbox.GetSender() == before.GetSender() && inbox.HasPending() == before.HasPending());
      if (before.HasPending()) Check(inbox.GetPending()->ToWire() == before.GetPending()->ToWire());
    }
  }
  return 0;
}
