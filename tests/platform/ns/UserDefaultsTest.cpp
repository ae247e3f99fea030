// Stored values: typed access, registered defaults, the JSON file, failed writes, files that are no
// regular file or too long, a lock file that is no file of its own, keys the file cannot hold, and two
// processes writing the same file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/ns/data/PropertyListJson.h"
#include "platform/ns/data/UserDefaults.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/ForkedWriters.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

// Each test sets values on a store, has synchronize write them, and builds a second store on the
// same path to see what reached the disk rather than what the first one still holds in memory. The
// folder is deleted before each test, so a test that wants a damaged, oversized or strange file
// puts it there before it builds the store. Failure tests compare the file before and after, and
// read the reason from readProblem, writeProblem or the captured error output.
class NsUserDefaults : public ::testing::Test {
 protected:
  // Leaves neither folder nor file behind. A store makes the folder itself when it first writes,
  // but a test that places its own file must call create_directories first.
  void SetUp() override {
    folder_ = test_support::testFolder("user_defaults");
    std::filesystem::remove_all(folder_);
    file_ = folder_ / "UserDefaults.json";
  }

  // Binary mode makes comparisons hold byte for byte. A file that cannot be opened reads as empty
  // text.
  static std::string read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(NsUserDefaults, ValuesSurviveAWriteAndAFreshLoad) {
  {
    // The block ends this store before the second one is built, so the values checked below can
    // only come from the file.
    ns::UserDefaults defaults(file_);
    defaults.setInteger(29, "ZuraDuzavUserStatGameSessions");
    defaults.setBool(true, "settings:sound_off");
    defaults.setDouble(0.05, "delay");
    defaults.setFloat(1.5f, "scale");
    defaults.setObject("12345", "ZuraDuzavSettingLastLoggedInUserId");
    // JSON has no type for bytes or dates, so this entry and the date check that the file brings
    // back the kind of a value along with its content.
    defaults.setObject(ns::Data::fromString("archived"), "archive");
    defaults.setObject(ns::Array{1, "two"}, "list");
    defaults.setObject(ns::Dictionary{{"b", 1}, {"a", 2}}, "map");
    defaults.setObject(ns::Date(1000.0), "date");
    EXPECT_TRUE(defaults.synchronize());
  }
  ns::UserDefaults reloaded(file_);
  EXPECT_EQ(reloaded.integerForKey("ZuraDuzavUserStatGameSessions"), 29);
  EXPECT_TRUE(reloaded.boolForKey("settings:sound_off"));
  EXPECT_DOUBLE_EQ(reloaded.doubleForKey("delay"), 0.05);
  EXPECT_EQ(reloaded.floatForKey("scale"), 1.5f);
  EXPECT_EQ(reloaded.stringForKey("ZuraDuzavSettingLastLoggedInUserId"), "12345");
  EXPECT_EQ(reloaded.dataForKey("archive"), ns::Data::fromString("archived"));
  EXPECT_EQ(reloaded.arrayForKey("list"), (ns::Array{1, "two"}));
  ASSERT_TRUE(reloaded.dictionaryForKey("map"));
  // The keys went in as b, then a, and must come back in that order; a file that sorted them would
  // give a, b.
  EXPECT_EQ(reloaded.dictionaryForKey("map")->allKeys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(reloaded.objectForKey("date"), ns::Value(ns::Date(1000.0)));
}

// Text gives the number it starts with, so "42 points" reads as 42, and a number asked for as text
// gives "7". Data takes part in neither conversion. An absent key gives 0, false or an empty
// result, never a failure.
TEST_F(NsUserDefaults, TypedGettersConvertLikeThePlatform) {
  ns::UserDefaults defaults(file_);
  defaults.setObject("42 points", "text number");
  defaults.setObject("YES", "text flag");
  defaults.setInteger(7, "number");
  defaults.setObject(ns::Data::fromString("1"), "data");
  EXPECT_EQ(defaults.integerForKey("text number"), 42);
  EXPECT_TRUE(defaults.boolForKey("text flag"));
  EXPECT_EQ(defaults.stringForKey("number"), "7");
  // The data holds the character 1, yet the integer is 0, because bytes are not parsed as text.
  EXPECT_EQ(defaults.integerForKey("data"), 0);
  EXPECT_FALSE(defaults.stringForKey("data"));
  EXPECT_FALSE(defaults.dataForKey("number"));
  EXPECT_FALSE(defaults.stringForKey("absent"));
  EXPECT_EQ(defaults.integerForKey("absent"), 0);
  EXPECT_FALSE(defaults.boolForKey("absent"));
}

// A set value hides the registered one, and removing it uncovers the registered one again: volume
// reads 9, then 5.
TEST_F(NsUserDefaults, RegisteredDefaultsAreFallbacksThatAreNeverWritten) {
  {
    ns::UserDefaults defaults(file_);
    defaults.registerDefaults(ns::Dictionary{{"volume", 5}, {"name", "guest"}});
    defaults.setInteger(9, "volume");
    EXPECT_EQ(defaults.integerForKey("volume"), 9);
    EXPECT_EQ(defaults.stringForKey("name"), "guest");
    defaults.removeObjectForKey("volume");
    EXPECT_EQ(defaults.integerForKey("volume"), 5);  // the registered value shows through again
    // Gives the file one value of its own. Finding it after the reload shows that a file was
    // written and read, so the missing name and volume were really left out.
    defaults.setObject("player", "other");
    EXPECT_TRUE(defaults.synchronize());
  }
  ns::UserDefaults reloaded(file_);
  EXPECT_FALSE(reloaded.stringForKey("name"));
  EXPECT_TRUE(reloaded.objectForKey("volume").isNull());
  EXPECT_EQ(reloaded.stringForKey("other"), "player");
}

TEST_F(NsUserDefaults, NullRemovesAndObjectsAreRefused) {
  class Marker : public ns::Object {};
  ns::UserDefaults defaults(file_);
  defaults.setInteger(1, "key");
  // Setting null acts as a removal, not as storing a null under the key.
  defaults.setObject(ns::Value(), "key");
  EXPECT_TRUE(defaults.objectForKey("key").isNull());
  // An object has no stored form. The call returns normally and the key stays unset.
  defaults.setObject(ns::Value(ns::make<Marker>()), "object");
  EXPECT_TRUE(defaults.objectForKey("object").isNull());
}

// A change may count as saved only once the new file is in place. While the disk fails, the file
// stays at version 1 and the store keeps 2 for the next synchronize.
TEST_F(NsUserDefaults, FailedWriteKeepsTheOldFileAndThePendingChanges) {
  ns::UserDefaults defaults(file_);
  defaults.setInteger(1, "version");
  ASSERT_TRUE(defaults.synchronize());
  std::string written = read(file_);

  defaults.setInteger(2, "version");
  {
    // Writes fail only while this object lives, so the synchronize after the block can succeed.
    test_support::FailingFileWrites fullDisk;
    EXPECT_FALSE(defaults.synchronize());
  }
  EXPECT_EQ(read(file_), written);
  EXPECT_EQ(ns::UserDefaults(file_).integerForKey("version"), 1);

  EXPECT_TRUE(defaults.synchronize());  // still pending, so the next attempt writes it
  EXPECT_EQ(ns::UserDefaults(file_).integerForKey("version"), 2);
}

// Broken JSON, a wrong outermost type and extreme nesting must all end in an empty store. Every
// check builds a new store, since the file is read when a store is made.
TEST_F(NsUserDefaults, MalformedFileStartsEmpty) {
  std::filesystem::create_directories(folder_);
  std::ofstream(file_) << "{ not json";
  ns::UserDefaults defaults(file_);
  EXPECT_TRUE(defaults.objectForKey("anything").isNull());
  std::ofstream(file_, std::ios::trunc) << "[1, 2]";  // valid JSON, but not a dictionary
  EXPECT_TRUE(ns::UserDefaults(file_).objectForKey("anything").isNull());
  // Nested far deeper than any stored value: refused without exhausting the stack.
  std::ofstream(file_, std::ios::trunc)
      << "{\"key\": " << std::string(20000, '[') << std::string(20000, ']') << "}";
  EXPECT_TRUE(ns::UserDefaults(file_).objectForKey("key").isNull());
}

TEST_F(NsUserDefaults, ADamagedFileIsSetAsideOnceWithOneLineAndNeverWrittenOver) {
  std::filesystem::create_directories(folder_);
  // The text breaks off after a key, as a write cut short would leave it. The complete total_kicks
  // pair before the break is not rescued: the store starts empty.
  const std::string damaged = "{\"total_kicks\": 12, \"total_kicks_key\": ";
  std::ofstream(file_) << damaged;
  ::testing::internal::CaptureStderr();
  {
    ns::UserDefaults defaults(file_);
    EXPECT_TRUE(defaults.objectForKey("total_kicks").isNull());
    // Damaged contents are no read problem, because the file has been moved out of the way and the
    // store may write a new one.
    EXPECT_EQ(defaults.readProblem(), "");
    defaults.setInteger(1, "fresh");
    EXPECT_TRUE(defaults.synchronize());
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Each warning once: the read, then the store's.
  EXPECT_EQ(log, "plat: property list: not valid JSON\nplat: user defaults: " + file_.string() +
                     " is not a stored-values file; it is kept as " + file_.string() +
                     ".bad and the store starts empty\n");
  EXPECT_EQ(read(folder_ / "UserDefaults.json.bad"), damaged);
  EXPECT_EQ(ns::UserDefaults(file_).integerForKey("fresh"), 1);

  // A second damaged file does not take the first one's place.
  std::ofstream(file_, std::ios::trunc) << "[1, 2]";
  // The name ending in .bad is taken by now, so this file gets .bad.1 and the first damaged text
  // stays as it was.
  ns::UserDefaults again(file_);
  EXPECT_EQ(read(folder_ / "UserDefaults.json.bad"), damaged);
  EXPECT_EQ(read(folder_ / "UserDefaults.json.bad.1"), "[1, 2]");
}

TEST_F(NsUserDefaults, AStoreInAFolderIsNeverWrittenAndSaysWhyOnceUntilItCanBe) {
  // The entry inside is a witness: if it is still there after the failed writes, the folder was
  // neither emptied nor replaced.
  std::filesystem::create_directories(file_ / "inside");
  ns::UserDefaults defaults(file_);
  EXPECT_EQ(defaults.readProblem(), "it is a folder");
  std::string problem;
  // writeNow hands its reason back to the caller. The same text is expected below in the log line
  // and in writeProblem.
  EXPECT_FALSE(defaults.writeNow(problem));
  EXPECT_NE(problem.find("it is a folder"), std::string::npos) << problem;
  defaults.setInteger(1, "first");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(defaults.synchronize());
  defaults.setInteger(2, "second");
  // This fails for the same reason as the attempt before, so it adds no line: two failures, one
  // message in the log.
  EXPECT_FALSE(defaults.synchronize());
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "plat: user defaults: could not write " + file_.string() + ": " + problem + "\n");
  EXPECT_EQ(defaults.writeProblem(), problem);
  EXPECT_TRUE(std::filesystem::is_directory(file_ / "inside"));

  std::filesystem::remove_all(file_);
  // The same store recovers once the path is free, without being rebuilt. Both values set while
  // writing was impossible go out in this one write, and the problem is cleared.
  EXPECT_TRUE(defaults.synchronize()) << "what was set waits for the next write";
  EXPECT_EQ(defaults.writeProblem(), "");
  ns::UserDefaults written(file_);
  EXPECT_EQ(written.integerForKey("first"), 1);
  EXPECT_EQ(written.integerForKey("second"), 2);
}

// The store has to look at what the path is before reading it: opening a FIFO that has no writer
// would block, and a device such as /dev/zero never ends. What it could not read it must not
// replace either, since that would destroy something it knows nothing about.
TEST_F(NsUserDefaults, AFileThatIsNoRegularFileOrTooLongIsNeitherReadNorWrittenOver) {
  std::filesystem::create_directories(folder_);
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
  } cases[] = {
      {"fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "it is a FIFO"},
      {"zeros", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
       "it is a device"},
      {"long",
       [](const std::filesystem::path& file) {
         // The letters alone fill the limit of 4194304 bytes. The braces, key and quotes add 9
         // more, so the file is just too long although its JSON is valid.
         std::ofstream(file) << "{\"a\": \"" << std::string(ns::UserDefaults::kMaximumFileBytes, 'a')
                             << "\"}";
       },
       "it is longer than 4194304 bytes"},
      {"loop",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); },
       "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder_ / c.name;
    c.make(file);
    // symlink_status describes the link itself and does not follow it. For zeros and loop, the
    // later comparison therefore shows that the link is still a link.
    const auto before = std::filesystem::symlink_status(file);
    ns::UserDefaults defaults(file);
    EXPECT_EQ(defaults.readProblem(), c.problem);
    defaults.setInteger(1, "kicks");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(defaults.synchronize());
    ::testing::internal::GetCapturedStderr();
    // The reason for not writing carries the reason for not reading inside a longer text, hence a
    // search and not an equality.
    EXPECT_NE(defaults.writeProblem().find(c.problem), std::string::npos) << defaults.writeProblem();
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type()) << "not replaced";
    EXPECT_FALSE(std::filesystem::exists(folder_ / (std::string(c.name) + ".bad"))) << "not set aside";
  }
}

