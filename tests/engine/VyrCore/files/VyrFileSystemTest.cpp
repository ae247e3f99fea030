// VyrFileSystem over in-memory drivers: prefixes, search paths and the name cache, the open-file
// table, forwarding, driver registration and clean-up order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::LogCapture;
using file_test::MemoryFileDriver;

// Each test runs against a freshly initialised file system holding one in-memory driver named
// "mem", whose public fields are both input and evidence: a test fills its files, calls the static
// VyrFileSystem functions, then inspects the attempts, open handles and closes that reached the
// driver. The file system owns the drivers, while the fixture keeps a plain pointer to look
// inside. State is process-wide, so set-up and tear-down must bracket each test. Later tests add
// further drivers to check registration limits, clean-up order and use from several threads.
class VyrFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    auto driver = std::make_unique<MemoryFileDriver>(&destroyed, "mem");
    // The pointer is taken before the move, since AddDriver receives ownership. It stays usable
    // until Cleanup deletes the driver.
    mem = driver.get();
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
  }
  void TearDown() override {
    // Deleting the drivers appends to the fixture's destroyed list, so this has to happen while
    // the fixture is still alive. The two settings after it are static and are put back for the
    // next test.
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
    VyrFileSystem::SetFileOpenedCallback(nullptr);
  }

  // Opens, reads the whole file and closes; "" when it does not open.
  static std::string Slurp(const char* name, VyrFilePath* opened = nullptr) {
    VyrFile* file = VyrFileSystem::OpenFile(name, "rb", true, opened);
    if (file == nullptr) return "";
    std::string contents(VyrFileSystem::GetFileSize(file), '\0');
    // Shrinking to the count that Read returns makes a short read show up as a shorter string
    // instead of trailing zero bytes.
    contents.resize(VyrFileSystem::Read(contents.data(), 1, static_cast<uint32_t>(contents.size()), file));
    EXPECT_TRUE(VyrFileSystem::CloseFile(file));
    return contents;
  }

  // Takes a driver's label when that driver is destroyed, so the list shows both that it happened
  // and in which order.
  std::vector<std::string> destroyed;
  MemoryFileDriver* mem = nullptr;
};

