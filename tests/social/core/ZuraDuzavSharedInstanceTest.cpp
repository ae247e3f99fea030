// The facade's shared instance: start-up and shutdown with their assertions, the settings it reads,
// the debug overrides, the offline database, the dashboard geometry queries, and path segments.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/KeyboardInfo.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/views/WindowZuraDuzav.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

// Adds the debug overrides of product key and secret while a test switches it on.
class DebugOverrideAddOn final : public ZDAddOn {
 public:
  // setSetting takes the value first and the name second. The add-on stays registered for every
  // test of the fixture, so it must add nothing unless a test asks for it.
  void defaultSettings(ZDSettings& settings) override {
    if (!active) return;
    settings.setSetting("override-key", "debug-override-key");
    settings.setSetting("override-secret", "debug-override-secret");
  }
  // Has to be set before start(), as the add-ons' defaults are collected when the settings are set
  // up.
  bool active = false;
};

class SharedInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("shared_instance");
    // Clears what an earlier run left behind; a database file from then would already hold table
    // "t" and make its creation fail.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "documents");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    // Collects the reports so that tests can check them. It captures the fixture, so TearDown has
    // to take it out again.
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
  }
  void TearDown() override {
    // Only shuts down what is running, because a shutdown without an instance is itself reported
    // as an assertion.
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
    ZDCoreHooks::install(nullptr);
    ZDSetAssertionHandler({});
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
  }

  static void start(const ns::Dictionary& settings = ns::Dictionary()) {
    ZuraDuzav::initializeWithProductKey("product-key", "product-secret", "Free Kick", settings);
  }

  std::filesystem::path folder_;
  // Optional so that a test can switch to another documents folder midway and TearDown can end the
  // redirection at a chosen point.
  std::optional<test_support::TestDocuments> documents_;
  std::vector<std::string> assertions_;
  DebugOverrideAddOn debugOverride_;
  // Must stay below debugOverride_: members are built in order and destroyed in reverse, so the
  // add-on exists before it is registered and outlives its registration.
  const zd_test::ScopedAddOnRegistration registration_{debugOverride_};
};

TEST_F(SharedInstance, StartUpTwiceAndShutdownWithoutStartUpAreReported) {
  ZuraDuzav::shutdown();
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(assertions_.size(), 1u);
  EXPECT_EQ(assertions_[0], "Attempting to shutdown ZuraDuzav when it has not been initialized. This is not allowed.");
  start();
  ZuraDuzav* first = ZuraDuzav::sharedInstance();
  start();
  ASSERT_EQ(assertions_.size(), 2u);
  EXPECT_EQ(assertions_[1], "Attempting to initialize ZuraDuzav a second time. This is not allowed.");
  // The refused second start leaves the running instance in place and does not replace it.
  EXPECT_EQ(ZuraDuzav::sharedInstance(), first);
}

TEST_F(SharedInstance, WithoutSettingsTheDefaultsHoldAndShutdownUndoesEverything) {
  start();
  EXPECT_EQ(ZuraDuzav::getDashboardOrientation(), 1);
  EXPECT_EQ(ZuraDuzav::applicationShortDisplayName(), "Free Kick");
  EXPECT_EQ(ZuraDuzav::productKey(), "product-key");
  EXPECT_NE(ZuraDuzav::sessionId(), "0");
  EXPECT_EQ(ZuraDuzav::sessionId().size(), 36u);
  ASSERT_NE(ZuraDuzav::provider(), nullptr);
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
  EXPECT_FALSE(ZuraDuzav::isShowingFullScreen());

  ZuraDuzav::shutdown();
  EXPECT_TRUE(assertions_.empty());
  EXPECT_EQ(ZuraDuzav::sharedInstance(), nullptr);
  EXPECT_EQ(ZuraDuzav::sessionId(), "0");
  EXPECT_FALSE(ZuraDuzav::isOnline());
  EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped());
  EXPECT_EQ(ZuraDuzav::provider(), nullptr);
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
  // The orientation answers 1 with or without an instance, whereas error screens are allowed only
  // while one is running.
  EXPECT_EQ(ZuraDuzav::getDashboardOrientation(), 1);
  EXPECT_FALSE(ZuraDuzav::areErrorScreensAllowed());
}

TEST_F(SharedInstance, SettingsAndDebugOverridesAreRead) {
  debugOverride_.active = true;
  start({{"DashboardOrientation", 3}, {"ShortDisplayName", "FK"}});
  EXPECT_EQ(ZuraDuzav::getDashboardOrientation(), 3);
  EXPECT_EQ(ZuraDuzav::applicationShortDisplayName(), "FK");
  EXPECT_EQ(ZuraDuzav::productKey(), "override-key");
}

