// CxdsBuffer: buffered reading and writing over the host's stream.
#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "social/foundation/saxparser/WhiteSpace.h"

// A capacity of 0 is replaced by a default, which ExpandToFit relies on: doubling 0 would never
// reach the wanted size.
CxdsBuffer::CxdsBuffer(CxdsHost& host, bool reading, std::size_t capacity)
    : host_(host),
      capacity_(capacity != 0 ? capacity
                : reading     ? kReadCapacity
                              : kWriteCapacity) {
  block_.reset(new uint8_t[capacity_]);
}

bool CxdsBuffer::ExpandToFit(std::size_t count) {
  // Doubles until the request fits: from 512, a request for 1500 bytes gives 2048. The old block
  // stays in place until the copy is done, so a failed allocation loses no data.
  std::size_t capacity = capacity_;
  while (capacity < count) capacity *= 2;
  if (capacity == capacity_) return true;
  uint8_t* larger = new (std::nothrow) uint8_t[capacity];
  if (larger == nullptr) {
    host_.Error("Alloc failed in CxdsBuffer::ExpandToFit");
    return false;
  }
  // Reading keeps its unread bytes at the front (Fill moved them there); writing its held bytes.
  std::memcpy(larger, block_.get() + position_, available_);
  position_ = 0;
  block_.reset(larger);
  capacity_ = capacity;
  return true;
}

// On failure, the bytes that did arrive stay available, so a caller can still use a short
// remainder.
bool CxdsBuffer::Fill(std::size_t count) {
  if (available_ >= count) return true;
  // The end of input is remembered, so the host is not asked again after it has returned 0 or an
  // error.
  if (input_ended_) return false;
  if (position_ != 0) {
    // Moving the unread bytes to the front puts all free space behind them in one piece. The
    // ranges may overlap, hence memmove.
    std::memmove(block_.get(), block_.get() + position_, available_);
    position_ = 0;
  }
  if (count > capacity_ && !ExpandToFit(count)) return false;
  while (available_ < count) {
    // Asks for all the free space rather than just the missing bytes, which saves host calls. The
    // host may deliver less, so the loop goes on until `count` is reached.
    const long got = host_.Read(block_.get() + available_, capacity_ - available_);
    if (got <= 0) {
      input_ended_ = true;
      return false;
    }
    available_ += static_cast<std::size_t>(got);
  }
  return true;
}

bool CxdsBuffer::Read(void* destination, std::size_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  // Large reads go through the block in pieces, so the block never grows for them.
  const std::size_t piece = std::max(capacity_, kReadCapacity);
  while (count > 0) {
    const std::size_t want = std::min(count, piece);
    // Capping the request at the capacity keeps Fill from growing the block. With a capacity of
    // 512, a read of 1000 bytes can be served as 512 and then 488. A failed Fill matters only if
    // it left nothing at all to copy.
    if (available_ == 0 && !Fill(std::min(want, capacity_))) {
      if (available_ == 0) return false;
    }
    const std::size_t take = std::min(want, available_);
    std::memcpy(out, block_.get() + position_, take);
    position_ += take;
    available_ -= take;
    consumed_ += take;
    out += take;
    count -= take;
  }
  return true;
}

int CxdsBuffer::ReadByte() {
  if (!Fill(1)) return -1;
  const uint8_t byte = block_[position_];
  ++position_;
  --available_;
  ++consumed_;
  return byte;
}

long CxdsBuffer::ReadU16() {
  uint8_t bytes[2];
  // Filling both bytes first means a lone last byte is not consumed when the value is cut short.
  if (!Fill(2) || !Read(bytes, 2)) return -1;
  return static_cast<long>(bytes[0] | (bytes[1] << 8));
}

// The 64-bit result keeps the largest value, 4294967295, distinct from the -1 that reports missing
// data.
int64_t CxdsBuffer::ReadU32() {
  uint8_t bytes[4];
  if (!Fill(4) || !Read(bytes, 4)) return -1;
  return static_cast<int64_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                              (static_cast<uint32_t>(bytes[2]) << 16) |
                              (static_cast<uint32_t>(bytes[3]) << 24));
}

