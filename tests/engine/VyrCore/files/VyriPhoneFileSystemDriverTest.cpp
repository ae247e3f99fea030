// VyriPhoneFileSystemDriver over temporary bundle, documents and working directories: the bundle
// first for relative reads, write modes (never through a link), attributes, directories and listings,
// and read errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "platform/plat/files/Paths.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/support/FileSystemLacking.h"

namespace {

using file_test::LogCapture;
using file_test::ReadWholeFile;
using file_test::TempDirectory;
using file_test::WriteWholeFile;

// Fixture for tests that depend on two process-wide settings, the bundle root and the current
// directory. SetUp points each at its own temporary directory, so a relative name can exist in
// one, both or neither, and the contents read back tell which copy was used. Tests build their own
// driver after SetUp, once the root is in place.
class VyriPhoneFileSystemDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Paths::setBundleRoot(bundle.path());
    // Saved before the change below, since afterwards the starting directory could no longer be
    // asked for.
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(working.path());
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the process has already left
    // the working directory when that object goes.
    std::filesystem::current_path(previous_directory);
    plat::Paths::setBundleRoot({});
  }

  // Reads through the driver; "<none>" when the file does not open.
  static std::string ReadThrough(VyriPhoneFileSystemDriver& driver, const std::string& path,
                                 const char* mode = "rb") {
    void* handle = driver.OpenFile(path.c_str(), mode);
    if (handle == nullptr) return "<none>";
    // The buffer takes the size the driver reports and is then cut to the count really read. With
    // an element size of 1 that count is in bytes, so a short read shows up as a shorter string
    // instead of trailing zero bytes.
    std::string contents(driver.GetFileSize(handle), '\0');
    contents.resize(driver.Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), handle));
    EXPECT_EQ(driver.CloseFile(handle), 0);
    return contents;
  }

  TempDirectory bundle;
  TempDirectory working;
  std::filesystem::path previous_directory;
};

TEST_F(VyriPhoneFileSystemDriverTest, RelativeReadsFindTheBundlesFilesOnlyAndWritesOnlyThePathAsGiven) {
  WriteWholeFile(bundle / "data/a.txt", "bundle");
  // The same name with different contents in both places: "bundle" has 6 bytes and "working" has
  // 7, so both the text and the size reveal which copy answered.
  WriteWholeFile(working / "data/a.txt", "working");
  WriteWholeFile(working / "data/b.txt", "working only");
  std::filesystem::create_directories(bundle / "data/folder");
  VyriPhoneFileSystemDriver driver;
  EXPECT_EQ(driver.GetBundleRoot(), VyrString((bundle.path().string() + "/").c_str()));
  EXPECT_EQ(ReadThrough(driver, "data/a.txt"), "bundle");
  EXPECT_EQ(ReadThrough(driver, "data/a.txt", "r"), "bundle");
  EXPECT_TRUE(driver.FileExists("data/a.txt"));
  VYR_FILE_ATTRIBUTES attributes;
  ASSERT_TRUE(driver.GetFileAttributes("data/a.txt", attributes));
  EXPECT_EQ(attributes.size, 6u);
  // The working directory is never tried for a read: a name the bundle lacks is missing.
  for (const char* missing : {"data/b.txt", "data/missing.txt", "elsewhere/a.txt", "data/folder", "data/"}) {
    // The names fail for different reasons: one exists only in the working directory, one is
    // absent from both, one lies in a folder the bundle lacks, one is a folder and one ends in a
    // slash with no file name. Open, existence and attributes must agree on each of them.
    SCOPED_TRACE(missing);
    EXPECT_EQ(ReadThrough(driver, missing), "<none>");
    EXPECT_FALSE(driver.FileExists(missing));
    EXPECT_FALSE(driver.GetFileAttributes(missing, attributes));
  }

  // The bundle has this name too, yet a write mode takes the path relative to the current
  // directory, so the working copy changes and the bundle's stays as it was.
  void* handle = driver.OpenFile("data/a.txt", "wb");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(driver.Write("new", 1, 3, handle), 3u);
  EXPECT_EQ(driver.CloseFile(handle), 0);
  EXPECT_EQ(ReadWholeFile(bundle / "data/a.txt"), "bundle");
  EXPECT_EQ(ReadWholeFile(working / "data/a.txt"), "new");
  // An update of a name the bundle lacks goes to the path as given.
  handle = driver.OpenFile("data/b.txt", "r+b");
  ASSERT_NE(handle, nullptr);
  // "r+b" starts at offset 0 without truncating, so one byte replaces the first letter and
  // "working only" becomes "Working only".
  EXPECT_EQ(driver.Write("W", 1, 1, handle), 1u);
  EXPECT_EQ(driver.CloseFile(handle), 0);
  EXPECT_EQ(ReadWholeFile(working / "data/b.txt"), "Working only");
}

