// A line that names a value after a caption: "Last played Bramble Hoofball", "Last post by Bo". A
// missing value gives no line at all: the caption alone would read as a value gone missing.
#pragma once

#include <string>

inline std::string ZDCaptionedValue(const std::string& caption, const std::string& value) {
  return value.empty() ? std::string() : caption + " " + value;
}