int64_t CxdsBuffer::ReadValue(unsigned width) {
  switch (width) {
    case 1:
      return ReadByte();
    case 2:
      return ReadU16();
    case 4:
      return ReadU32();
    default:
      return -1;
  }
}

bool CxdsBuffer::ReadTag(VyrString& tag) {
  const int length = ReadByte();
  if (length < 0) return false;
  tag.assign(static_cast<std::size_t>(length), '\0');
  return Read(tag.data(), tag.size());
}

// Fill is asked for one byte at a time at most, so skipping more than the block holds does not
// enlarge it.
bool CxdsBuffer::Skip(std::size_t count) {
  while (count > 0) {
    if (available_ == 0 && !Fill(1)) return false;
    const std::size_t take = std::min(count, available_);
    position_ += take;
    available_ -= take;
    consumed_ += take;
    count -= take;
  }
  return true;
}

int CxdsBuffer::Peek(std::size_t index) {
  if (!Fill(index + 1)) return -1;
  // position_ must be read after Fill, which may have moved the unread bytes and reset it to 0.
  return block_[position_ + index];
}

// `limit` bounds where a match may start, not where it ends: with 4 characters and a limit of 10,
// the last try starts at 9 and needs 13 bytes. Nothing is consumed, so the block grows if that
// many bytes do not fit.
long CxdsBuffer::FindAhead(const char* text, std::size_t limit) {
  const std::size_t length = std::strlen(text);
  for (std::size_t offset = 0; offset < limit; ++offset) {
    if (!Fill(offset + length)) return -1;
    if (std::memcmp(block_.get() + position_ + offset, text, length) == 0) return static_cast<long>(offset);
  }
  return -1;
}

bool CxdsBuffer::Matches(const char* text) {
  const std::size_t length = std::strlen(text);
  return Fill(length) && std::memcmp(block_.get() + position_, text, length) == 0;
}

void CxdsBuffer::SkipWhiteSpace() {
  while (saxparser::IsWhiteSpace(Peek(0))) Skip(1);
}

bool CxdsBuffer::Write(const void* data, std::size_t count) {
  if (count == 0) return true;
  // With 500 of 512 bytes held, 20 more force a flush and then start at the front; the block grows
  // only when the new data alone exceeds it.
  if (available_ + count > capacity_) {
    if (!Flush()) return false;
    if (count > capacity_ && !ExpandToFit(count)) return false;
  }
  std::memcpy(block_.get() + available_, data, count);
  available_ += count;
  // Counted when accepted, not when flushed, so offsets taken from Written do not depend on when
  // the host gets the bytes.
  written_ += count;
  return true;
}

bool CxdsBuffer::WriteValue(uint64_t value, unsigned width) {
  if (width != 1 && width != 2 && width != 4) return false;
  uint8_t bytes[4];
  for (unsigned i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return Write(bytes, width);
}

bool CxdsBuffer::WriteTag(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length > 255) return false;
  return WriteValue(length, 1) && Write(text, length);
}

bool CxdsBuffer::WriteValueAt(uint64_t position, uint64_t value, unsigned width) {
  if ((width != 1 && width != 2 && width != 4) || position + width > written_) return false;
  uint8_t bytes[4];
  for (unsigned i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  // Offset of the first byte still held. With 600 written and 100 held it is 500: a value at 520
  // is patched at block offset 20, while one at 300 is patched by the host, 300 bytes back from
  // the end. A value that straddles the boundary also takes the host path.
  const uint64_t held_from = written_ - available_;
  if (position >= held_from) {
    std::memcpy(block_.get() + (position - held_from), bytes, width);
    return true;
  }
  // Already handed to the host: patch it there. Held bytes go first so the distance is exact.
  if (!Flush()) return false;
  return host_.WriteAt(static_cast<std::size_t>(written_ - position), bytes, width);
}

bool CxdsBuffer::Flush() {
  if (available_ == 0) return true;
  const std::size_t held = available_;
  available_ = 0;
  // A short write by the host counts as failure. written_ stays as it is, because Write has
  // already counted these bytes.
  return host_.Write(block_.get(), held) == held;
}
