// GamePacketWire: what every game packet shares on the wire: the 8-byte little-endian header
// (word 0, size, type) in front of the packet's own fields, and the checks a received packet must
// pass before its fields are read (its type, and exactly its type's size, so that nothing is read
// past the end of a short packet or copied out of one). Packets live as native objects and are
// written to and read from these bytes field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"

namespace GamePacketWire {

// `size` bytes with the header of a `type` packet written and every other byte zero.
std::vector<uint8_t> StartWire(uint16_t type, uint16_t size);

// The received packet's bytes, header included, so that offsets read as the packet's layout; the
// framework vouches that packet->size bytes are readable.
const uint8_t* Bytes(const NetPacketBase* packet);

// True when `packet` is of `type` and exactly `size` bytes long; a packet of that type with another
// size is logged (under `name`) and refused. A null packet or another type is refused silently.
bool IsWellFormed(const NetPacketBase* packet, uint16_t type, uint16_t size, const char* name);

// The wire bytes as the packet object the framework sends; nothing (logged) when they do not
// hold one.
std::optional<NetPacketBuffer> ToPacket(const std::vector<uint8_t>& wire);

}  // namespace GamePacketWire
