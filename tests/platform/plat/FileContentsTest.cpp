// Reading whole files: contents byte for byte, and nothing for what cannot be read; files read
// with a bound, and never from a FIFO or a device, with the reason of a refusal.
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

  // Neither waits for a FIFO's writer nor reads a device without end.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::readFileContents(folder / "fifo"), std::nullopt);
  EXPECT_EQ(plat::readFileContents("/dev/zero"), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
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

  // A link to itself is there but cannot be opened, whoever asks.
  std::filesystem::create_symlink("loop", folder / "loop");
  std::ofstream(folder / "unreadable") << "secret";
  std::filesystem::permissions(folder / "unreadable", std::filesystem::perms::none);
  // Root reads whatever the permission bits say.
  const bool bits_hold = ::access((folder / "unreadable").c_str(), R_OK) != 0;

  struct Case {
    std::filesystem::path path;
    Status status;
    std::size_t length;
    std::string problem;
    bool absent;
  };
  const Case cases[] = {
      {folder / "at_bound", Status::Read, kBound, "", false},
      {folder / "past_bound", Status::TooLong, 0, "it is longer than 100000 bytes", false},
      {folder / "empty", Status::Read, 0, "", false},
      {folder / "missing", Status::Missing, 0, "No such file or directory", true},
      {folder, Status::NotRegular, 0, "it is a folder", false},
      {folder / "fifo", Status::NotRegular, 0, "it is a FIFO", false},
      {"/dev/zero", Status::NotRegular, 0, "it is a device", false},
      {folder / "loop", Status::Missing, 0, "Too many levels of symbolic links", false},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const plat::BoundedFile file = plat::readRegularFile(c.path, kBound);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    EXPECT_EQ(file.status, c.status) << c.path;
    EXPECT_EQ(file.contents.size(), c.length) << c.path;
    EXPECT_EQ(file.problem, c.problem) << c.path;
    EXPECT_EQ(file.absent, c.absent) << c.path;
  }
  ::close(writer);
  if (bits_hold) {
    const plat::BoundedFile unreadable = plat::readRegularFile(folder / "unreadable", kBound);
    EXPECT_EQ(unreadable.status, Status::Missing);
    EXPECT_EQ(unreadable.problem, "Permission denied");
    EXPECT_FALSE(unreadable.absent) << "it is there, though it may not be read";
  }
}

}  // namespace
