// plat::openOwnFile, plat::ownFileProblem and plat::takeOwnCopy: whatever stands in the place of one
// of the application's files (a link to a file elsewhere or to a name not there yet, a FIFO nobody
// reads, a folder) is refused with its reason, is never opened through or waited on, and the file it
// leads to stays as it was; a regular file of its own opens and only then is truncated. A file with a
// second name is written only after it has a copy of its own, whatever the open asks: the other name
// keeps the file as it was. Folders above the file may be links. A file a person named is reached
// through links, as it is, and what they lead to is held to the same rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/plat/files/OwnFile.h"
#include "tests/support/FileText.h"
#include "tests/support/TestFolder.h"

namespace {

class PlatOwnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("own_file");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(victim()) << "someone else's";
  }

  std::filesystem::path victim() const { return folder_ / "victim"; }
  std::filesystem::path own() const { return folder_ / "own.lock"; }

  std::filesystem::path folder_;
};

TEST_F(PlatOwnFile, WhatIsNoFileOfItsOwnIsRefusedAndWhatItLeadsToStaysAsItWas) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& own, const std::filesystem::path& victim)> make;
    const char* problem;
  } cases[] = {
      {"link to a file", [](auto& own, auto& victim) { std::filesystem::create_symlink(victim, own); },
       "it is a symbolic link"},
      {"link to a name not there yet",
       [](auto& own, auto& victim) { std::filesystem::create_symlink(victim.string() + ".new", own); },
       "it is a symbolic link"},
      {"FIFO without a reader", [](auto& own, auto&) { ASSERT_EQ(::mkfifo(own.c_str(), 0600), 0); },
       "it is a FIFO"},
      {"folder", [](auto& own, auto&) { std::filesystem::create_directory(own); }, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(own());
    c.make(own(), victim());
    const auto type = std::filesystem::symlink_status(own()).type();
    EXPECT_EQ(plat::ownFileProblem(own()), c.problem);
    EXPECT_EQ(plat::takeOwnCopy(own(), plat::OwnCopyContents::Kept), "") << "nothing to copy";
    std::string problem;
    EXPECT_EQ(plat::openOwnFile(own(), O_WRONLY | O_CREAT | O_TRUNC, 0600, problem), -1);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(std::filesystem::symlink_status(own()).type(), type) << "left as it was";
    EXPECT_EQ(test_support::fileText(victim()), "someone else's");
    EXPECT_FALSE(std::filesystem::exists(victim().string() + ".new"));
  }
}

TEST_F(PlatOwnFile, AFileAPersonNamedIsReachedThroughLinksAndWhatTheyLeadToIsHeldToTheSameRule) {
  const std::filesystem::path named = folder_ / "named";
  const struct {
    const char* name;
    std::filesystem::path target;
    std::function<void(const std::filesystem::path& target)> make;
    const char* problem;
  } cases[] = {
      {"FIFO without a reader", folder_ / "fifo",
       [](auto& target) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }, "it is a FIFO"},
      {"folder", folder_ / "folder", [](auto& target) { std::filesystem::create_directory(target); },
       "it is a folder"},
      {"device", "/dev/null", [](auto&) {}, "it is a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(named);
    c.make(c.target);
    std::filesystem::create_symlink(c.target, named);
    EXPECT_EQ(plat::ownFileProblem(named, plat::LinkInPlace::Followed), c.problem);
    std::string problem;
    EXPECT_EQ(plat::openOwnFile(named, O_WRONLY | O_CREAT | O_TRUNC, 0600, problem, plat::OtherNames::Kept,
                                plat::LinkInPlace::Followed),
              -1);
    EXPECT_EQ(problem, c.problem);
  }

  // A file of two names through a link, and a link to a name not there yet: opened as they are.
  std::filesystem::create_hard_link(victim(), folder_ / "second");
  for (const std::filesystem::path& target : {victim(), folder_ / "made"}) {
    SCOPED_TRACE(target);
    std::filesystem::remove(named);
    std::filesystem::create_symlink(target, named);
    EXPECT_EQ(plat::ownFileProblem(named, plat::LinkInPlace::Followed), "");
    std::string problem;
    const int descriptor = plat::openOwnFile(named, O_WRONLY | O_CREAT | O_TRUNC, 0600, problem,
                                             plat::OtherNames::CopiedFirst, plat::LinkInPlace::Followed);
    ASSERT_GE(descriptor, 0) << problem;
    ASSERT_EQ(::write(descriptor, "mine", 4), 4);
    ::close(descriptor);
    EXPECT_TRUE(std::filesystem::is_symlink(named)) << "the link stays";
    EXPECT_EQ(test_support::fileText(target), "mine");
  }
  EXPECT_EQ(test_support::fileText(folder_ / "second"), "mine") << "the other name shares the file";
}

