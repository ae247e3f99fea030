// GamePacketWire: the shared header and the checks on received packets.
#include "game/gameplay/network/GamePacketWire.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrEndian.h"

namespace GamePacketWire {

// Builds the header of outgoing packets and checks that of received ones before their fields are
// read. StartWire needs a size of at least 8, as it writes bytes 4 to 7 unchecked; type 10001
// (0x2711) is stored as 11 27.
std::vector<uint8_t> StartWire(uint16_t type, uint16_t size) {
  std::vector<uint8_t> wire(size, 0);
  VyrEndian::StoreLittle16(wire.data() + 4, size);
  VyrEndian::StoreLittle16(wire.data() + 6, type);
  return wire;
}

const uint8_t* Bytes(const NetPacketBase* packet) { return reinterpret_cast<const uint8_t*>(packet); }

bool IsWellFormed(const NetPacketBase* packet, uint16_t type, uint16_t size, const char* name) {
  // Type is tested before size, so another kind of packet is passed over without a warning.
  if (packet == nullptr || packet->type != type) return false;
  if (packet->size != size) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s: dropped a packet of %u bytes, expected %u", name,
                packet->size, size);
    return false;
  }
  return true;
}

std::optional<NetPacketBuffer> ToPacket(const std::vector<uint8_t>& wire) {
  return NetPacketBuffer::FromWire(wire.data(), wire.size());
}

}  // namespace GamePacketWire