TEST_F(VyriPhoneFileSystemDriverTest, EachBundleFolderIsListedOnceWhenANameInItIsFirstAskedFor) {
  WriteWholeFile(bundle / "data/a.txt", "a");
  VyriPhoneFileSystemDriver driver;
  // Files added after construction, before their folder's first lookup, are found.
  WriteWholeFile(bundle / "data/b.txt", "b");
  WriteWholeFile(bundle / "top.txt", "top");
  // This lookup fixes what the driver knows of the data folder: a.txt and b.txt. The next one asks
  // for a name with no folder part, which is looked up in the bundle root itself.
  EXPECT_TRUE(driver.FileExists("data/a.txt"));
  EXPECT_TRUE(driver.FileExists("top.txt"));
  // After the first lookup the listing stands.
  WriteWholeFile(bundle / "data/c.txt", "c");
  // Existence is answered from the listing but an open goes to the disk. So b.txt, listed and then
  // removed, still exists by name though it can't be opened, while c.txt, written after the
  // listing, stays unknown.
  std::filesystem::remove(bundle / "data/b.txt");
  EXPECT_EQ(ReadThrough(driver, "data/a.txt"), "a");
  EXPECT_FALSE(driver.FileExists("data/c.txt"));
  EXPECT_TRUE(driver.FileExists("data/b.txt"));
  EXPECT_EQ(ReadThrough(driver, "data/b.txt"), "<none>");  // listed, but the open fails
}

TEST_F(VyriPhoneFileSystemDriverTest, AbsolutePathsAreNeverPrefixed) {
  TempDirectory elsewhere;
  const std::string absolute = elsewhere / "a.txt";
  WriteWholeFile(absolute, "right");
  // Plain string joining, not a path join: the absolute name is appended whole to the bundle root,
  // so a driver that prefixed every name would open this file and return "wrong".
  WriteWholeFile(bundle.path().string() + absolute, "wrong");  // where a prefixed name would point
  VyriPhoneFileSystemDriver driver;
  EXPECT_EQ(ReadThrough(driver, absolute), "right");
  VYR_FILE_ATTRIBUTES attributes;
  ASSERT_TRUE(driver.GetFileAttributes(absolute.c_str(), attributes));
  EXPECT_EQ(attributes.size, 5u);
}

TEST_F(VyriPhoneFileSystemDriverTest, ABundlePathWithEscapedSpacesIsStoredWithSpaces) {
  const std::string spaced = bundle / "my bundle";
  WriteWholeFile(spaced + "/a.txt", "spaced");
  // Replaces the root from SetUp and must come before the driver is built. The folder on disk has
  // a real space, so the read below succeeds only if "%20" was turned into one.
  plat::Paths::setBundleRoot(bundle / "my%20bundle");
  VyriPhoneFileSystemDriver driver;
  EXPECT_EQ(driver.GetBundleRoot(), VyrString((spaced + "/").c_str()));
  EXPECT_EQ(ReadThrough(driver, "a.txt"), "spaced");
}

TEST_F(VyriPhoneFileSystemDriverTest, WriteModesCreateTruncateAppendAndUpdate) {
  VyriPhoneFileSystemDriver driver;
  const std::string path = working / "out.bin";
  // One step on the same file. The steps depend on their order, as each starts from the contents
  // the one before left behind.
  const struct {
    const char* mode;
    const char* written;
    long seek_to;
    const char* after;
  } steps[] = {
      {"wb", "hello", 0, "hello"},    {"ab", " world", 0, "hello world"}, {"r+b", "J", 0, "Jello world"},
      {"r+b", "W", 6, "Jello World"}, {"wt", "line\n", 0, "line\n"},
  };
  for (const auto& step : steps) {
    void* handle = driver.OpenFile(path.c_str(), step.mode);
    ASSERT_NE(handle, nullptr) << step.mode;
    // In the "ab" step this seek to 0 has no effect on where the bytes land: append mode writes at
    // the end, giving "hello world". In the "r+b" steps it does decide: 0 gives "Jello world",
    // then 6 replaces the w and gives "Jello World".
    EXPECT_EQ(driver.Seek(handle, static_cast<int32_t>(step.seek_to), VyrFileSystemDriver::kSeekFromStart),
              0);
    const uint32_t length = static_cast<uint32_t>(std::strlen(step.written));
    EXPECT_EQ(driver.Write(step.written, 1, length, handle), length);
    EXPECT_EQ(driver.Flush(handle), 0);
    EXPECT_EQ(driver.CloseFile(handle), 0);
    // Compared after the close and through a separate read, so it shows what reached the file, not
    // what the stream held.
    EXPECT_EQ(ReadWholeFile(path), step.after) << step.mode;
  }
}

