// Test support: a folder of the running test's own under the test binary's directory. The runner
// starts suites and their shards as processes side by side, so a folder named for the fixture alone
// is removed under another process's feet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test_support {

// TEST_BINARY_DIR/<area>/<suite>/<test>; neither made nor emptied here.
inline std::filesystem::path testFolder(const std::string& area) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(TEST_BINARY_DIR) / area / test->test_suite_name() / test->name();
}

}  // namespace test_support
