// ZDStompFrameReader: heart-beats, heads, bodies by length or to the zero byte.
#include "social/core/presence/ZDStompFrameReader.h"

#include <cstring>

namespace {

// Bytes already handed out are dropped once they are at least this many and half the buffer, so
// that many small frames in one large read are not copied once each.
constexpr size_t kCompactionThreshold = 64 * 1024;
// Longer lengths than a size can hold are refused.
constexpr size_t kMaximumLengthDigits = 18;

// Empty text, a sign, a space or any other non-digit gives nothing, so parseHead reports the
// header as malformed instead of guessing. "120" is built up as 1, 12, 120. Leading zeros count
// towards the digit limit.
std::optional<size_t> lengthFrom(const std::string& text) {
  if (text.empty() || text.size() > kMaximumLengthDigits) return std::nullopt;
  size_t length = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<size_t>(c - '0');
  }
  return length;
}

}  // namespace

void ZDStompFrameReader::append(const uint8_t* bytes, size_t length) {
  discardConsumed();
  buffer_.append(reinterpret_cast<const char*>(bytes), length);
}

// Called only from append, so next can hand out frame after frame by moving start_ alone. A fully
// consumed buffer is emptied whatever its size. Otherwise, with 70000 bytes consumed, a buffer of
// 200000 is left as it is (140000 is less than 200000), while one of 100000 is cut. The other
// offsets count from the buffer's front, so they must move together with the erase.
void ZDStompFrameReader::discardConsumed() {
  if (start_ == 0) return;
  if (start_ < buffer_.size() && (start_ < kCompactionThreshold || start_ * 2 < buffer_.size())) return;
  buffer_.erase(0, start_);
  scanned_ -= start_;
  if (headEnd_ != 0) headEnd_ -= start_;
  start_ = 0;
}

// A non-empty failure_ is what makes the reader refuse all later calls of next, so the reason must
// never be empty.
ZDStompFrameReader::Result ZDStompFrameReader::fail(std::string why) {
  failure_ = std::move(why);
  return Result::Malformed;
}

bool ZDStompFrameReader::skipLineEnds() {
  while (start_ < buffer_.size()) {
    if (buffer_[start_] == '\n') {
      ++start_;
    } else if (buffer_[start_] == '\r') {
      if (start_ + 1 == buffer_.size()) return false;
      // A carriage return without its line feed is no heart-beat; it stays as the first byte of
      // the next frame.
      if (buffer_[start_ + 1] != '\n') break;
      start_ += 2;
    } else {
      break;
    }
  }
  if (scanned_ < start_) scanned_ = start_;
  return start_ < buffer_.size();
}

// Walks whole lines and keeps its place between calls. For "SEND\na:b\n\n" scanned_ goes 0, 5, 9,
// 10, and the empty line at 9 sets headEnd_ to 10. An unfinished line leaves scanned_ at its
// start, so that line is looked at again when more bytes are there.
bool ZDStompFrameReader::findHeadEnd() {
  // scanned_ is the first byte of a line not yet ended.
  while (scanned_ < buffer_.size()) {
    const char* base = buffer_.data();
    const void* found = std::memchr(base + scanned_, '\n', buffer_.size() - scanned_);
    if (found == nullptr) {
      return false;
    }
    const size_t lineEnd = static_cast<size_t>(static_cast<const char*>(found) - base);
    const size_t lineStart = scanned_;
    scanned_ = lineEnd + 1;
    const bool emptyLine = lineEnd == lineStart || (lineEnd == lineStart + 1 && buffer_[lineStart] == '\r');
    if (emptyLine && lineStart != start_) {
      headEnd_ = scanned_;
      return true;
    }
  }
  return false;
}

