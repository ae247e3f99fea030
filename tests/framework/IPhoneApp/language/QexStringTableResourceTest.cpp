// QexStringTableResource: tables converted from text fixtures by xdstool, registered under "ID"
// while allocated, expanding tokens (UTF-8 and tokens of other tables included) through the global
// manager; failed loads; and the translator destroyed exactly once whichever of resource and
// manager goes first (checked by AddressSanitizer).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "framework/IPhoneApp/language/QexLanguage.h"
#include "framework/IPhoneApp/language/QexStringTableResource.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/framework/IPhoneApp/XdsToolConversion.h"

namespace {

using file_test::TempDirectory;
using file_test::WriteWholeFile;

class QexStringTableResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* table : {"qex", "proj"}) {
      ASSERT_TRUE(framework_test::ConvertFixture(
          "string_table", std::string("language/") + table + "_english.xml",
          directory.path() / "language" / (std::string(table) + "_english.xds")));
    }
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    VyrXDS::Initialise(0);
  }
  void TearDown() override {
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  // A resource as start-up makes it: table `table` of the current language, translator name "ID".
  std::unique_ptr<QexStringTableResource> Table(const char* table) const {
    const VyrString file(0, "fs:%s/language/%s_%s.xds", directory.path().c_str(), table,
                         QexLanguage::GetCurrentLanguageCoreFileName().c_str());
    return std::make_unique<QexStringTableResource>(0, "ID", file,
                                                    VyrString(0, "%s_string_table", table).c_str(), false);
  }

  TempDirectory directory;
};

TEST_F(QexStringTableResourceTest, AllocatedTablesExpandTokensThroughTheGlobalManager) {
  VyrGlobalTranslationManager manager;
  QexLanguage::SetCurrentLanguage(QexLanguage::GetSystemLanguageID());
  QexLanguage::InitialiseLanguage(0);
  const auto qex = Table("qex");
  const auto proj = Table("proj");
  EXPECT_STREQ(qex->GetObjectName(), "qex_string_table");
  EXPECT_STREQ(qex->RTTGetClassName(), "QexStringTableResource");
  EXPECT_FALSE(qex->IsRegistered());
  EXPECT_EQ(manager.Translate("[ID_PLAY]", 0), "[ID_PLAY]");  // nothing registered under "ID" yet

  qex->AddRef(false);
  proj->AddRef(false);
  ASSERT_TRUE(qex->IsRegistered());
  ASSERT_TRUE(proj->IsRegistered());

  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"[ID_PLAY]", "Play"},  // both tables know it: the first registered answers
      {"[ID_GREETING]", "Grüße aus München – Bramble Hoof Athletic!"},
      {"[ID_QUOTE_3]", "« Le football, c'est simple. »"},
      {"[ID_TWO_LINES]", "Tor!\nNoch einmal?"},
      {"[ID_ABSENT]", "[ID_ABSENT]"},
      {"[PLT_GetString(RATE)]", "Rate this game on your phone"},
      {"[PLT_GetString(SHARE)]", "Share"},
  };
  for (const Case& c : cases) EXPECT_EQ(manager.Translate(c.text, 0), c.expected) << c.text;

  qex->RemoveRef();
  EXPECT_FALSE(qex->IsRegistered());
  EXPECT_EQ(manager.Translate("[ID_PLAY]", 0), "Play from the second table");
  EXPECT_EQ(manager.Translate("[ID_SHARE_DEFAULT]", 0), "[ID_SHARE_DEFAULT]");

  qex->AddRef(false);  // allocated again: registered behind proj now
  EXPECT_EQ(manager.Translate("[ID_PLAY] [ID_SHARE_DEFAULT]", 0), "Play from the second table Share");
  qex->RemoveRef();
  proj->RemoveRef();
  QexLanguage::ReleaseCurrentLanguage();
}

TEST_F(QexStringTableResourceTest, AMissingOrCorruptTableRegistersNothing) {
  VyrGlobalTranslationManager manager;
  WriteWholeFile(directory / "language/broken_english.xds", "XDS!0303 this is not a table");
  for (const char* table : {"absent", "broken"}) {
    const auto resource = Table(table);
    EXPECT_FALSE(resource->Allocate(0, false)) << table;
    EXPECT_FALSE(resource->IsRegistered()) << table;
    resource->AddRef(false);
    EXPECT_FALSE(resource->IsRegistered()) << table;
    EXPECT_EQ(manager.Translate("[ID_PLAY] and [ID_TEAM]", 0), "[ID_PLAY] and [ID_TEAM]") << table;
    resource->RemoveRef();
  }
}

TEST_F(QexStringTableResourceTest, WithoutAGlobalManagerTheTableIsNotRegistered) {
  const auto qex = Table("qex");
  EXPECT_FALSE(qex->Allocate(0, false));
  EXPECT_FALSE(qex->IsRegistered());
}

// Each sequence ends with both the resource and the manager gone; AddressSanitizer reports a
// translator destroyed twice, a manager reached after deletion, or a leak.
TEST_F(QexStringTableResourceTest, TheTranslatorIsDestroyedOnceInEveryShutdownOrder) {
  enum Step { kAllocate, kFree, kDeleteManager, kNewManager, kDeleteResource };
  const std::vector<std::vector<Step>> sequences = {
      // start-up's order: the manager goes first while the table is still referenced
      {kAllocate, kDeleteManager, kFree, kDeleteResource},
      {kAllocate, kDeleteManager, kDeleteResource},
      {kAllocate, kFree, kDeleteManager, kDeleteResource},
      {kAllocate, kDeleteResource, kDeleteManager},
      {kAllocate, kFree, kDeleteResource, kDeleteManager},
      // re-allocated after the first manager is gone, under a second one
      {kAllocate, kDeleteManager, kFree, kNewManager, kAllocate, kDeleteManager, kDeleteResource},
      {kAllocate, kDeleteManager, kFree, kNewManager, kAllocate, kFree, kAllocate, kDeleteResource,
       kDeleteManager},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    auto manager = std::make_unique<VyrGlobalTranslationManager>();
    auto resource = Table("proj");
    for (const Step step : sequences[s]) {
      switch (step) {
        case kAllocate:
          resource->AddRef(false);
          EXPECT_TRUE(resource->IsRegistered()) << "sequence " << s;
          EXPECT_EQ(manager->Translate("[ID_TEAM]", 0), "Bramble Hoof Athletic") << "sequence " << s;
          break;
        case kFree:
          resource->RemoveRef();
          EXPECT_FALSE(resource->IsRegistered()) << "sequence " << s;
          break;
        case kDeleteManager:
          manager.reset();
          EXPECT_FALSE(resource != nullptr && resource->IsRegistered()) << "sequence " << s;
          break;
        case kNewManager:
          manager = std::make_unique<VyrGlobalTranslationManager>();
          break;
        case kDeleteResource:
          resource.reset();
          if (manager != nullptr) {
            EXPECT_EQ(manager->Translate("[ID_TEAM]", 0), "[ID_TEAM]") << "sequence " << s;
          }
          break;
      }
    }
  }
}

}  // namespace