TEST_F(VyriPhoneFileSystemDriverTest, WritesNeverGoThroughALinkIntoAFifoOrIntoASecondNamesFile) {
  VyriPhoneFileSystemDriver driver;
  WriteWholeFile(working / "victim", "someone else's");
  std::filesystem::create_symlink(working / "victim", working / "link");
  // The target doesn't exist. A creating mode that followed this link would make it, which the
  // check for "made-through" at the end would show.
  std::filesystem::create_symlink(working / "made-through", working / "dangling");
  ASSERT_EQ(::mkfifo((working / "fifo").c_str(), 0600), 0);
  // Held open for reading, so that an open for writing would succeed rather than wait.
  const int reader = ::open((working / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // O_NONBLOCK lets the read end open at once although no writer exists; a plain open would wait
  // here.
  ASSERT_GE(reader, 0);
  for (const char* name : {"link", "dangling", "fifo"}) {
    for (const char* mode : {"wt", "ab", "r+b"}) {
      SCOPED_TRACE(std::string(name) + " " + mode);
      EXPECT_EQ(driver.OpenFile((working / name).c_str(), mode), nullptr);
    }
  }
  ::close(reader);
  // A second name is written in a copy of its own.
  const struct {
    // The expected contents also show that the copy starts with the old contents where the mode
    // keeps them: "wt" leaves just "J", "ab" adds it after the 14 old bytes, and "r+b" replaces
    // the first one.
    const char* mode;
    const char* after;
  } copies[] = {{"wt", "J"}, {"ab", "someone else'sJ"}, {"r+b", "Jomeone else's"}};
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.mode);
    // The link is made anew for each mode, because the previous write left this name with a file
    // of its own, and create_hard_link fails on a name that exists. On the first pass there is
    // nothing to remove, which is not an error.
    std::filesystem::remove(working / "second-name");
    std::filesystem::create_hard_link(working / "victim", working / "second-name");
    void* handle = driver.OpenFile((working / "second-name").c_str(), copy.mode);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(driver.Write("J", 1, 1, handle), 1u);
    EXPECT_EQ(driver.CloseFile(handle), 0);
    EXPECT_EQ(ReadWholeFile(working / "second-name"), copy.after);
  }
  // Both names shared one file before each write, so unchanged contents here prove that none of
  // the three modes wrote into the shared file.
  EXPECT_EQ(ReadWholeFile(working / "victim"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(working / "made-through"));
  EXPECT_EQ(ReadThrough(driver, working / "link"), "someone else's") << "reads still follow links";
}

TEST_F(VyriPhoneFileSystemDriverTest, PositionsSizesAndTheEndOfTheFile) {
  WriteWholeFile(working / "ten.bin", "0123456789");
  VyriPhoneFileSystemDriver driver;
  void* handle = driver.OpenFile((working / "ten.bin").c_str(), "rb");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(driver.Seek(handle, 3, VyrFileSystemDriver::kSeekFromStart), 0);
  EXPECT_EQ(driver.GetFileSize(handle), 10u);
  EXPECT_EQ(driver.Tell(handle), 3);  // measuring the size keeps the position
  // Relative to the position 3 that the size query had to preserve, so the result is 5.
  EXPECT_EQ(driver.Seek(handle, 2, VyrFileSystemDriver::kSeekFromCurrent), 0);
  EXPECT_EQ(driver.Tell(handle), 5);
  EXPECT_EQ(driver.Seek(handle, -2, VyrFileSystemDriver::kSeekFromEnd), 0);
  char buffer[4] = {};
  // Two bytes before the end is not yet the end. The state turns true once a read asks for more
  // than is left: 4 bytes are wanted from offset 8 and 2 arrive.
  EXPECT_FALSE(driver.IsEndOfFile(handle));
  EXPECT_EQ(driver.Read(buffer, 1, 4, handle), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_TRUE(driver.IsEndOfFile(handle));
  // Running into the end gives a short count but is not an error.
  EXPECT_EQ(driver.GetErrorNumber(handle), 0);
  // A target before the start is refused with -1, and so is an origin that is none of the three
  // known ones.
  EXPECT_EQ(driver.Seek(handle, -1, VyrFileSystemDriver::kSeekFromStart), -1);
  EXPECT_EQ(driver.Seek(handle, 0, 7), -1);
  EXPECT_EQ(driver.Read(buffer, 4, 1, handle), 0u);  // whole elements only
  EXPECT_EQ(driver.CloseFile(handle), 0);
}

TEST_F(VyriPhoneFileSystemDriverTest, PositionedReadsLeaveTheStreamWhereItWas) {
  WriteWholeFile(working / "ten.bin", "0123456789");
  VyriPhoneFileSystemDriver driver;
  void* handle = driver.OpenFile((working / "ten.bin").c_str(), "rb");
  ASSERT_NE(handle, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(driver.Read(buffer, 1, 2, handle), 2u);  // the stream has buffered the file
  const struct {
    uint64_t offset;
    uint32_t size;
    // With 10 bytes in the file, 8 bytes asked for at offset 7 give the 3 that remain. An offset
    // at or past the end, or a size of 0, gives a count of 0 and not an error.
    std::string expected;
  } cases[] = {{6, 3, "678"}, {7, 8, "789"}, {10, 4, ""}, {1000, 4, ""}, {0, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(driver.ReadAt(handle, c.offset, buffer, c.size), static_cast<int64_t>(c.expected.size()));
    // Compares just the expected length, since the buffer may still hold bytes from an earlier
    // case.
    EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected);
  }
  EXPECT_EQ(driver.Tell(handle), 2);
  // The stream goes on at offset 2, where the first read stopped, so it yields "234" whatever
  // offsets were read in between.
  EXPECT_EQ(driver.Read(buffer, 1, 3, handle), 3u);
  EXPECT_EQ(std::string(buffer, 3), "234");
  EXPECT_EQ(driver.CloseFile(handle), 0);

  LogCapture log;
  void* write_only = driver.OpenFile((working / "w.bin").c_str(), "wb");
  ASSERT_NE(write_only, nullptr);
  // A failed positioned read returns 0 and logs a line. The value -1 is what the memory driver
  // below answers, so a caller can tell lack of support from a read that gave nothing.
  EXPECT_EQ(driver.ReadAt(write_only, 0, buffer, 4), 0);
  EXPECT_EQ(driver.CloseFile(write_only), 0);
  EXPECT_TRUE(LogCapture::Logged("iPhone Read Error (pread"));
  // A driver without positioned reads says so.
  file_test::MemoryFileDriver memory;
  EXPECT_EQ(memory.ReadAt(nullptr, 0, buffer, 4), -1);
}

TEST_F(VyriPhoneFileSystemDriverTest, ReadErrorsAreLoggedAndCountShort) {
  VyriPhoneFileSystemDriver driver;
  LogCapture log;
  char buffer[4];
  EXPECT_EQ(driver.Read(buffer, 1, 4, nullptr), 0u);
  void* write_only = driver.OpenFile((working / "w.bin").c_str(), "wb");
  ASSERT_NE(write_only, nullptr);
  EXPECT_EQ(driver.Read(buffer, 1, 4, write_only), 0u);
  EXPECT_NE(driver.GetErrorNumber(write_only), 0);
  EXPECT_EQ(driver.CloseFile(write_only), 0);
  // The whole log is compared, so each failed read must add exactly one line, in this order, and
  // the open and close must add none.
  EXPECT_EQ(LogCapture::lines(),
            (std::vector<std::string>{"iPhone Read Error, file == NULL", "iPhone Read Error (ferror)"}));
}

TEST_F(VyriPhoneFileSystemDriverTest, AttributesGiveTheSizeAndTheModificationTimeTwice) {
  const std::string path = working / "ten.bin";
  WriteWholeFile(path, "0123456789");
  // The first entry is the access time and the second the modification time. They differ so that
  // reporting the wrong one is caught.
  const timeval times[2] = {{1000000000, 0}, {1234567890, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
  VyriPhoneFileSystemDriver driver;
  VYR_FILE_ATTRIBUTES attributes;
  ASSERT_TRUE(driver.GetFileAttributes(path.c_str(), attributes));
  EXPECT_EQ(attributes.size, 10u);
  // The four slots form two equal pairs: for this time, a zero followed by the modification time
  // in seconds.
  EXPECT_EQ(attributes.driver_defined[0], 0u);
  EXPECT_EQ(attributes.driver_defined[1], 1234567890u);
  EXPECT_EQ(attributes.driver_defined[2], 0u);
  EXPECT_EQ(attributes.driver_defined[3], 1234567890u);
  EXPECT_FALSE(driver.GetFileAttributes((working / "missing").c_str(), attributes));

  // A relative name answers for the file a read would open: the bundle's copy.
  WriteWholeFile(bundle / "data/b.bin", "bundle copy");
  WriteWholeFile(working / "data/b.bin", "wd");
  ASSERT_TRUE(driver.GetFileAttributes("data/b.bin", attributes));
  // The bundle's "bundle copy" has 11 bytes; the working directory's file would give 2.
  EXPECT_EQ(attributes.size, 11u);
}

TEST_F(VyriPhoneFileSystemDriverTest, ADirectoryIsMadeWhereTheFileSystemKeepsNoPermissionBits) {
  const std::string directory = working / "made_on_fat";
  // FAT through FUSE: chmod answers ENOSYS.
  EXPECT_EQ(test_support::runLacking({false, 0, ENOSYS},
                                     [&directory] {
                                       VyriPhoneFileSystemDriver driver;
                                       // Success becomes 0, the value expected from the call. The
                                       // directory must count as made even though setting its
                                       // permissions fails.
                                       return driver.MakeDirectory(directory.c_str()) ? 0 : 1;
                                     }),
            0);
  EXPECT_TRUE(std::filesystem::is_directory(directory));
}

TEST_F(VyriPhoneFileSystemDriverTest, DirectoriesAreMadeListedAndRemoved) {
  VyriPhoneFileSystemDriver driver;
  const std::string directory = working / "made";
  // Under this mask a plain mkdir with 0755 would leave 0700. The mode check below therefore shows
  // that the driver sets the permissions regardless of the mask.
  const mode_t previous_mask = umask(077);
  EXPECT_TRUE(driver.MakeDirectory(directory.c_str()));
  EXPECT_EQ(umask(previous_mask), 077);  // the process's mask is left alone
  struct stat status {};
  ASSERT_EQ(stat(directory.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755u);
  // A directory that already exists counts as a failure, so callers can't read false as meaning
  // that it is absent.
  EXPECT_FALSE(driver.MakeDirectory(directory.c_str()));
  EXPECT_TRUE(driver.DirectoryExists(directory.c_str()));
  EXPECT_FALSE(driver.DirectoryExists(""));
  EXPECT_FALSE(driver.DirectoryExists((working / "nope").c_str()));
  EXPECT_EQ(driver.OpenFile(directory.c_str(), "rb"), nullptr);  // a directory is not a file
  EXPECT_FALSE(driver.FileExists(directory.c_str()));

  WriteWholeFile(directory + "/b.txt", "b");
  WriteWholeFile(directory + "/c.png", "c");
  WriteWholeFile(directory + "/a.png", "a");
  WriteWholeFile(directory + "/sub/d.png", "d");
  VyrVector<VyrString> list;
  // An entry already in the list must be gone afterwards: the call empties the caller's list even
  // though it returns false.
  list.emplace_back("stale");
  EXPECT_FALSE(driver.GetFilesInDirectory(directory.c_str(), list, "png"));  // never lists
  EXPECT_TRUE(list.empty());

  EXPECT_FALSE(driver.RemoveDirectory(directory.c_str()));  // not empty
  // RemoveDirectory takes only an empty directory, so the subfolder and its file go first, then
  // the three files through the driver. Erasing a.png again fails because it is already gone.
  std::filesystem::remove_all(directory + "/sub");
  for (const char* name : {"/a.png", "/b.txt", "/c.png"})
    EXPECT_TRUE(driver.EraseFile((directory + name).c_str()));
  EXPECT_FALSE(driver.EraseFile((directory + "/a.png").c_str()));
  EXPECT_TRUE(driver.RemoveDirectory(directory.c_str()));
  EXPECT_FALSE(driver.DirectoryExists(directory.c_str()));
  EXPECT_EQ(driver.ConvertToNativePath("fonts/x"), VyrString("fonts/x"));
}

}  // namespace
