// Test support of the framework suites: converts a text-form fixture of tests/fixtures into the
// binary data-stream form with the project's xdstool, as the asset build does, so the suites read
// the same files the game ships.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace framework_test {

// Runs "xdstool binary <definition> tests/fixtures/<fixture> <output>"; true when it succeeded and
// wrote the output.
inline bool ConvertFixture(const std::string& definition, const std::string& fixture,
                           const std::filesystem::path& output) {
  std::filesystem::create_directories(output.parent_path());
  const std::string command = std::string("'") + XDSTOOL + "' binary " + definition + " '" + TEST_SOURCE_DIR +
                              "/tests/fixtures/" + fixture + "' '" + output.string() + "'";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(output);
}

}  // namespace framework_test