TEST_F(SharedInstance, ApprovalIsTheStoredYes) {
  struct Case {
    const char* stored;
    bool approved;
  };
  // The stored value carries over from row to row, so the row for "absent" has to come first,
  // right after SetUp cleared the defaults. The comparison is exact: "yes" in lower case is no
  // approval.
  for (const Case& c : {Case{nullptr, false}, Case{"NO", false}, Case{"yes", false}, Case{"YES", true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored != nullptr) ns::UserDefaults::standardUserDefaults().setObject(c.stored, ZuraDuzav::kApprovalKey);
    EXPECT_EQ(ZuraDuzav::hasUserApprovedRivez(), c.approved);
  }
}

TEST_F(SharedInstance, OfflineDatabaseOpensInTheDocumentsAndAFailedOpenLeavesNoConnection) {
  start();
  ZuraDuzav::setupOfflineDatabase();
  sqlite3* handle = ZuraDuzav::getOfflineDatabaseHandle();
  ASSERT_NE(handle, nullptr);
  // SQLite creates the file only when something is written, so the table has to come before the
  // check that the file exists.
  ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE t (x INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "documents" / "rivez_offline"));
  ZuraDuzav::teardownOfflineDatabase();
  EXPECT_EQ(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);

  // A documents "directory" that is a file: the open fails, and its connection is given back (the
  // leak check of the sanitizer build sees one that is not).
  std::ofstream(folder_ / "not-a-directory") << "x";
  documents_.emplace(folder_ / "not-a-directory");
  ZuraDuzav::setupOfflineDatabase();
  EXPECT_EQ(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
  // Tearing down without an open connection must be harmless, since a failed open leaves none.
  ZuraDuzav::teardownOfflineDatabase();
}

TEST_F(SharedInstance, DashboardBoundsOnLargeAndSmallScreensAndTheKeyboardInLandscape) {
  ui::Screen& screen = ui::Screen::mainScreen();
  const ui::Rect phone = screen.bounds();
  start({{"DashboardOrientation", 3}});
  EXPECT_TRUE(ZuraDuzav::isInLandscapeMode());
  // Orientation 3 is landscape, so width and height of the phone's bounds change places.
  EXPECT_EQ(ZuraDuzav::getDashboardBounds(), ui::Rect::make(0, 0, phone.size.height, phone.size.width));
  plat::DeviceInfo::setDeviceSystemVersion("4.0");
  resetSystemVersionTests();
  ns::Dictionary userInfo;
  // The frame is 320 wide and 216 high. In landscape the size is expected as 216 by 320, and after
  // the switch to orientation 1 the same frame gives 320 by 216.
  userInfo.setObject(ui::KeyboardInfo::valueWithRect(ui::Rect::make(0, 264, 320, 216)),
                     ui::KeyboardInfo::kFrameEndUserInfoKey);
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSize(userInfo), (ui::Size{216, 320}));
  ZuraDuzav::setDashboardOrientation(1);
  EXPECT_FALSE(ZuraDuzav::isInLandscapeMode());
  EXPECT_EQ(WindowZuraDuzav::ZDgetKeyboardSize(userInfo), (ui::Size{320, 216}));
  EXPECT_EQ(ZuraDuzav::getDashboardBounds(), phone);

  screen.configure(ui::Size{768, 1024}, 1, 20);
  EXPECT_EQ(ZuraDuzav::getDashboardBounds(), ui::Rect::make(3, 3, 640, 480));
  // The orientation is still 1 here, which meant portrait on the phone. On the large screen the
  // answer is landscape all the same, in line with the fixed 640 by 480 bounds.
  EXPECT_TRUE(ZuraDuzav::isInLandscapeMode());
  EXPECT_FALSE(ZuraDuzav::isInLandscapeModeOniPad());
  // Screen and system version belong to the process and TearDown does not touch them, so they are
  // put back here.
  screen.configure(phone.size, 1, 20);
  plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
  resetSystemVersionTests();
}

TEST(ZDPathSegment, EncodesOutsideValuesAsOneSegment) {
  struct Case {
    const char* value;
    const char* segment;
  };
  // A value made up of dots alone would act as a step in the path, so its dots are encoded. In
  // "../x?y" they may stay, because the encoded slash keeps the whole in one segment. "@me" passes
  // unchanged while "@you" has its "@" encoded, and "\xC3\xBC" is encoded byte by byte.
  const Case cases[] = {
      {"../x?y", "..%2Fx%3Fy"}, {"..", "%2E%2E"},     {".", "%2E"},          {"12345", "12345"},
      {"a.b-c_d~e", "a.b-c_d~e"}, {"@me", "@me"},     {"me", "me"},          {"@you", "%40you"},
      {"a b#c&d", "a%20b%23c%26d"}, {"\xC3\xBC", "%C3%BC"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZDPathSegment(c.value), c.segment) << c.value;
}

}  // namespace
