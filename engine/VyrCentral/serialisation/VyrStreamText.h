// VyrStreamText: the two stream moves every text serialiser makes: take everything from the cursor
// to the end of a stream as text, and write a text's characters (no terminator) to a stream.
//
// Threads: none kept; the stream belongs to the caller.
#pragma once

#include <string_view>

#include "engine/VyrCore/strings/VyrString.h"

class VyrStream;

class VyrStreamText {
 public:
  VyrStreamText() = delete;

  // Replaces `out` with the bytes from the stream's cursor to its end, read in chunks of 2048;
  // the cursor ends at the end. A null stream gives the empty text.
  static void ReadRest(VyrStream* stream, VyrString& out);
  // Writes the characters of `text`; true when the stream took all of them (an empty text is
  // always written). False for a null stream.
  static bool Write(VyrStream* stream, std::string_view text);
};