TEST_F(PlatOwnFile, AFileOfItsOwnIsMadeOrOpenedAndTruncatedOnlyWhenAsked) {
  EXPECT_EQ(plat::ownFileProblem(own()), "") << "nothing there yet";
  std::string problem;
  int descriptor = plat::openOwnFile(own(), O_WRONLY | O_CREAT, 0600, problem);
  ASSERT_GE(descriptor, 0) << problem;
  ASSERT_EQ(::write(descriptor, "kept", 4), 4);
  ::close(descriptor);
  struct stat facts {};
  ASSERT_EQ(::stat(own().c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0077, 0u);

  descriptor = plat::openOwnFile(own(), O_RDWR, 0600, problem);
  ASSERT_GE(descriptor, 0) << problem;
  ::close(descriptor);
  EXPECT_EQ(test_support::fileText(own()), "kept");
  struct stat again {};
  ASSERT_EQ(::stat(own().c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, facts.st_ino) << "a file of one name is written where it is";
  descriptor = plat::openOwnFile(own(), O_WRONLY | O_TRUNC, 0600, problem);
  ASSERT_GE(descriptor, 0) << problem;
  ::close(descriptor);
  EXPECT_EQ(test_support::fileText(own()), "");
  EXPECT_EQ(plat::openOwnFile(folder_ / "absent", O_RDWR, 0600, problem), -1) << "made only when asked";
  EXPECT_EQ(problem, "No such file or directory");
}

TEST_F(PlatOwnFile, AFileWithASecondNameIsWrittenInACopyOfItsOwnAndTheOtherNameKeepsItAsItWas) {
  // Opened through a folder that is a link, as in a home reached through one.
  std::filesystem::create_directory_symlink(".", folder_ / "linked");
  const std::filesystem::path own = folder_ / "linked" / "own.log";
  const struct {
    const char* name;
    int flags;
    const char* written;  // what the own file holds after "mine" is written
  } cases[] = {
      {"appended", O_WRONLY | O_APPEND, "someone else'smine"},
      {"written over in place", O_RDWR, "mineone else's"},
      {"emptied first", O_WRONLY | O_CREAT | O_TRUNC, "mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(own);
    std::filesystem::create_hard_link(victim(), own);
    ASSERT_EQ(::chmod(victim().c_str(), 0640), 0);
    std::string problem;
    const int descriptor = plat::openOwnFile(own, c.flags, 0600, problem);
    ASSERT_GE(descriptor, 0) << problem;
    ASSERT_EQ(::write(descriptor, "mine", 4), 4);
    ::close(descriptor);
    EXPECT_EQ(test_support::fileText(own), c.written);
    EXPECT_EQ(test_support::fileText(victim()), "someone else's");
    EXPECT_EQ(std::filesystem::hard_link_count(own), 1u);
    EXPECT_EQ(std::filesystem::hard_link_count(victim()), 1u);
    struct stat facts {};
    ASSERT_EQ(::stat(own.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0640u) << "the copy keeps the file's permission bits";
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "no copy left behind";
}

TEST_F(PlatOwnFile, AFileWithASecondNameOpenedAsItIsIsTheSharedOneUntilItTakesACopy) {
  std::filesystem::create_hard_link(victim(), own());
  std::string problem;
  const int descriptor = plat::openOwnFile(own(), O_RDWR, 0600, problem, plat::OtherNames::Kept);
  ASSERT_GE(descriptor, 0) << problem;
  struct stat opened {};
  ASSERT_EQ(::fstat(descriptor, &opened), 0);
  EXPECT_EQ(opened.st_nlink, 2u);
  EXPECT_EQ(plat::takeOwnCopy(own(), plat::OwnCopyContents::Dropped), "");
  EXPECT_EQ(test_support::fileText(own()), "");
  EXPECT_EQ(test_support::fileText(victim()), "someone else's");
  ASSERT_EQ(::fstat(descriptor, &opened), 0);
  EXPECT_EQ(opened.st_nlink, 1u) << "the descriptor still holds the shared file, now of the other name alone";
  ::close(descriptor);
}

}  // namespace
