// ZDStompFrameReader: cuts STOMP frames out of a connection's bytes, in whatever pieces they arrive.
// Between frames it skips the end-of-line bytes of heart-beats ("\n" or "\r\n"); lines may end with
// "\n" or "\r\n"; of a repeated header the first counts; header escapes are undone for the version
// set (never on CONNECTED); a "content-length" header gives the body's exact length, which may hold
// zero bytes, otherwise the body runs to the first zero byte. Bodies are delivered as bytes, whatever
// their encoding.
//
// A stream it cannot follow (a content-length that is no number, a frame not ending where its length
// says, an escape the version does not define) is malformed: the reader stops there for good and the
// connection must be dropped. So is a frame beyond the bounds: a head (command and header lines up to
// the empty line) longer than kMaximumHeadBytes, or a body longer than kMaximumBodyBytes, whether its
// content-length says so or its zero byte has not come by then. Memory grows with the bytes of the
// frame being read, up to the bounds. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "social/core/presence/ZDStompFraming.h"

struct ZDStompFrame {
  std::string command;
  ns::Dictionary headers;
  std::string body;
};

class ZDStompFrameReader {
 public:
  enum class Result { Frame, NeedMoreBytes, Malformed };

  // A piped reply as long as the client takes over HTTP ("reply-length-limit", 8 MiB) fits.
  static constexpr size_t kMaximumHeadBytes = 64 * 1024;
  static constexpr size_t kMaximumBodyBytes = 8 * 1024 * 1024;

  // The escapes of headers read from now on.
  void setVersion(ZDStompFraming::Version version) { version_ = version; }
  void append(const uint8_t* bytes, size_t length);
  // Takes the next whole frame into *frame (Frame), or tells that its bytes have not all arrived, or
  // that the stream is malformed (failure() says why).
  Result next(ZDStompFrame* frame);
  const std::string& failure() const { return failure_; }

 private:
  // Skips heart-beat line ends; false when more bytes are needed to tell.
  bool skipLineEnds();
  // Finds the empty line that ends the head; false when it has not arrived.
  bool findHeadEnd();
  // Reads command and headers from the head; false (with failure_) when malformed.
  bool parseHead(ZDStompFrame* frame);
  Result fail(std::string why);
  Result failBodyTooLong();
  void discardConsumed();

  ZDStompFraming::Version version_ = ZDStompFraming::Version::V1_0;
  std::string buffer_;
  size_t start_ = 0;         // first byte of the frame being read
  size_t scanned_ = 0;       // how far the head or the zero byte has been looked for
  size_t headEnd_ = 0;       // first byte after the head's empty line, once found (0: not yet)
  std::optional<size_t> bodyLength_;
  ZDStompFrame pending_;     // command and headers of a frame whose body is still arriving
  bool headParsed_ = false;
  std::string failure_;
};