bool ZDStompFrameReader::parseHead(ZDStompFrame* frame) {
  size_t lineStart = start_;
  bool first = true;
  // The command decides whether escapes apply, so it is read ahead of the loop, before the first
  // header needs the answer.
  const bool escaped = [&] {
    size_t end = buffer_.find('\n', start_);
    std::string_view command(buffer_.data() + start_, end - start_);
    if (command.ends_with('\r')) command.remove_suffix(1);
    return ZDStompFraming::escapesHeaders(version_, command);
  }();
  while (lineStart < headEnd_) {
    size_t lineEnd = buffer_.find('\n', lineStart);
    std::string_view line(buffer_.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      frame->command = line;
      first = false;
      continue;
    }
    if (line.empty()) break;
    const size_t colon = line.find(':');
    // A line without a colon becomes a header named by the whole line, with an empty value. Only
    // the first colon splits, so "a:b:c" gives the name "a" and the value "b:c".
    std::string_view name = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    std::optional<std::string> plainName(std::in_place, name);
    std::optional<std::string> plainValue(std::in_place, value);
    if (escaped) {
      plainName = ZDStompFraming::unescapeHeader(version_, name);
      plainValue = ZDStompFraming::unescapeHeader(version_, value);
      if (!plainName || !plainValue) {
        failure_ = "a header of " + frame->command + " holds an undefined escape";
        return false;
      }
    }
    // Names are compared after unescaping, so two spellings of one name count as a repeat and the
    // later one is dropped.
    if (!frame->headers.contains(*plainName)) frame->headers.setObject(ns::Value(std::move(*plainValue)), *plainName);
  }
  // Looked up once all headers are in, so the first content-length decides. Without one
  // bodyLength_ stays unset, which is not the same as a length of 0.
  if (const ns::Value* length = frame->headers.find("content-length")) {
    bodyLength_ = lengthFrom(length->stringValue());
    if (!bodyLength_) {
      failure_ = "the content-length of " + frame->command + " is not a length";
      return false;
    }
    if (*bodyLength_ > kMaximumBodyBytes) {
      failure_ = "the content-length of " + frame->command + " is over " + std::to_string(kMaximumBodyBytes) +
                 " bytes";
      return false;
    }
  }
  return true;
}

ZDStompFrameReader::Result ZDStompFrameReader::failBodyTooLong() {
  return fail("the body of a " + pending_.command + " frame runs past " + std::to_string(kMaximumBodyBytes) +
              " bytes");
}

// Works as a resumable state machine: head search, head parsing, then body. headParsed_ keeps a
// head from being parsed again while its body is still arriving, and *frame is written only when
// the whole frame is there.
ZDStompFrameReader::Result ZDStompFrameReader::next(ZDStompFrame* frame) {
  if (!failure_.empty()) return Result::Malformed;
  if (!headParsed_) {
    const bool headArrived = headEnd_ != 0 || (skipLineEnds() && findHeadEnd());
    // While the head is unfinished, everything buffered from start_ on counts towards it, so an
    // endless head is refused without waiting for its empty line.
    if ((headArrived ? headEnd_ : buffer_.size()) - start_ > kMaximumHeadBytes) {
      return fail("a frame's head runs past " + std::to_string(kMaximumHeadBytes) + " bytes");
    }
    if (!headArrived) return Result::NeedMoreBytes;
    if (!parseHead(&pending_)) return Result::Malformed;
    headParsed_ = true;
    scanned_ = headEnd_;
  }
  size_t bodyEnd;
  if (bodyLength_) {
    // The comparison includes equality because the closing zero byte must be there too: a
    // content-length of 5 needs 6 bytes after the head.
    if (buffer_.size() - headEnd_ <= *bodyLength_) return Result::NeedMoreBytes;
    bodyEnd = headEnd_ + *bodyLength_;
    if (buffer_[bodyEnd] != '\0') return fail("a " + pending_.command + " frame does not end after its content-length");
  } else {
    const char* base = buffer_.data();
    const void* zero = std::memchr(base + scanned_, '\0', buffer_.size() - scanned_);
    if (zero == nullptr) {
      // Remembers how far the search came, so a large body arriving in many pieces is not searched
      // from its start each time. A body of exactly the maximum length may still wait, since its
      // zero byte can be the next one.
      scanned_ = buffer_.size();
      return buffer_.size() - headEnd_ > kMaximumBodyBytes ? failBodyTooLong() : Result::NeedMoreBytes;
    }
    bodyEnd = static_cast<size_t>(static_cast<const char*>(zero) - base);
    if (bodyEnd - headEnd_ > kMaximumBodyBytes) return failBodyTooLong();
  }
  frame->command = std::move(pending_.command);
  frame->headers = std::move(pending_.headers);
  frame->body.assign(buffer_, headEnd_, bodyEnd - headEnd_);
  pending_ = ZDStompFrame();
  // The frame's bytes stay in the buffer until a later append drops them. Everything below must be
  // reset together, or the next frame would inherit this one's head or length.
  start_ = bodyEnd + 1;
  scanned_ = start_;
  headEnd_ = 0;
  bodyLength_.reset();
  headParsed_ = false;
  return Result::Frame;
}
