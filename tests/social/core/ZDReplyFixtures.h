// Test support: the text of a reply file of tests/fixtures/replies/, and a count of lines in a log.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace test_replies {

inline std::string ReadReplyFixture(const std::string& name) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/tests/fixtures/replies/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How many times text occurs in a log.
inline size_t Occurrences(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace test_replies