// Registration order decides between several matches: "m" fits both "mem" and "memtwo" and goes to
// "mem", registered first. "memt" is longer than "mem" and so reaches the second driver, and
// "memtwoo" is longer than either name and matches none.
TEST_F(VyrFileSystemTest, APrefixReachesTheFirstDriverWhoseNameBeginsWithIt) {
  auto second = std::make_unique<MemoryFileDriver>();
  MemoryFileDriver* memory_two = second.get();
  ASSERT_TRUE(VyrFileSystem::AddDriver("memtwo", std::move(second)));
  const struct {
    const char* name;
    VyrFileSystemDriver* driver;
    const char* path;
  } cases[] = {
      {"mem:data/a.txt", mem, "data/a.txt"},
      {"m:data/a.txt", mem, "data/a.txt"},  // compared over the prefix's own length
      {"memtwo:x:y", memory_two, "x:y"},    // the first colon ends the prefix
      {"memt:b", memory_two, "b"},
      {"x:a", nullptr, nullptr},
      {"memtwoo:a", nullptr, nullptr},
      {"no-colon", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const char* path = nullptr;
    EXPECT_EQ(VyrFileSystem::GetDriverAndPath(c.name, &path), c.driver) << c.name;
    // The path is checked just for rows that find a driver; the others expect no path text.
    if (c.path != nullptr) {
      EXPECT_STREQ(path, c.path) << c.name;
    }
  }
}

TEST_F(VyrFileSystemTest, ARelativeNameIsFoundThroughTheSearchPathsAndThenCached) {
  mem->files["a.txt"] = "root copy";
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFileSystem::AddSearchPath("mem:iphone/");
  VyrFileSystem::AddSearchPath("mem:");

  VyrFilePath opened;
  EXPECT_EQ(Slurp("a.txt", &opened), "root copy");
  EXPECT_EQ(opened.GetPath(), VyrString("mem:a.txt"));
  // The driver sees names without their prefix, so the search path "mem:" shows up as plain
  // "a.txt". Search paths are tried in order until one opens, here the third.
  EXPECT_EQ(mem->open_attempts, (std::vector<std::string>{"data/a.txt", "iphone/a.txt", "a.txt"}));

  mem->open_attempts.clear();
  EXPECT_EQ(Slurp("a.txt"), "root copy");
  // The cache holds the resolved name, so the second open goes straight to "mem:a.txt" with one
  // attempt instead of three.
  EXPECT_EQ(mem->open_attempts, std::vector<std::string>{"a.txt"});

  // Any change of the search paths forgets the cache.
  VyrFileSystem::InsertSearchPath(0, "mem:hd/");
  mem->open_attempts.clear();
  EXPECT_EQ(Slurp("a.txt"), "root copy");
  EXPECT_EQ(mem->open_attempts,
            (std::vector<std::string>{"hd/a.txt", "data/a.txt", "iphone/a.txt", "a.txt"}));

  // A cached name whose file went away falls back to the search paths.
  mem->files.erase("a.txt");
  mem->files["iphone/a.txt"] = "iphone copy";
  mem->open_attempts.clear();
  EXPECT_EQ(Slurp("a.txt", &opened), "iphone copy");
  EXPECT_EQ(opened.GetPath(), VyrString("mem:iphone/a.txt"));
  // The leading "a.txt" is the cached "mem:a.txt", tried first and now missing. The search then
  // starts from the front and stops at the iphone copy, so the search path "mem:" is not reached.
  EXPECT_EQ(mem->open_attempts,
            (std::vector<std::string>{"a.txt", "hd/a.txt", "data/a.txt", "iphone/a.txt"}));
}

TEST_F(VyrFileSystemTest, TheNameCacheKeepsTheTenMostRecentNames) {
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFileSystem::AddSearchPath("mem:");
  for (int i = 0; i < 11; ++i) mem->files["f" + std::to_string(i)] = "x";
  // Eleven names, f0 to f10, go through a cache of ten, so caching f10 pushes out f0, the oldest.
  for (int i = 0; i < 11; ++i) ASSERT_EQ(Slurp(("f" + std::to_string(i)).c_str()), "x");
  mem->open_attempts.clear();
  Slurp("f1");  // still cached: one attempt
  Slurp("f0");  // dropped as the eleventh: searched again
  // f1 costs one attempt by its cached name. f0 costs two, because the search begins again with
  // "mem:data/" before "mem:".
  EXPECT_EQ(mem->open_attempts, (std::vector<std::string>{"f1", "data/f0", "f0"}));
}

TEST_F(VyrFileSystemTest, LongRelativeNamesAreTriedAsTheFirst255CharactersOfPrefixAndName) {
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFileSystem::AddSearchPath("mem:");
  const std::string name(300, 'n');
  VyrFileSystem::SetShowMissingFileError(false);
  EXPECT_EQ(VyrFileSystem::OpenFile(name.c_str(), "rb"), nullptr);
  ASSERT_EQ(mem->open_attempts.size(), 2u);
  // The cut applies to search path and name together: "mem:data/" takes 9 of the 255 characters
  // and leaves 246 for the name, while "mem:" takes 4 and leaves 251. The driver gets the rest
  // after the colon.
  EXPECT_EQ(mem->open_attempts[0], "data/" + name.substr(0, 255 - 9));
  EXPECT_EQ(mem->open_attempts[1], name.substr(0, 255 - 4));
  // A full name is never cut.
  mem->open_attempts.clear();
  EXPECT_EQ(VyrFileSystem::OpenFile(("mem:" + name).c_str(), "rb"), nullptr);
  EXPECT_EQ(mem->open_attempts, std::vector<std::string>{name});
}

TEST_F(VyrFileSystemTest, The33rdOpenFailsSilentlyAndAClosedRecordIsReused) {
  mem->files["f"] = "x";
  LogCapture log;
  std::vector<VyrFile*> files;
  for (int i = 0; i < VyrFileSystem::kMaxOpenFiles; ++i) {
    files.push_back(VyrFileSystem::OpenFile("mem:f", "rb"));
    ASSERT_NE(files.back(), nullptr) << i;
  }
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 32);
  EXPECT_EQ(VyrFileSystem::OpenFile("mem:f", "rb"), nullptr);
  // The count stays at 32 because a record is claimed before the driver is called; with none free,
  // the open ends there.
  EXPECT_EQ(mem->open_attempts.size(), 32u);  // the driver was not even asked
  EXPECT_TRUE(LogCapture::lines().empty());

  VyrFile* freed = files[7];
  EXPECT_TRUE(VyrFileSystem::CloseFile(freed));
  // With the other 31 records still in use, the one just closed is the only free record, so the
  // same pointer must come back. That also makes files[7] valid again for the closing loop below.
  EXPECT_EQ(VyrFileSystem::OpenFile("mem:f", "rb"), freed);
  for (VyrFile* file : files) EXPECT_TRUE(VyrFileSystem::CloseFile(file));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  EXPECT_EQ(mem->OpenHandles(), 0u);
}

