// NetPacketBuffer: one match packet between the wire and the game. ToWire writes a packet's header
// field by field in little-endian order, then its bytes after the header as they lie in memory;
// FromWire reads received bytes into suitably aligned native memory that the handlers see as a
// NetPacketBase. Received bytes are checked first: fewer than 8, or a size field that differs from
// the length received, are logged and refused. Value type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/IPhoneApp/net/NetPacketBase.h"

class NetPacketBuffer {
 public:
  // The `size` bytes of the packet as they travel; nothing (with a log line) for a null packet or a
  // size below the header's. The caller vouches that `size` bytes are readable at packet.
  static std::optional<std::vector<uint8_t>> ToWire(const NetPacketBase* packet);
  // The packet in received bytes; nothing (with a log line) when they do not hold one.
  static std::optional<NetPacketBuffer> FromWire(const uint8_t* bytes, size_t length);

  const NetPacketBase* Packet() const { return reinterpret_cast<const NetPacketBase*>(storage_.data()); }

 private:
  explicit NetPacketBuffer(size_t length)
      : storage_((length + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {}

  std::vector<std::max_align_t> storage_;
};
