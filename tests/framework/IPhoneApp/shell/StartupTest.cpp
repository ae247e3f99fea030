// Start-up and shutdown: the order of the search paths, string tables and log types, a run without
// a pack, the state a shutdown leaves.
#include <gtest/gtest.h>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/language/QexApplicationParameters.h"
#include "framework/IPhoneApp/language/QexStringTableResource.h"
#include "framework/IPhoneApp/shell/QexGlobalCommandLine.h"
#include "platform/ui/system/StatusBar.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace shell_test {
namespace {

using StartupTest = ShellTest;

// Starts the shell with different configs and reads back the process-wide state that start-up
// leaves. Each test changes a DefaultConfig, asserts that Start succeeded, then queries the
// engine's singletons, which would be pointless after a failed start. The first test also shuts
// down and checks that those singletons are gone. SearchPaths copies the engine's list into plain
// strings, so one comparison covers both content and order.
std::vector<std::string> SearchPaths() {
  std::vector<std::string> paths;
  for (const VyrString& path : VyrFileSystem::GetSearchPaths()) paths.emplace_back(path.c_str());
  return paths;
}

TEST_F(StartupTest, StartsWithoutAPackAndRegistersEverythingInOrder) {
  IPhoneAppConfig config = DefaultConfig();
  config.app_name = "ShellTest";
  config.log_types = 15;
  ASSERT_TRUE(Start(config));

  // Search paths as written (nothing added for a 320 by 480 framebuffer).
  EXPECT_EQ(SearchPaths(), (std::vector<std::string>{"fs:data/", "fs:iphone/", "fs:", "zqcmn:"}));
  // "qex;proj": two tables, each referenced once, though their files are missing.
  for (const char* name : {"qex_string_table", "proj_string_table"}) {
    // The cast gives null for a missing resource and for one of another type, so the assert below
    // catches both before the table is used.
    auto* table = dynamic_cast<QexStringTableResource*>(VyrGlobalResourceSet::FetchResource(name));
    ASSERT_NE(table, nullptr) << name;
    EXPECT_EQ(table->GetReferenceCount(), 1);
    EXPECT_FALSE(table->IsRegistered());
  }
  EXPECT_STREQ(VyrGlobalResourceSet::FetchResource("qex_string_table")->GetObjectName(), "qex_string_table");
  EXPECT_NE(VyrResourceFactory::GetInstance()->GetInstancerInterface("VyrStreamMemoryResource"), nullptr);
  // The mask limits the check to the four lowest type bits, the ones set by log_types = 15.
  EXPECT_EQ(VyrLog::EnabledTypes() & 15, 15);
  EXPECT_EQ(QexApplicationParameters::GetInstance()->app_name, VyrString("ShellTest"));
  EXPECT_EQ(QexApplicationParameters::GetInstance()->depth, 32);
  EXPECT_NE(VyrGlobalTranslationManager::instance, nullptr);
  EXPECT_NE(QexGlobalCommandLine::GetGlobalCommandLine(), nullptr);
  EXPECT_EQ(GetApplicationViewController(), &controller());
  EXPECT_EQ(delegate_->windowBackground(), IPhoneAppDelegate::WindowBackground::Black);
  EXPECT_TRUE(ui::StatusBar::shared().isHidden());
  // The view loaded: the title screen exists and had one whole frame with a zero step.
  EXPECT_EQ(journal_.events.front(), "build -1");
  // An assert, not an expectation: with no tick recorded, reading element 0 below would be
  // undefined.
  ASSERT_EQ(journal_.tick_steps.size(), 1u);
  EXPECT_EQ(journal_.tick_steps[0], 0.0f);
  EXPECT_TRUE(controller().animTimer().isAnimating());

  // Called here rather than left to TearDown, so that the cleared singletons can be checked within
  // the test.
  delegate_->Shutdown();
  EXPECT_EQ(IPhoneApplication::GetInstance(), nullptr);
  EXPECT_EQ(GetApplicationViewController(), nullptr);
  EXPECT_EQ(VyrGlobalTranslationManager::instance, nullptr);
  EXPECT_EQ(VyrGlobalResourceSet::GetInstance(), nullptr);
  // The journal belongs to the fixture, so it can still be read once the phase is deleted.
  EXPECT_EQ(journal_.events.back(), "delete -1");
}

TEST_F(StartupTest, ListsAreSplitAtSemicolonsAndLogTypesFollowTheMask) {
  IPhoneAppConfig config = DefaultConfig();
  config.string_tables = "proj";
  // The reverse of the usual order for these two, which shows that the list is kept as written and
  // not sorted.
  config.search_paths = "zqcmn:;fs:data/";
  config.log_types = 2 | 8;
  config.display_mode = 0;
  ASSERT_TRUE(Start(config));
  EXPECT_NE(VyrGlobalResourceSet::FetchResource("proj_string_table"), nullptr);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("qex_string_table"), nullptr);
  EXPECT_EQ(SearchPaths(), (std::vector<std::string>{"zqcmn:", "fs:data/"}));
  // 2 | 8 is 10, so this also fails if bit 1 or bit 4 is on.
  EXPECT_EQ(VyrLog::EnabledTypes() & 15, 2 | 8);
  EXPECT_EQ(delegate_->windowBackground(), IPhoneAppDelegate::WindowBackground::Red);
}

}  // namespace
}  // namespace shell_test
