// CharacterSet: the code points a font atlas holds, written as comma-separated decimal code points
// and ranges ("32-126,160-255,8364"). The default is ASCII's printable characters, Latin-1's and
// the euro sign.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CharacterSet {
 public:
  CharacterSet() = delete;

  static constexpr const char* kDefault = "32-126,160-255,8364";

  // Sorted code points without repeats; false for a malformed list, an empty or reversed range,
  // or a value beyond U+10FFFF.
  static bool Parse(const std::string& text, std::vector<uint32_t>& code_points);
};