TEST_F(VyrFileSystemTest, AMissingFileIsLoggedUnlessSwitchedOffAndReportedToNoHook) {
  // Being static, the list can be reached from a lambda without captures. It also outlives the
  // test body, hence the clear before use.
  static std::vector<std::string> hooked;
  hooked.clear();
  VyrFileSystem::SetFileOpenedCallback([](int code, VyrFilePath* path) {
    hooked.push_back(std::to_string(code) + " " + path->GetPath().c_str());
  });
  VyrFileSystem::AddSearchPath("mem:");
  mem->files["here.txt"] = "x";
  LogCapture log;
  EXPECT_EQ(VyrFileSystem::OpenFile("missing.txt", "rb"), nullptr);
  // here.txt exists in "mem", but the unregistered prefix "zzz" is not dropped to look for it, and
  // the log line shows the name as it was passed in.
  EXPECT_EQ(VyrFileSystem::OpenFile("zzz:here.txt", "rb"), nullptr);
  VyrFileSystem::SetShowMissingFileError(false);
  EXPECT_EQ(VyrFileSystem::OpenFile("quiet.txt", "rb"), nullptr);
  EXPECT_EQ(LogCapture::lines(), (std::vector<std::string>{"Unable to open file 'missing.txt'",
                                                           "Unable to open file 'zzz:here.txt'"}));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);  // failed opens give their record back

  EXPECT_EQ(Slurp("here.txt"), "x");
  // The hook gets the resolved path, not the name asked for, and the single entry shows that the
  // three failed opens did not call it.
  EXPECT_EQ(hooked, std::vector<std::string>{"0 mem:here.txt"});
}

TEST_F(VyrFileSystemTest, FileOperationsGoToTheDriverThatOpenedTheFile) {
  VyrFile* file = VyrFileSystem::OpenFile("mem:out.bin", "wb");
  ASSERT_NE(file, nullptr);
  // Size and count work as in fwrite: 4 items of 2 bytes return 4, while Tell counts bytes and
  // gives 8.
  EXPECT_EQ(VyrFileSystem::Write("abcdefgh", 2, 4, file), 4u);
  EXPECT_EQ(VyrFileSystem::Tell(file), 8);
  EXPECT_EQ(VyrFileSystem::Seek(file, 2, VyrFileSystemDriver::kSeekFromStart), 0);
  char buffer[4] = {};
  // One item of 3 bytes from offset 2 returns 1, not 3, and fills the buffer with bytes 2 to 4,
  // "cde".
  EXPECT_EQ(VyrFileSystem::Read(buffer, 3, 1, file), 1u);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  EXPECT_EQ(VyrFileSystem::GetFileSize(file), 8u);
  EXPECT_EQ(VyrFileSystem::Flush(file), 0);
  EXPECT_EQ(mem->flushes, 1);
  EXPECT_TRUE(VyrFileSystem::CloseFile(file));
  EXPECT_EQ(mem->files["out.bin"], "abcdefgh");
}

TEST_F(VyrFileSystemTest, OperationsOnAClosedOrForeignRecordFailWithALogLine) {
  mem->files["f"] = "x";
  VyrFile* file = VyrFileSystem::OpenFile("mem:f", "rb");
  ASSERT_TRUE(VyrFileSystem::CloseFile(file));
  // A record made here rather than handed out by OpenFile. Together with the closed record and the
  // null pointer it covers the three kinds of file argument that must be refused.
  VyrFile foreign;
  LogCapture log;
  char byte = 0;
  EXPECT_EQ(VyrFileSystem::Read(&byte, 1, 1, file), 0u);
  EXPECT_EQ(VyrFileSystem::Write(&byte, 1, 1, nullptr), 0u);
  EXPECT_EQ(VyrFileSystem::Seek(file, 0, 0), -1);
  EXPECT_EQ(VyrFileSystem::Tell(&foreign), -1);
  EXPECT_NE(VyrFileSystem::Flush(file), 0);
  EXPECT_EQ(VyrFileSystem::GetFileSize(file), 0u);
  EXPECT_FALSE(VyrFileSystem::CloseFile(file));
  // Seven calls, one line each. The failure value differs by function: 0 items or bytes, -1 for a
  // position, non-zero for Flush and false for CloseFile.
  EXPECT_EQ(LogCapture::lines().size(), 7u);
  EXPECT_EQ(LogCapture::lines().front(), "VyrFileSystem::Read on a file that is not open");
  // The second CloseFile was refused before it reached the driver, so the handle was closed once.
  EXPECT_EQ(mem->closes, 1);
}

