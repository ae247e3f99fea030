// Little-endian header encoding and the checks on received packets.
#include "framework/IPhoneApp/net/NetPacketBuffer.h"

#include <cstring>
#include <new>

#include "engine/VyrCore/common/VyrLog.h"

// Converts match packets between native memory and wire bytes. The size field governs both
// directions: ToWire allocates and copies by it, and FromWire demands that it equal the received
// length. Header fields are shifted byte by byte, so the host's byte order does not affect them,
// while the bytes after the header are copied raw.
std::optional<std::vector<uint8_t>> NetPacketBuffer::ToWire(const NetPacketBase* packet) {
  if (packet == nullptr) {
    VyrLog::Debug("Net: no packet to send");
    return std::nullopt;
  }
  // Without this check the header writes could run past the vector and the copy length below could
  // go negative.
  if (packet->size < NetPacketBase::kHeaderSize) {
    VyrLog::Debug("Net: packet of type %u claims %u bytes, less than its header; not sent", packet->type,
                  packet->size);
    return std::nullopt;
  }
  std::vector<uint8_t> wire(packet->size);
  for (int i = 0; i < 4; ++i) wire[i] = static_cast<uint8_t>(packet->word >> (8 * i));
  // A size of 300 (0x012C) is written as 0x2C, then 0x01.
  wire[4] = static_cast<uint8_t>(packet->size);
  wire[5] = static_cast<uint8_t>(packet->size >> 8);
  wire[6] = static_cast<uint8_t>(packet->type);
  wire[7] = static_cast<uint8_t>(packet->type >> 8);
  std::memcpy(wire.data() + NetPacketBase::kHeaderSize,
              reinterpret_cast<const uint8_t*>(packet) + NetPacketBase::kHeaderSize,
              packet->size - NetPacketBase::kHeaderSize);
  return wire;
}

std::optional<NetPacketBuffer> NetPacketBuffer::FromWire(const uint8_t* bytes, size_t length) {
  if (length < NetPacketBase::kHeaderSize) {
    VyrLog::Debug("Net: dropped a packet of %zu bytes, shorter than its header", length);
    return std::nullopt;
  }
  NetPacketBase header;
  header.word = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  header.size = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
  header.type = static_cast<uint16_t>(bytes[6] | bytes[7] << 8);
  // The field has 16 bits, so anything longer than 65535 bytes is refused here too.
  if (header.size != length) {
    VyrLog::Debug("Net: dropped a packet of type %u whose size field says %u bytes but %zu arrived",
                  header.type, header.size, length);
    return std::nullopt;
  }
  // Storage is rounded up to whole alignment units: with 16-byte units, 20 bytes take two.
  NetPacketBuffer buffer(length);
  auto* storage = reinterpret_cast<uint8_t*>(buffer.storage_.data());
  new (storage) NetPacketBase(header);
  std::memcpy(storage + NetPacketBase::kHeaderSize, bytes + NetPacketBase::kHeaderSize,
              length - NetPacketBase::kHeaderSize);
  return buffer;
}
