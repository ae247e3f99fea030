// Test support: the text of a reply file of tests/fixtures/replies/.
#pragma once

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

}  // namespace test_replies
