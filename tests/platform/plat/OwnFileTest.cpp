// plat::openOwnFile and plat::ownFileProblem: whatever stands in the place of one of the
// application's files (a link to a file elsewhere or to a name not there yet, a FIFO nobody reads, a
// folder, a second name of a file elsewhere) is refused with its reason, is never opened through or
// waited on, and the file it leads to stays as it was; a regular file of its own opens and only then
// is truncated.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/plat/files/OwnFile.h"
#include "tests/support/TestFolder.h"

namespace {

std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
    bool refusedWhenReplacedWhole;
  } cases[] = {
      {"link to a file", [](auto& own, auto& victim) { std::filesystem::create_symlink(victim, own); },
       "it is a symbolic link", true},
      {"link to a name not there yet",
       [](auto& own, auto& victim) { std::filesystem::create_symlink(victim.string() + ".new", own); },
       "it is a symbolic link", true},
      {"FIFO without a reader", [](auto& own, auto&) { ASSERT_EQ(::mkfifo(own.c_str(), 0600), 0); },
       "it is a FIFO", true},
      {"folder", [](auto& own, auto&) { std::filesystem::create_directory(own); }, "it is a folder", true},
      {"second name", [](auto& own, auto& victim) { std::filesystem::create_hard_link(victim, own); },
       "it has another name (a hard link)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(own());
    c.make(own(), victim());
    EXPECT_EQ(plat::ownFileProblem(own(), plat::OwnFileUse::InPlace), c.problem);
    EXPECT_EQ(plat::ownFileProblem(own(), plat::OwnFileUse::Replaced),
              c.refusedWhenReplacedWhole ? c.problem : "");
    std::string problem;
    EXPECT_EQ(plat::openOwnFile(own(), O_WRONLY | O_CREAT | O_TRUNC, 0600, problem), -1);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(TextOf(victim()), "someone else's");
    EXPECT_FALSE(std::filesystem::exists(victim().string() + ".new"));
  }
}

TEST_F(PlatOwnFile, AFileOfItsOwnIsMadeOrOpenedAndTruncatedOnlyWhenAsked) {
  EXPECT_EQ(plat::ownFileProblem(own(), plat::OwnFileUse::InPlace), "") << "nothing there yet";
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
  EXPECT_EQ(TextOf(own()), "kept");
  descriptor = plat::openOwnFile(own(), O_WRONLY | O_TRUNC, 0600, problem);
  ASSERT_GE(descriptor, 0) << problem;
  ::close(descriptor);
  EXPECT_EQ(TextOf(own()), "");
  EXPECT_EQ(plat::openOwnFile(folder_ / "absent", O_RDWR, 0600, problem), -1) << "made only when asked";
  EXPECT_EQ(problem, "No such file or directory");
}

}  // namespace
