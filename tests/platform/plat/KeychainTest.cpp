// The keychain file: adding, finding, updating and removing items, queries that leave attributes
// unset (and the attributes they find), the private file mode, failed writes that change nothing,
// malformed files (kept aside at once, in one line), files that are no regular file or too long,
// leftovers of a change killed while writing, and a lock file that is no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/system/Keychain.h"
#include "platform/plat/system/Log.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/ForkedWriters.h"
#include "tests/support/KilledAtFirstWrite.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

using plat::Keychain;
using plat::KeychainAttributes;
using plat::KeychainStatus;

// Runs the keychain against a real file in a folder of the test's own. item() supplies complete
// attributes that differ by account or server, and keychain() builds a new object on the same path
// at each call, so what a later call finds has come through the file. The later tests put damaged
// files, other file types, failing writes, a second process and a killed writer in the way, then
// check both the returned status and what is left on disk. Where the number of log lines matters,
// a ScopedLogSink collects them.
KeychainAttributes item(const std::string& account, const std::string& server = "api.example") {
  return {"internet password", "auth.example", server, account, "default", 1868658036u};
}

class PlatKeychain : public ::testing::Test {
 protected:
  // The folder is removed but not made again: the first add has to create it, and tests that place
  // files there themselves create it beforehand.
  void SetUp() override {
    folder_ = test_support::testFolder("keychain");
    std::filesystem::remove_all(folder_);
  }

  // The check is not fatal: a failed lookup is recorded, and the caller still gets a string to
  // compare.
  std::string read(const KeychainAttributes& query) const {
    std::string data;
    EXPECT_EQ(keychain().copyMatching(query, &data), KeychainStatus::Success);
    return data;
  }

  Keychain keychain() const { return Keychain(folder_ / Keychain::kFileName); }

  std::filesystem::path folder_;
};

TEST_F(PlatKeychain, AddFindUpdateRemove) {
  Keychain chain = keychain();
  std::string data = "untouched";
  EXPECT_EQ(chain.copyMatching(item("token"), &data), KeychainStatus::ItemNotFound);
  // A miss leaves the output string alone, so a caller has to go by the status and not by the
  // data.
  EXPECT_EQ(data, "untouched");

  // The length is given because the data holds a zero byte; a string built from the bare literal
  // would end after "sec".
  ASSERT_EQ(chain.add(item("token"), std::string("sec\0ret", 7)), KeychainStatus::Success);
  // A different server is enough to make this a separate item. Repeating the full set of
  // attributes, as the next line does, is a duplicate and leaves the first data in place.
  ASSERT_EQ(chain.add(item("token", "other.example"), "elsewhere"), KeychainStatus::Success);
  EXPECT_EQ(chain.add(item("token"), "again"), KeychainStatus::DuplicateItem);
  EXPECT_EQ(read(item("token")), std::string("sec\0ret", 7));
  EXPECT_EQ(read(item("token", "other.example")), "elsewhere");

  ASSERT_EQ(chain.update(item("token"), "replaced"), KeychainStatus::Success);
  EXPECT_EQ(read(item("token")), "replaced");
  EXPECT_EQ(chain.update(item("absent"), "x"), KeychainStatus::ItemNotFound);

  ASSERT_EQ(chain.remove(item("token")), KeychainStatus::Success);
  // With a null output the call only answers whether an item matches.
  EXPECT_EQ(chain.copyMatching(item("token"), nullptr), KeychainStatus::ItemNotFound);
  EXPECT_EQ(chain.remove(item("token")), KeychainStatus::ItemNotFound);
  EXPECT_EQ(read(item("token", "other.example")), "elsewhere");
}

