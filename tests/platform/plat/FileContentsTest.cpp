// Reading whole files: contents byte for byte, and nothing for what cannot be read; files from
// outside read with a bound, and never from a FIFO or a device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/plat/files/FileContents.h"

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

TEST(PlatFileContents, FilesFromOutsideAreBoundedWhileReadAndOnlyRegularFilesAreRead) {
  using Status = plat::BoundedFile::Status;
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "bounded_file";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  constexpr std::size_t kBound = 100000;
  std::ofstream(folder / "at_bound", std::ios::binary) << std::string(kBound, 'a');
  std::ofstream(folder / "past_bound", std::ios::binary) << std::string(kBound + 1, 'a');
  std::ofstream(folder / "empty").close();
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // Held open for writing: a read that waited for the FIFO's end would never return.
  const int writer = ::open((folder / "fifo").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);

  struct Case {
    std::filesystem::path path;
    Status status;
    std::size_t length;
  };
  const Case cases[] = {
      {folder / "at_bound", Status::Read, kBound},
      {folder / "past_bound", Status::TooLong, 0},
      {folder / "empty", Status::Read, 0},
      {folder / "missing", Status::Missing, 0},
      {folder, Status::NotRegular, 0},
      {folder / "fifo", Status::NotRegular, 0},
      {"/dev/zero", Status::NotRegular, 0},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const plat::BoundedFile file = plat::readRegularFile(c.path, kBound);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    EXPECT_EQ(file.status, c.status) << c.path;
    EXPECT_EQ(file.contents.size(), c.length) << c.path;
  }
  ::close(writer);
}

}  // namespace
