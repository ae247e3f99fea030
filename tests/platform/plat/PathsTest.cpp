// Bundle and documents folders: command-line options, XDG defaults and test overrides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/plat/files/Paths.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using test_support::ScopedEnvironment;

class PlatPaths : public ::testing::Test {
 protected:
  void TearDown() override {
    plat::Paths::setBundleRoot({});
    plat::Paths::setDocumentsDirectory({});
  }
};

TEST_F(PlatPaths, CommandLineOptionsSetBothFoldersAndLeaveOthersAlone) {
  const char* argv[] = {"game", "--frames", "10", "--bundle", "/data/bundle", "--documents", "/data/docs"};
  EXPECT_TRUE(plat::Paths::configureFromCommandLine(7, argv));
  EXPECT_EQ(plat::Paths::bundleRoot(), "/data/bundle");
  EXPECT_EQ(plat::Paths::documentsDirectory(), "/data/docs");
}

TEST_F(PlatPaths, OptionWithoutDirectoryIsReportedAndIgnored) {
  const char* argv[] = {"game", "--bundle", "/data/bundle", "--documents"};
  EXPECT_FALSE(plat::Paths::configureFromCommandLine(4, argv));
  EXPECT_EQ(plat::Paths::bundleRoot(), "/data/bundle");
  EXPECT_EQ(plat::Paths::documentsDirectory(), plat::Paths::defaultDocumentsDirectory());
}

TEST_F(PlatPaths, DefaultBundleIsNextToTheExecutable) {
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(plat::Paths::bundleRoot(), executable.parent_path() / "bundle");
}

TEST_F(PlatPaths, DocumentsFollowXdgDataHomeWhenAbsolute) {
  {
    ScopedEnvironment data("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(plat::Paths::documentsDirectory(), "/xdg/data/bramblehoofball");
  }
  ScopedEnvironment home("HOME", "/home/player");
  for (const char* invalid : {"relative/data", "", static_cast<const char*>(nullptr)}) {
    ScopedEnvironment data("XDG_DATA_HOME", invalid);
    EXPECT_EQ(plat::Paths::documentsDirectory(), "/home/player/.local/share/bramblehoofball")
        << (invalid ? invalid : "(unset)");
  }
}

TEST_F(PlatPaths, TestsCanSetAndResetTheFolders) {
  plat::Paths::setDocumentsDirectory("/tmp/documents-under-test");
  EXPECT_EQ(plat::Paths::documentsDirectory(), "/tmp/documents-under-test");
  plat::Paths::setDocumentsDirectory({});
  EXPECT_EQ(plat::Paths::documentsDirectory(), plat::Paths::defaultDocumentsDirectory());
}

// Every test process runs with a data folder of its own (tests/support/TestMain.cpp): nothing a case
// stores by default lands in the user's own documents or in another test process's. It is reached
// through a link, as a home folder that is one is, so every case that stores runs that set-up.
TEST_F(PlatPaths, ATestProcessKeepsItsDefaultDocumentsOutOfTheUsersHomeBehindALink) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::filesystem::path dataHome = plat::Paths::defaultDocumentsDirectory().parent_path();
  EXPECT_NE(dataHome, std::filesystem::path(home) / ".local" / "share");
  EXPECT_TRUE(std::filesystem::is_directory(dataHome)) << dataHome;
  EXPECT_TRUE(std::filesystem::is_symlink(dataHome)) << dataHome;
  EXPECT_EQ(dataHome.parent_path().parent_path(), std::filesystem::temp_directory_path()) << dataHome;
}

}  // namespace