// The limit on reading has to hold for writing too. If a longer file were written, the next load
// would refuse it, and total_kicks would be lost along with the value that was too long.
TEST_F(NsUserDefaults, AWriteThatWouldMakeTheFileTooLongFailsAndKeepsTheFile) {
  {
    ns::UserDefaults defaults(file_);
    defaults.setInteger(12, "total_kicks");
    ASSERT_TRUE(defaults.synchronize());
  }
  const std::string kept = read(file_);
  ns::UserDefaults defaults(file_);
  // This text alone is as long as the whole file may be, so its quotes and key, together with the
  // entry already stored, push the result over the limit.
  defaults.setObject(ns::Value(std::string(ns::UserDefaults::kMaximumFileBytes, 'a')), "long");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(defaults.synchronize());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(defaults.writeProblem(), "the values would take more than 4194304 bytes");
  EXPECT_EQ(read(file_), kept);
  EXPECT_EQ(ns::UserDefaults(file_).integerForKey("total_kicks"), 12) << "the next run still reads it";
}

TEST_F(NsUserDefaults, TemporaryFilesOfAWriteCutShortGoWhenTheStoreIsRead) {
  {
    ns::UserDefaults defaults(file_);
    defaults.setInteger(7, "kept");
    ASSERT_TRUE(defaults.synchronize());
  }
  // The name is that of the store's file followed by .tmp- and six characters, which marks a
  // temporary file of an interrupted write.
  std::ofstream(folder_ / "UserDefaults.json.tmp-Xy12Zw") << "{\"half";
  // Building the store is enough to clear the leftover; no write is needed. The real file beside
  // it is untouched and still gives 7.
  ns::UserDefaults reread(file_);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "UserDefaults.json.tmp-Xy12Zw"));
  EXPECT_EQ(reread.integerForKey("kept"), 7);
}

