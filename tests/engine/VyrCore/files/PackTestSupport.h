// Helpers of the pack-driver tests: the archives that tests/fixtures/make_test_packs.py writes once
// per test program, unzip as the oracle of every entry's bytes, and whole-entry reads through a
// driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystemDriver.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace pack_test {

// The generated archives, made on first use and removed when the program ends.
inline const file_test::TempDirectory& Fixtures() {
  static const std::unique_ptr<file_test::TempDirectory> directory = [] {
    auto made = std::make_unique<file_test::TempDirectory>();
    const std::string command = "/usr/bin/python3 " TEST_SOURCE_DIR
                                "/tests/fixtures/make_test_packs.py tests '" +
                                made->path().string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return made;
  }();
  return *directory;
}

inline std::string FixturePath(const std::string& file) { return Fixtures() / file; }
// The name the file system opens the fixture by.
inline std::string PackName(const std::string& file) { return "fs:" + FixturePath(file); }

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Standard output of a shell command.
inline std::string RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return "";
  }
  std::string output;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

// Entry names in the order of the central directory, as unzip lists them.
inline std::vector<std::string> UnzipNames(const std::string& pack_file) {
  std::istringstream listing(RunCommand("LC_ALL=C.UTF-8 unzip -Z1 " + ShellQuote(FixturePath(pack_file))));
  std::vector<std::string> names;
  for (std::string line; std::getline(listing, line);) names.push_back(line);
  return names;
}

// The entry's bytes as unzip extracts them.
inline std::string UnzipEntry(const std::string& pack_file, const std::string& name) {
  std::string pattern;  // unzip reads names as wildcard patterns; "[[]" is a literal '['
  for (char c : name) pattern += c == '[' ? std::string("[[]") : std::string(1, c);
  return RunCommand("LC_ALL=C.UTF-8 unzip -p " + ShellQuote(FixturePath(pack_file)) + " " +
                    ShellQuote(pattern));
}

// Reads through the driver in reads of `chunk` bytes until one comes up short.
inline std::string ReadToEnd(VyrFileSystemDriver& driver, void* handle, uint32_t chunk) {
  std::string contents;
  std::string buffer(chunk, '\0');
  for (;;) {
    const uint32_t got = driver.Read(buffer.data(), 1, chunk, handle);
    contents.append(buffer.data(), got);
    if (got < chunk) return contents;
  }
}

}  // namespace pack_test
