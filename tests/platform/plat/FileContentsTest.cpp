// Reading whole files: contents byte for byte, and nothing for what cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "plat/FileContents.h"

namespace {

TEST(PlatFileContents, ReadsEveryByteOrGivesNothing) {
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "file_contents";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  const std::string binary("line\r\n\0\xff end", 12);
  std::ofstream(folder / "binary", std::ios::binary) << binary;
  EXPECT_EQ(plat::readFileContents(folder / "binary"), binary);

  std::ofstream(folder / "empty").close();
  EXPECT_EQ(plat::readFileContents(folder / "empty"), "");

  EXPECT_EQ(plat::readFileContents(folder / "missing"), std::nullopt);
  EXPECT_EQ(plat::readFileContents(folder), std::nullopt);  // a folder is no file
}

}  // namespace
