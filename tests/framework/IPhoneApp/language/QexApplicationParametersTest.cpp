// QexApplicationParameters and the global command line: the documents prefix and log path from the
// platform's directories (created when missing, or absent), the log file appearing there, the
// directory maker, the preferred language from the locale variables, and one global command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "framework/IPhoneApp/language/QexApplicationParameters.h"
#include "framework/IPhoneApp/shell/QexGlobalCommandLine.h"
#include "platform/plat/files/Paths.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestDocuments.h"

namespace {

using file_test::TempDirectory;
using file_test::WriteWholeFile;

using test_support::ScopedEnvironment;

// Checks how application parameters derive their paths and language from the surroundings, and how
// the global command line is replaced. A test first picks a documents directory under a temporary
// folder and only then constructs the parameters, because the constructor works out the documents
// prefix and log path and makes the folder. The fixture drops the chosen documents directory and
// clears the bundle root after each test, as those settings are not held by the parameters object.
class QexApplicationParametersTest : public ::testing::Test {
 protected:
  void TearDown() override {
    documents_.reset();
    plat::Paths::setBundleRoot({});
  }

  // Declared before documents_ and so destroyed after it: the temporary folder outlasts the
  // setting that points into it.
  TempDirectory directory;
  std::optional<test_support::TestDocuments> documents_;
};

TEST_F(QexApplicationParametersTest, DefaultsOfTheParametersBlock) {
  // Comes before the construction, which would otherwise use the real documents directory of
  // whoever runs the test.
  documents_.emplace(directory.path());
  const QexApplicationParameters parameters;
  EXPECT_EQ(parameters.screen_width, 640);
  EXPECT_EQ(parameters.screen_height, 480);
  EXPECT_EQ(parameters.depth, 16);
  EXPECT_EQ(parameters.screen_rect.right, 640);
  EXPECT_EQ(parameters.screen_rect.bottom, 480);
  EXPECT_EQ(parameters.app_name, "Vyr Application");
  EXPECT_EQ(parameters.app_short_name.size(), 2u);
  EXPECT_EQ(parameters.build_date, "Feb 22 2011");
  EXPECT_EQ(parameters.build_time, "16:59:11");
  EXPECT_EQ(parameters.log_targets, 0u);
  EXPECT_STREQ(parameters.RTTGetClassName(), "QexApplicationParameters");
  EXPECT_TRUE(parameters.RTTSubClassOf(VyrObject::class_RTTID));
}

TEST_F(QexApplicationParametersTest, AMissingAbsoluteDocumentsDirectoryIsCreatedAndHoldsTheLog) {
  // Neither "data" nor the folder inside it exists yet, so two levels have to be made.
  const std::filesystem::path documents = directory.path() / "data" / "bramblehoofball";
  documents_.emplace(documents);
  plat::Paths::setBundleRoot(directory.path() / "bundle");
  {
    const QexApplicationParameters parameters;
    // Construction registers the object under both the derived and the base class pointer.
    // Destruction at the end of this block sets both back to null.
    EXPECT_EQ(QexApplicationParameters::GetInstance(), &parameters);
    EXPECT_EQ(VyrApplicationParameters::instance, &parameters);
    EXPECT_EQ(std::string(parameters.GetHomeDirectory()), (directory.path() / "bundle").string());
    EXPECT_EQ(std::string(parameters.GetDocumentsPrefix()), "fs:" + documents.string() + "/");
    EXPECT_EQ(std::string(parameters.log_path), "fs:" + documents.string() + "/log.txt");
    ASSERT_TRUE(std::filesystem::is_directory(documents));
    for (const auto& created : {documents.parent_path(), documents}) {
      struct stat status {};
      ASSERT_EQ(stat(created.c_str(), &status), 0);
      // The mask strips the file type bits from st_mode. 0700 leaves access to the owner alone,
      // and the parent level made on the way gets the same mode as the last one.
      EXPECT_EQ(status.st_mode & 0777, 0700u) << created;
    }

    // The engine log opens its file through the "fs" driver at that path.
    VyrFileSystem::Initialise();
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    VyrLog::Initialise(parameters.log_path.c_str(), VyrLog::kTargetFile);
    // The log is closed while the file system it writes through is still up; the reverse order
    // would take the driver away from an open log.
    VyrLog::Cleanup();
    VyrFileSystem::Cleanup();
    EXPECT_TRUE(std::filesystem::exists(documents / "log.txt"));
  }
  EXPECT_EQ(QexApplicationParameters::GetInstance(), nullptr);
  EXPECT_EQ(VyrApplicationParameters::instance, nullptr);
}

TEST_F(QexApplicationParametersTest, WithoutADocumentsFolderTheLogIsLogTxt) {
  // A regular file sits where a parent folder is needed, so creating the directory fails whatever
  // rights the test runs with.
  WriteWholeFile(directory / "occupied", "a file where a folder should go");
  documents_.emplace(directory.path() / "occupied" / "documents");
  EXPECT_FALSE(CTDocumentDirectory().has_value());
  const QexApplicationParameters parameters;
  EXPECT_EQ(parameters.GetDocumentsPrefix(), "");
  // With no documents folder the prefix is empty and the log path is a bare relative name, without
  // "fs:".
  EXPECT_EQ(parameters.log_path, "log.txt");
}

TEST_F(QexApplicationParametersTest, MakeDirectoryBuildsEveryLevelAndStopsAtAnObstacle) {
  // The doubled and the trailing slash add no levels: exactly one, two and three are made.
  const VyrString nested(directory / "one//two/three/");
  EXPECT_TRUE(QexApplicationParameters::MakeDirectory(nested));
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "one" / "two" / "three"));
  EXPECT_TRUE(QexApplicationParameters::MakeDirectory(nested));  // all there already

  WriteWholeFile(directory / "one/file", "x");
  // Levels that exist are passed over, but "file" is not a directory, so the call reports false
  // and makes nothing below it.
  EXPECT_FALSE(QexApplicationParameters::MakeDirectory(VyrString(directory / "one/file/below")));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "one" / "file" / "below"));
}