TEST_F(PlatKeychain, UnsetQueryAttributesMatchAnything) {
  Keychain chain = keychain();
  ASSERT_EQ(chain.add(item("token"), "one"), KeychainStatus::Success);
  KeychainAttributes otherType = item("token");
  // The type is the only difference from the first item, and add accepts both side by side.
  otherType.itemType = 7u;
  ASSERT_EQ(chain.add(otherType, "two"), KeychainStatus::Success);

  // A deletion by class, domain, server and account alone takes both.
  KeychainAttributes broad{"internet password", "auth.example", "api.example", "token", {}, {}};
  // One call removes every match; if it stopped at the first, one of the two lookups below would
  // still succeed.
  EXPECT_EQ(chain.remove(broad), KeychainStatus::Success);
  EXPECT_EQ(chain.copyMatching(item("token"), nullptr), KeychainStatus::ItemNotFound);
  EXPECT_EQ(chain.copyMatching(otherType, nullptr), KeychainStatus::ItemNotFound);

  KeychainAttributes incomplete = item("token");
  // An unset attribute is a wildcard in a query, but an item to be stored needs them all, so add
  // refuses this one.
  incomplete.authenticationType.reset();
  EXPECT_EQ(chain.add(incomplete, "x"), KeychainStatus::InvalidItem);

  // Attributes come back whole, in the order the items were added, for what a query leaves open.
  ASSERT_EQ(chain.add(item("token", "b.example"), "b"), KeychainStatus::Success);
  ASSERT_EQ(chain.add(item("secret", "c.example"), "c"), KeychainStatus::Success);
  ASSERT_EQ(chain.add(item("token", "a.example"), "a"), KeychainStatus::Success);
  const KeychainAttributes anyServer{"internet password", {}, {}, "token", {}, {}};
  // Insertion order, not alphabetical order: b.example was added before a.example. The item for
  // the account "secret" lies between them in the file and is filtered out.
  EXPECT_EQ(chain.attributesMatching(anyServer),
            (std::vector<KeychainAttributes>{item("token", "b.example"), item("token", "a.example")}));
  EXPECT_TRUE(chain.attributesMatching(item("absent")).empty());
}

