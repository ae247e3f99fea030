// Test support: the text of a reply file of tests/fixtures/replies/, and the forms in which a whole
// document arrives cut short.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_replies {

inline std::string ReadReplyFixture(const std::string& name) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/tests/fixtures/replies/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole document cut short: open at its very end (every element read, the last close tag
// unfinished), and cut half-way. Whoever keeps resources must take neither for whole.
inline std::vector<std::string> CutShortForms(const std::string& whole) {
  return {whole.substr(0, whole.rfind('>')), whole.substr(0, whole.size() / 2)};
}

// How many times text occurs in a log.
inline size_t Occurrences(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace test_replies