TEST(QexApplicationParametersLanguage, PreferredLanguageFromTheLocaleVariables) {
  struct Case {
    const char* language;
    const char* all;
    const char* lang;
    const char* expected;
  };
  // LANGUAGE comes first, then LC_ALL, then LANG. LANGUAGE is a colon-separated list whose first
  // non-empty entry counts, so ":nl" gives "nl", and an empty variable is treated like an unset
  // one. The value is cut at '_', '.' or '@': "pt_BR.UTF-8" becomes "pt" and "sr@latin" becomes
  // "sr". "C", "POSIX" or nothing at all falls back to "en".
  const Case cases[] = {
      {"fr_CA:de", nullptr, "en_GB.UTF-8", "fr"},
      {"de", "it_IT", "en_GB.UTF-8", "de"},
      {":nl", nullptr, nullptr, "nl"},
      {"", nullptr, "en_GB.UTF-8", "en"},
      {"", "pt_BR.UTF-8", "en_GB.UTF-8", "pt"},
      {nullptr, nullptr, "es.UTF-8", "es"},
      {nullptr, nullptr, "sr@latin", "sr"},
      {nullptr, nullptr, "ja", "ja"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, "", "en"},
      {nullptr, nullptr, nullptr, "en"},
  };
  ScopedEnvironment language("LANGUAGE", nullptr);
  ScopedEnvironment all("LC_ALL", nullptr);
  // Has no column in the table, but is held unset so that a value from the machine running the
  // test can't affect the result.
  ScopedEnvironment messages("LC_MESSAGES", nullptr);
  ScopedEnvironment lang("LANG", nullptr);
  for (const Case& c : cases) {
    language.Set(c.language);
    all.Set(c.all);
    lang.Set(c.lang);
    EXPECT_EQ(QexApplicationParameters::GetPreferredLanguage(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(QexGlobalCommandLine, InitialisingTwiceLeavesOnlyTheSecond) {
  VyrGlobalStringPool::Initialise(64, 0);
  EXPECT_EQ(QexGlobalCommandLine::GetGlobalCommandLine(), nullptr);
  QexGlobalCommandLine::InitialiseGlobalCommandLine(0, ' ');
  ASSERT_NE(QexGlobalCommandLine::GetGlobalCommandLine(), nullptr);
  // Marks the first command line, so that the missing value below proves the second one started
  // out empty.
  QexGlobalCommandLine::GetGlobalCommandLine()->GetValues().SetValue("first", 1);

  // The first is deleted (the leak checker would report it otherwise).
  QexGlobalCommandLine::InitialiseGlobalCommandLine(3, ',');
  const QexCommandLine* second = QexGlobalCommandLine::GetGlobalCommandLine();
  ASSERT_NE(second, nullptr);
  // The separator comes from the second call, so its arguments were used and not those of the
  // first.
  EXPECT_EQ(second->GetSeparator(), ',');
  EXPECT_EQ(second->GetValues().GetNamedValue("first"), nullptr);

  // Also resets the global pointer, so later code sees null and not a deleted object.
  QexGlobalCommandLine::Cleanup();
  EXPECT_EQ(QexGlobalCommandLine::GetGlobalCommandLine(), nullptr);
}

}  // namespace
