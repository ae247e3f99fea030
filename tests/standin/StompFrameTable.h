// StompFrameTable: frames whose headers and bodies a STOMP 1.2 connection must carry exactly, with
// the bytes each one's headers and body take on the wire under 1.2 (escapes, content-length). Shared
// by the tests against the scripted broker and against the real one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

struct StompTableFrame {
  std::string name;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
  std::string body;
  std::string wire;  // the header lines, the empty line, the body and the zero byte, as 1.2 writes them
};

// A body of every byte value, zero included, repeated to the length.
inline std::string everyByteValue(size_t length) {
  std::string bytes(length, '\0');
  for (size_t index = 0; index < length; ++index) bytes[index] = static_cast<char>((index * 7 + index / 256) & 0xff);
  return bytes;
}

inline std::vector<StompTableFrame> stompFrameTable() {
  using namespace std::string_literals;
  const std::string large = everyByteValue(1024 * 1024);
  return {
      {"plain text", {}, "hello", "content-length:5\n\nhello\0"s},
      {"escaped header values",
       {{"hv-colon", "a:b"}, {"hv-backslash", "back\\slash"}, {"hv-linefeed", "line\nbreak"}, {"hv-cr", "cr\rhere"}},
       "escapes",
       "hv-colon:a\\cb\nhv-backslash:back\\\\slash\nhv-linefeed:line\\nbreak\nhv-cr:cr\\rhere\ncontent-length:7\n\nescapes\0"s},
      {"zero bytes inside the body", {}, "a\0b"s, "content-length:3\n\na\0b\0"s},
      {"body ending in a line feed", {}, "line\n", "content-length:5\n\nline\n\0"s},
      {"empty body", {}, "", "content-length:0\n\n\0"s},
      {"body that is not UTF-8", {}, "\xff\xfe\x80\x00\xc3"s, "content-length:5\n\n\xff\xfe\x80\x00\xc3\0"s},
      {"1 MiB of every byte value", {}, large, "content-length:1048576\n\n" + large + '\0'},
  };
}

}  // namespace standin