TEST_F(VyrFileSystemTest, ExistenceAndAttributesResolveLikeOpening) {
  mem->files["data/tex.png"] = "0123456789";
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFilePath found;
  EXPECT_TRUE(VyrFileSystem::FileExists("tex.png", &found));
  EXPECT_EQ(found.GetPath(), VyrString("mem:data/tex.png"));
  EXPECT_TRUE(VyrFileSystem::FileExists("mem:data/tex.png"));
  EXPECT_FALSE(VyrFileSystem::FileExists("tex.pvr"));
  EXPECT_FALSE(VyrFileSystem::FileExists("zzz:data/tex.png"));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  EXPECT_EQ(mem->OpenHandles(), 0u);  // the base existence test closes what it opened

  VYR_FILE_ATTRIBUTES attributes;
  EXPECT_TRUE(VyrFileSystem::GetFileAttributes("tex.png", attributes));
  EXPECT_EQ(attributes.size, 10u);
  EXPECT_EQ(attributes.driver_defined[0], 7u);
  EXPECT_FALSE(VyrFileSystem::GetFileAttributes("tex.pvr", attributes));
}

TEST_F(VyrFileSystemTest, DriversAreRegisteredOncePerNameInTenSlots) {
  EXPECT_FALSE(VyrFileSystem::AddDriver("mem", std::make_unique<MemoryFileDriver>(&destroyed, "duplicate")));
  EXPECT_EQ(destroyed, std::vector<std::string>{"duplicate"});            // refused drivers are not kept
  EXPECT_NE(VyrFileSystem::GetDriverAndPath("mem:x", nullptr), nullptr);  // the first "mem" stays

  auto long_name = std::make_unique<MemoryFileDriver>();
  MemoryFileDriver* cut = long_name.get();
  EXPECT_TRUE(VyrFileSystem::AddDriver("abcdefghijklmnopqrst", std::move(long_name)));
  // Of the 20 characters given, 15 are kept as the driver's name. The 15-letter prefix therefore
  // matches in full, and the 16-letter one is longer than the stored name and fails.
  EXPECT_EQ(VyrFileSystem::GetDriverAndPath("abcdefghijklmno:x", nullptr), cut);
  EXPECT_EQ(VyrFileSystem::GetDriverAndPath("abcdefghijklmnop:x", nullptr), nullptr);

  // Starts at 2 because "mem" and the shortened name already hold two of the ten slots. The
  // refused duplicate took none, so eight more drivers fill the table.
  for (int i = 2; i < VyrFileSystem::kMaxDrivers; ++i) {
    EXPECT_TRUE(
        VyrFileSystem::AddDriver(("d" + std::to_string(i)).c_str(), std::make_unique<MemoryFileDriver>()));
  }
  EXPECT_FALSE(
      VyrFileSystem::AddDriver("eleventh", std::make_unique<MemoryFileDriver>(&destroyed, "eleventh")));
  EXPECT_EQ(destroyed, (std::vector<std::string>{"duplicate", "eleventh"}));
  EXPECT_EQ(VyrFileSystem::GetDriverAndPath("eleventh:x", nullptr), nullptr);
  EXPECT_FALSE(VyrFileSystem::AddDriver("null", nullptr));
}

TEST_F(VyrFileSystemTest, SearchPathsKeepTheirOrderOnceEach) {
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFileSystem::AddSearchPath("mem:");
  VyrFileSystem::AddSearchPath("mem:data/");
  // Index 0 puts the path in front, and an index past the end, 99 here, appends it. The repeated
  // "mem:data/" above leaves the first one in its place.
  VyrFileSystem::InsertSearchPath(0, "mem:640x960px/");
  VyrFileSystem::InsertSearchPath(99, "mem:last/");
  EXPECT_EQ(file_test::ToStrings(VyrFileSystem::GetSearchPaths()),
            (std::vector<std::string>{"mem:640x960px/", "mem:data/", "mem:", "mem:last/"}));
  VyrStringPool* pool = VyrGlobalStringPool::GetInstance();
  // The count is taken right before clearing and compared as a difference, so other holders of the
  // same pooled text do not disturb the check.
  const int references = pool->ReferenceCount("mem:data/");
  VyrFileSystem::ClearSearchPaths();
  EXPECT_TRUE(VyrFileSystem::GetSearchPaths().empty());
  EXPECT_EQ(pool->ReferenceCount("mem:data/"), references - 1);
}

