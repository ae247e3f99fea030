// gk::FrameDecoder: splits the byte stream of a loopback match connection into frames. A frame is a
// 4-byte little-endian length followed by that many bytes; lengths above kMaxFrameLength, and more
// than kMaxBufferedBytes taken and not yet handed out, are a protocol error, after which the decoder
// takes nothing more. Plain data, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ns/data/Data.h"

namespace gk {

class FrameDecoder {
 public:
  // Large enough for any match packet (whose size field is 16 bits) and a hello.
  static constexpr uint32_t kMaxFrameLength = 65536;
  // Bytes a decoder holds at most: one whole frame, and one read's worth (a reader drains the
  // complete frames after each read of up to kMaxFrameLength bytes).
  static constexpr size_t kMaxBufferedBytes = 2 * (4 + size_t{kMaxFrameLength});

  // The frame bytes (header and payload) for a payload; nothing when it is too long.
  static std::optional<std::vector<uint8_t>> encode(const uint8_t* bytes, size_t length);

  // Takes bytes from the stream; false once the stream broke the framing or the limit.
  bool append(const uint8_t* bytes, size_t length);
  // The next complete frame's payload, if one is buffered.
  std::optional<ns::Data> next();
  bool failed() const { return failed_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t consumed_ = 0;  // bytes of buffer_ already returned as frames
  bool failed_ = false;
};

}  // namespace gk