TEST_F(NsUserDefaults, SomethingElseInThePlaceOfItsLockFileStopsEveryWriteAndIsNeverMadeThrough) {
  std::filesystem::create_directories(folder_);
  // The link points to a name that does not exist. Creating the lock through it would make the
  // file elsewhere, which the last check would notice.
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "UserDefaults.json.lock");
  ns::UserDefaults defaults(file_);
  defaults.setInteger(1, "first");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(defaults.synchronize());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(defaults.writeProblem(), "the lock " + (folder_ / "UserDefaults.json.lock").string() +
                                         " cannot be used: it is a symbolic link, so nothing is written");
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
}

TEST_F(NsUserDefaults, AKeyThatIsNotUTF8IsRefusedAndLaterWritesStillWork) {
  ns::UserDefaults defaults(file_);
  ::testing::internal::CaptureStderr();
  // The byte 0xFF occurs in no UTF-8 text. The key is refused when it is set, with a message, and
  // not later when the file is written.
  defaults.setObject("value", "bad\xff key");
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("not UTF-8"), std::string::npos) << log;
  EXPECT_TRUE(defaults.objectForKey("bad\xff key").isNull());
  defaults.setDouble(1000.5, "OAuthAutomaticTokenRefreshLastExpiryDate");
  // Had the refused key stayed among the pending changes, this write could fail because of it. It
  // succeeds, so one bad key does not block the others.
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(ns::UserDefaults(file_).doubleForKey("OAuthAutomaticTokenRefreshLastExpiryDate"), 1000.5);
}

