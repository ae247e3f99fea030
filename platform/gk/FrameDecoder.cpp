// Length framing of the loopback match stream.
#include "platform/gk/FrameDecoder.h"

#include "platform/plat/system/Log.h"

namespace gk {

// Turns payloads into length-prefixed frames and cuts a byte stream back into payloads. Bytes
// enter through append() in pieces of any size, and next() is called repeatedly until it returns
// nothing. A broken limit sets failed_, which no method here clears, so both calls refuse from
// then on.
std::optional<std::vector<uint8_t>> FrameDecoder::encode(const uint8_t* bytes, size_t length) {
  if (length > kMaxFrameLength) return std::nullopt;
  std::vector<uint8_t> frame(4 + length);
  // Low byte first: a length of 300 is written as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(length >> (8 * i));
  if (length > 0) std::copy(bytes, bytes + length, frame.begin() + 4);
  return frame;
}

bool FrameDecoder::append(const uint8_t* bytes, size_t length) {
  if (failed_) return false;
  // Drop what was handed out before growing, so the buffer stays near one frame long.
  if (consumed_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(consumed_));
    consumed_ = 0;
  }
  // The buffer never exceeds the limit, so this subtraction cannot wrap, whereas adding length to
  // the size could.
  if (length > kMaxBufferedBytes - buffer_.size()) {
    plat::Log("gk: %zu bytes wait to be framed, over the limit of %zu; the stream is dropped",
              buffer_.size() + length, kMaxBufferedBytes);
    failed_ = true;
    return false;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + length);
  return true;
}

std::optional<ns::Data> FrameDecoder::next() {
  if (failed_) return std::nullopt;
  const size_t available = buffer_.size() - consumed_;
  if (available < 4) return std::nullopt;
  const uint8_t* head = buffer_.data() + consumed_;
  const uint32_t length = static_cast<uint32_t>(head[0]) | static_cast<uint32_t>(head[1]) << 8 |
                          static_cast<uint32_t>(head[2]) << 16 | static_cast<uint32_t>(head[3]) << 24;
  if (length > kMaxFrameLength) {
    plat::Log("gk: a frame of %u bytes exceeds the limit of %u; the stream is dropped", length,
              kMaxFrameLength);
    failed_ = true;
    return std::nullopt;
  }
  // Nothing is consumed for a partial frame, so its header is read again once more bytes arrive.
  if (available - 4 < length) return std::nullopt;
  ns::Data payload(head + 4, length);
  consumed_ += 4 + length;
  return payload;
}

}  // namespace gk