TEST_F(PlatKeychain, FileIsPrivateAndSurvivesAReload) {
  ASSERT_EQ(keychain().add(item("token"), "value"), KeychainStatus::Success);
  struct stat status {};
  ASSERT_EQ(::stat(keychain().file().c_str(), &status), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  std::ifstream stream(keychain().file());
  std::ostringstream text;
  text << stream.rdbuf();
  EXPECT_EQ(text.str().find("value"), std::string::npos) << "data is stored encoded, not as plain text";
  EXPECT_EQ(read(item("token")), "value");  // a new Keychain object reads the same file

  // A file left readable by others becomes private again with the next change.
  ASSERT_EQ(::chmod(keychain().file().c_str(), 0644), 0);
  ASSERT_EQ(keychain().update(item("token"), "changed"), KeychainStatus::Success);
  ASSERT_EQ(::stat(keychain().file().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(PlatKeychain, FailedWriteChangesNothing) {
  Keychain chain = keychain();
  ASSERT_EQ(chain.add(item("token"), "old"), KeychainStatus::Success);
  // The three changes after this line meet failing writes, while the lookups that follow still
  // succeed.
  test_support::FailingFileWrites fullDisk;
  EXPECT_EQ(chain.update(item("token"), "new"), KeychainStatus::WriteFailed);
  EXPECT_EQ(chain.add(item("other"), "x"), KeychainStatus::WriteFailed);
  EXPECT_EQ(chain.remove(item("token")), KeychainStatus::WriteFailed);
  // Looked up through a new object here and through chain on the next line: neither the file nor
  // the object whose writes failed may show the attempted changes.
  EXPECT_EQ(read(item("token")), "old");
  EXPECT_EQ(chain.copyMatching(item("other"), nullptr), KeychainStatus::ItemNotFound);
}

TEST_F(PlatKeychain, AMalformedFileIsKeptAsideAtItsFirstReadInOneLineAndTheKeychainStartsEmpty) {
  // Each row gets further than the one before: no JSON at all, items that is no array, an item
  // without its fields, and an item that is complete except that its data, "zz", is not
  // hexadecimal.
  const struct {
    const char* text;
    const char* damage;
  } cases[] = {
      {"not json", "is not a keychain file"},
      {"{\"items\": 3}", "is not a keychain file"},
      {"{\"items\": [{\"class\": \"x\"}]}", "holds a malformed item"},
      {"{\"items\": [{\"class\": \"internet password\", \"securityDomain\": \"a\", \"server\": \"b\", "
       "\"account\": \"c\", \"authenticationType\": \"d\", \"type\": 1, \"data\": \"zz\"}]}",
       "holds a malformed item"},
  };
  // The folder is not cleared between rounds, so each round finds the copies kept earlier and
  // takes the next free name: the first gets .bad, the fourth .bad.3.
  const char* keptAs[] = {"Keychain.json.bad", "Keychain.json.bad.1", "Keychain.json.bad.2",
                          "Keychain.json.bad.3"};
  for (size_t index = 0; index < std::size(cases); ++index) {
    const char* text = cases[index].text;
    SCOPED_TRACE(text);
    std::filesystem::create_directories(folder_);
    // From the second round on this overwrites the valid file that the previous round's add left
    // behind.
    std::ofstream(keychain().file()) << text;
    std::vector<std::string> lines;
    {
      const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
      // Three new objects read, yet one line is expected: the first read sets the damaged file
      // aside, which leaves the others nothing to report.
      for (int read = 0; read < 3; ++read)
        EXPECT_EQ(keychain().copyMatching(item("token"), nullptr), KeychainStatus::ItemNotFound);
      ASSERT_EQ(keychain().add(item("token"), "fresh"), KeychainStatus::Success);
    }
    // The whole vector is compared, so an extra line from a repeated read or from the add would
    // fail here.
    EXPECT_EQ(lines, std::vector<std::string>{"plat: keychain: " + keychain().file().string() + " " +
                                              cases[index].damage + "; it is kept as " +
                                              (folder_ / keptAs[index]).string() +
                                              " and the keychain starts empty"});
    EXPECT_EQ(read(item("token")), "fresh");
    std::ifstream kept(folder_ / keptAs[index]);
    std::ostringstream keptText;
    keptText << kept.rdbuf();
    EXPECT_EQ(keptText.str(), text) << "an unreadable keychain is never overwritten";
  }
}

TEST_F(PlatKeychain, AFileThatIsNoRegularFileOrTooLongIsRefusedAndNeverReplaced) {
  std::filesystem::create_directories(folder_);
  const std::filesystem::path file = keychain().file();
  EXPECT_EQ(keychain().readProblem(), "") << "no file yet";
  // The first three cases are no regular files, the second of them reached through a link. The
  // last is a regular file one byte longer than kMaximumFileBytes.
  const struct {
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {[&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is a FIFO"},
      {[&] { std::filesystem::create_symlink("/dev/zero", file); }, "it is a device"},
      {[&] { std::filesystem::create_directory(file); }, "it is a folder"},
      {[&] { std::ofstream(file) << std::string(Keychain::kMaximumFileBytes + 1, ' '); },
       "it is longer than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // Clears what the previous case made. For the link to /dev/zero only the link itself goes.
    std::filesystem::remove_all(file);
    c.make();
    // symlink_status does not follow links, so the link case is noted as a link. The comparison
    // further down would then notice if the link had been swapped for a regular file.
    const auto type = std::filesystem::symlink_status(file).type();
    EXPECT_EQ(keychain().readProblem(), c.problem);
    ::testing::internal::CaptureStderr();
    // ReadFailed, not ItemNotFound: unlike a malformed file, which is set aside and counts as
    // empty, this one stays where it is, and a caller must not mistake it for a keychain without
    // the item.
    EXPECT_EQ(keychain().copyMatching(item("token"), nullptr), KeychainStatus::ReadFailed);
    EXPECT_EQ(keychain().add(item("token"), "fresh"), KeychainStatus::ReadFailed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("keychain: cannot read " + file.string() + ": " + c.problem), std::string::npos)
        << log;
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << "never replaced";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Keychain.json.bad")) << "nor set aside";
  }
}

TEST_F(PlatKeychain, AChangeThatWouldMakeTheFileTooLongChangesNothing) {
  Keychain chain = keychain();
  ASSERT_EQ(chain.add(item("token"), "old"), KeychainStatus::Success);
  ::testing::internal::CaptureStderr();
  // Each byte is two hexadecimal digits in the file.
  EXPECT_EQ(chain.update(item("token"), std::string(Keychain::kMaximumFileBytes / 2, 'x')),
            KeychainStatus::WriteFailed);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(read(item("token")), "old");
  EXPECT_EQ(chain.readProblem(), "");
}

TEST_F(PlatKeychain, ChangesFromTwoProcessesAreAllKept) {
  constexpr int kItemsPerProcess = 25;
  // Both processes change the same file, so each add has to read, change and write as one step
  // under the lock. Otherwise one process could write back a list that lacks the item the other
  // had just added.
  test_support::runForkedWriters(2, [this](int process) {
    Keychain chain = keychain();
    for (int index = 0; index < kItemsPerProcess; ++index) {
      std::string account = "process" + std::to_string(process) + "-" + std::to_string(index);
      // Failure travels back as the return value, because an EXPECT recorded in a forked child
      // would not reach the parent's test result.
      if (chain.add(item(account), account) != KeychainStatus::Success) return false;
    }
    return true;
  });
  // All 50 items must be there, 25 from each process. The process number in the account keeps the
  // two sets from colliding.
  for (int process = 0; process < 2; ++process) {
    for (int index = 0; index < kItemsPerProcess; ++index) {
      std::string account = "process" + std::to_string(process) + "-" + std::to_string(index);
      EXPECT_EQ(read(item(account)), account);
    }
  }
}

TEST_F(PlatKeychain, AMalformedFileThatCannotBeKeptAsideIsSaidOnceAndNeverReplaced) {
  std::filesystem::create_directories(folder_);
  std::ofstream(keychain().file()) << "not json";
  // Every kept name taken already.
  std::ofstream(folder_ / "Keychain.json.bad") << "earlier";
  // With the plain .bad name this makes 100 taken names, up to .bad.99, which uses up every name
  // the keychain tries.
  for (int kept = 1; kept < 100; ++kept)
    std::ofstream(folder_ / ("Keychain.json.bad." + std::to_string(kept))) << "earlier";
  std::vector<std::string> lines;
  {
    const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    for (int read = 0; read < 3; ++read)
      EXPECT_EQ(keychain().copyMatching(item("token"), nullptr), KeychainStatus::ItemNotFound);
    // Lookups treat the damaged file as empty, but a change may not: writing a new file here would
    // destroy the only copy of the damaged text.
    EXPECT_EQ(keychain().add(item("token"), "fresh"), KeychainStatus::WriteFailed);
    EXPECT_TRUE(keychain().attributesMatching(item("token")).empty());
  }
  // Five calls, each on an object of its own, give one line, so the fact that the damage was
  // reported has to be remembered outside the object.
  EXPECT_EQ(lines,
            std::vector<std::string>{"plat: keychain: " + keychain().file().string() +
                                     " is not a keychain file and cannot be kept aside: File exists; it "
                                     "is not replaced"});
  std::ifstream damaged(keychain().file());
  std::ostringstream damagedText;
  damagedText << damaged.rdbuf();
  EXPECT_EQ(damagedText.str(), "not json");
}

TEST_F(PlatKeychain, TheTemporaryFileOfAChangeKilledWhileWritingItIsRemovedAndTheItemsStay) {
  ASSERT_EQ(keychain().add(item("token"), "old"), KeychainStatus::Success);
  // The writer dies before its temporary file can take the place of the real one, so the old
  // keychain stays complete and only a leftover is added.
  ASSERT_TRUE(test_support::killedAtFirstWrite([this] { keychain().add(item("other"), "a secret token"); }));
  std::vector<std::filesystem::path> leftovers;
  // The ending of a temporary name is not known in advance, so leftovers are found by their
  // prefix.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.path().filename().string().starts_with("Keychain.json.tmp-")) leftovers.push_back(entry.path());
  }
  ASSERT_EQ(leftovers.size(), 1u) << "the kill came while the temporary file existed";
  std::vector<std::string> lines;
  {
    const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    EXPECT_EQ(plat::removeInterruptedWrites(keychain().file()), 1);
  }
  EXPECT_EQ(lines, std::vector<std::string>{"plat: removed 1 temporary file(s) of writes to " +
                                            keychain().file().string() + " cut short"});
  EXPECT_FALSE(std::filesystem::exists(leftovers[0]));
  EXPECT_EQ(read(item("token")), "old");
  EXPECT_EQ(keychain().copyMatching(item("other"), nullptr), KeychainStatus::ItemNotFound);
  // The first call removed the one leftover, so a second finds nothing and gives 0.
  EXPECT_EQ(plat::removeInterruptedWrites(keychain().file()), 0);
}

TEST_F(PlatKeychain, SomethingElseInThePlaceOfItsLockFileStopsEveryChange) {
  std::filesystem::create_directories(folder_);
  // The link leads to a file that does not exist. Opening the lock through it with creation would
  // make that file, which the check for "elsewhere" below would reveal.
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "Keychain.json.lock");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(keychain().add(item("token"), "secret"), KeychainStatus::WriteFailed);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The captured text is compared whole, so the refusal has to be one line with nothing before or
  // after it.
  EXPECT_EQ(log, "plat: keychain: the lock " + (folder_ / "Keychain.json.lock").string() +
                     " cannot be used: it is a symbolic link; nothing is written\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
  EXPECT_FALSE(std::filesystem::exists(keychain().file()));
}

TEST_F(PlatKeychain, DefaultKeychainFollowsTheDocumentsDirectory) {
  // Has to come before defaultKeychain() is called, since the path of the default file is derived
  // from the documents directory.
  const test_support::TestDocuments documents(folder_);
  EXPECT_EQ(Keychain::defaultKeychain().file(), folder_ / Keychain::kFileName);
}

}  // namespace