TEST_F(NsUserDefaults, TwoProcessesKeepEachOthersKeys) {
  {
    // The store is gone before the writers are forked, so each of them opens the file for itself.
    ns::UserDefaults before(file_);
    before.setObject("both", "shared");
    before.setObject("gone", "removed by one process");
    ASSERT_TRUE(before.synchronize());
  }
  constexpr int kRounds = 15;
  // Each process was started before the other wrote, and writes its own keys.
  test_support::runForkedWriters(2, [this](int process) {
    ns::UserDefaults defaults(file_);
    for (int round = 0; round < kRounds; ++round) {
      defaults.setInteger(round, "process" + std::to_string(process) + "-" + std::to_string(round));
      // Only one process removes the key, and the other never touches it. Later writes of that
      // other process must not bring it back from what it loaded earlier.
      if (process == 0 && round == 0) defaults.removeObjectForKey("removed by one process");
      if (!defaults.synchronize()) return false;
    }
    return true;
  });
  ns::UserDefaults after(file_);
  // Two processes of 15 rounds leave 30 keys, from process0-0 to process1-14, and losing a single
  // one fails the test.
  for (int process = 0; process < 2; ++process) {
    for (int round = 0; round < kRounds; ++round) {
      std::string key = "process" + std::to_string(process) + "-" + std::to_string(round);
      EXPECT_EQ(after.objectForKey(key), ns::Value(round)) << key;
    }
  }
  EXPECT_EQ(after.stringForKey("shared"), "both");
  EXPECT_TRUE(after.objectForKey("removed by one process").isNull());
}

TEST_F(NsUserDefaults, StandardStoreLivesInTheDocumentsDirectory) {
  // Makes folder_ the documents directory while this object lives, which is why the standard store
  // is expected at file_.
  const test_support::TestDocuments documents(folder_);
  // The standard store is shared by the whole process, and an earlier test may have built it for
  // another directory. Dropping it makes the next call build one for folder_.
  ns::UserDefaults::resetStandardUserDefaults();
  ns::UserDefaults& standard = ns::UserDefaults::standardUserDefaults();
  EXPECT_EQ(standard.file(), file_);
  EXPECT_EQ(&standard, &ns::UserDefaults::standardUserDefaults());
  standard.setObject("kept", "ZuraDuzavUserOptionInitialDashboardScreen");
  ns::UserDefaults::resetStandardUserDefaults();  // writes what is pending
  EXPECT_EQ(
      ns::UserDefaults::standardUserDefaults().stringForKey("ZuraDuzavUserOptionInitialDashboardScreen"),
      "kept");
  // Drops the store while documents is still in force, so that no later test meets one bound to
  // this folder.
  ns::UserDefaults::resetStandardUserDefaults();
}

}  // namespace