// A driver that, like the pack driver, reads through a file of another driver for its whole life.
class DriverOverAnotherDriversFile : public MemoryFileDriver {
 public:
  // The backing file is opened through the file system during construction, so the driver it names
  // must already be registered.
  DriverOverAnotherDriversFile(std::vector<std::string>* destroyed, const char* backing_name)
      : MemoryFileDriver(destroyed, "over"), backing_(VyrFileSystem::OpenFile(backing_name, "rb")) {}
  // Closing goes back through the file system, which works only while the backing driver and the
  // open-file record still exist.
  ~DriverOverAnotherDriversFile() override { closed_backing_ = VyrFileSystem::CloseFile(backing_); }

  // Static because the result is read after the driver object has been destroyed.
  static bool closed_backing_;

 private:
  VyrFile* backing_;
};
bool DriverOverAnotherDriversFile::closed_backing_ = false;

TEST_F(VyrFileSystemTest, CleanupClosesLeftOpenFilesAndDeletesDriversLastRegisteredFirst) {
  mem->files["pack"] = "bytes";
  mem->files["left-open"] = "x";
  DriverOverAnotherDriversFile::closed_backing_ = false;
  auto over = std::make_unique<DriverOverAnotherDriversFile>(&destroyed, "mem:pack");
  over->files["entry"] = "e";
  ASSERT_TRUE(VyrFileSystem::AddDriver("over", std::move(over)));
  ASSERT_NE(VyrFileSystem::OpenFile("mem:left-open", "rb"), nullptr);
  ASSERT_NE(VyrFileSystem::OpenFile("over:entry", "rb"), nullptr);
  VyrFileSystem::AddSearchPath("mem:");
  // The three are the backing file "mem:pack", "mem:left-open" and "over:entry".
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 3);

  VyrFileSystem::Cleanup();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"over", "mem"}));
  // CloseFile returns false for a record that is already closed, so true here means that Cleanup
  // left the backing file open until the destructor of "over" had run. Deleting "mem" first, or
  // closing every record up front, would break this.
  EXPECT_TRUE(DriverOverAnotherDriversFile::closed_backing_);
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
  EXPECT_TRUE(VyrFileSystem::GetSearchPaths().empty());
  EXPECT_EQ(VyrFileSystem::GetDriverAndPath("mem:x", nullptr), nullptr);
}

TEST_F(VyrFileSystemTest, FilesOpenAndCloseFromSeveralThreadsWithoutSharingARecord) {
  for (int i = 0; i < 8; ++i)
    mem->files["f" + std::to_string(i)] = std::string(64, static_cast<char>('a' + i));
  VyrFileSystem::AddSearchPath("mem:data/");
  VyrFileSystem::AddSearchPath("mem:");
  // The memory driver itself is not thread-safe: each thread gets a driver of its own.
  std::vector<MemoryFileDriver*> drivers;
  for (int t = 0; t < 4; ++t) {
    auto driver = std::make_unique<MemoryFileDriver>();
    for (int i = 0; i < 8; ++i)
      driver->files["f" + std::to_string(i)] = std::string(64, static_cast<char>('a' + i));
    drivers.push_back(driver.get());
    ASSERT_TRUE(VyrFileSystem::AddDriver(("t" + std::to_string(t)).c_str(), std::move(driver)));
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      // Each thread holds one file at a time, so at most 4 of the 32 records are in use and a null
      // result cannot come from a full table.
      for (int round = 0; round < 300; ++round) {
        const int i = round % 8;
        const std::string name = "t" + std::to_string(t) + ":f" + std::to_string(i);
        VyrFile* file = VyrFileSystem::OpenFile(name.c_str(), "rb");
        if (file == nullptr) {
          ++wrong[static_cast<std::size_t>(t)];
          continue;
        }
        char buffer[64];
        const uint32_t read = VyrFileSystem::Read(buffer, 1, 64, file);
        // File i holds 64 copies of one letter, 'a' + i, so a wrong first or last byte reveals
        // data read through another file's record.
        if (read != 64 || buffer[0] != 'a' + i || buffer[63] != 'a' + i) ++wrong[static_cast<std::size_t>(t)];
        if (!VyrFileSystem::CloseFile(file)) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  }
  // The counters and the open-file count are read only after the joins, when no thread can still
  // change them.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
  EXPECT_EQ(VyrFileSystem::CountOpenFiles(), 0);
}

}  // namespace
