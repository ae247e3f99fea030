// Client settings: the single instance, built-in defaults, add-on defaults and the bundle and
// device facts.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/plat/files/Paths.h"
#include "platform/plat/system/DeviceInfo.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "tests/support/TestFolder.h"

namespace {

// Core hooks standing in for the facade: they run the add-on defaults a test gives them.
class FakeCoreHooks final : public ZDCoreHooks {
 public:
  void setDefaultAddOnSettings(ZDSettings& settings) override {
    ++calls;
    // The system name is one of the device facts, so whether it has a value shows if the facts
    // were filled in before this hook ran.
    sawFactsAlready = settings.getClientDeviceSystemName().has_value();
    settings.setSetting("https://addon.example/", "server-url");
    settings.setSetting("addon value", "addon-key");
  }
  std::string sessionId() override { return "0"; }
  unsigned versionNumber() override { return 0; }
  bool isHttpPipeEnabled() override { return false; }
  void wrapUrlConnection(ns::URLConnection&, const ns::URLRequest&, ns::Object&,
                         ns::URLConnectionDelegate&) override {}
  void completeRequest(const ns::Object&) override {}
  int calls = 0;
  // Starts true so that a hook that is never called cannot pass for one that ran before the facts.
  bool sawFactsAlready = true;
};

// Gives each test an empty bundle folder and takes down the process-wide state afterwards: the
// settings instance, the hooks and the bundle root.
class ZDSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs suites in processes side by side: one folder per test.
    bundle_ = test_support::testFolder("zdsettings_bundle");
    // A folder left by an earlier run may hold an Info.json, which would leak into tests that
    // expect none.
    std::filesystem::remove_all(bundle_);
    std::filesystem::create_directories(bundle_);
    plat::Paths::setBundleRoot(bundle_);
  }
  void TearDown() override {
    ZDSettings::Shutdown();
    // The hooks are a local object of the test that installed them, so the pointer must not stay
    // for the next test.
    ZDCoreHooks::install(nullptr);
    plat::Paths::setBundleRoot({});
  }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line runs. Call it before Initialize.
  void writeInfo(const char* json) { std::ofstream(bundle_ / "Info.json") << json; }

  std::filesystem::path bundle_;
};

TEST_F(ZDSettingsTest, InstanceExistsOnlyBetweenInitializeAndShutdown) {
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
  ZDSettings::Initialize();
  EXPECT_NE(ZDSettings::Instance(), nullptr);
  ZDSettings::Shutdown();
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
  // The fixture relies on this too: TearDown calls Shutdown again after tests that have already
  // done so.
  ZDSettings::Shutdown();  // harmless when there is none
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
}

TEST_F(ZDSettingsTest, DefaultsHaveTheirPrescribedForms) {
  ZDSettings::Initialize();
  ZDSettings& settings = *ZDSettings::Instance();
  std::string server = settings.getSetting("server-url").stringValue();
  EXPECT_TRUE(server.starts_with("https://")) << server;
  EXPECT_TRUE(server.ends_with("/")) << server;
  EXPECT_EQ(server.find('/', 8), server.size() - 1) << "the path is exactly \"/\": " << server;
  std::string presence = settings.getSetting("presence-host").stringValue();
  EXPECT_FALSE(presence.empty());
  // A bare host name: the port is a setting of its own, and there is no scheme or path.
  EXPECT_EQ(presence.find_first_of(":/"), std::string::npos) << presence;
  EXPECT_EQ(settings.getSetting("presence-port").intValue(), 61613);
  EXPECT_EQ(settings.getSetting("facebook-application-key"), ns::Value("5e0b9c27d4a1f86e3b72c05d9a4e1f68"));
  EXPECT_EQ(settings.getSetting("facebook-callback-url"), settings.getSetting("server-url"));
  // A key without a default reads as a null value, not as an empty string.
  EXPECT_TRUE(settings.getSetting("debug-override-key").isNull());
  // The Facebook hosts are placeholders: nothing goes out until they are set.
  for (const char* key : {"facebook-rest-url", "facebook-video-url", "facebook-web-url"}) {
    const std::string url = settings.getSetting(key).stringValue();
    EXPECT_TRUE(url.starts_with("http://") && url.ends_with(".example/")) << key << ": " << url;
  }
  EXPECT_TRUE(settings.getSetting("facebook-cookie-domain").stringValue().ends_with(".example"));
}

TEST_F(ZDSettingsTest, ReinitializingLeavesOneFreshInstance) {
  ZDSettings::Initialize();
  ZDSettings::Instance()->setSetting("https://changed.example/", "server-url");
  ZDSettings::Instance()->setSetting("override", "debug-override-key");
  // Called with an instance already there. The changed values must be gone afterwards, so the old
  // instance is replaced, not reused.
  ZDSettings::Initialize();
  ZDSettings& settings = *ZDSettings::Instance();
  EXPECT_NE(settings.getSetting("server-url"), ns::Value("https://changed.example/"));
  EXPECT_TRUE(settings.getSetting("debug-override-key").isNull());
  // One Shutdown is enough after two Initialize calls: they are not counted.
  ZDSettings::Shutdown();
  EXPECT_EQ(ZDSettings::Instance(), nullptr);
}

TEST_F(ZDSettingsTest, FactsComeFromTheBundleAndTheDevice) {
  writeInfo(R"({"CFBundleIdentifier": "com.example.bramblehoofball", "CFBundleVersion": "1.4.2"})");
  ZDSettings::Initialize();
  ZDSettings& settings = *ZDSettings::Instance();
  EXPECT_EQ(settings.getClientBundleIdentifier(), "com.example.bramblehoofball");
  EXPECT_EQ(settings.getClientBundleVersion(), "1.4.2");
  // The locale and device facts differ between machines, so they are compared with what DeviceInfo
  // says, not with fixed text.
  EXPECT_EQ(settings.getClientLocale(), plat::DeviceInfo::localeIdentifier());
  EXPECT_EQ(settings.getClientDeviceType(), plat::DeviceInfo::model());
  EXPECT_EQ(settings.getClientDeviceSystemName(), plat::DeviceInfo::systemName());
  EXPECT_EQ(settings.getClientDeviceSystemVersion(), plat::DeviceInfo::systemVersion());
}

TEST_F(ZDSettingsTest, ABundleWithoutVersionGivesNoVersion) {
  writeInfo(R"({"CFBundleIdentifier": "com.example.bramblehoofball"})");
  ZDSettings::Initialize();
  EXPECT_EQ(ZDSettings::Instance()->getClientBundleIdentifier(), "com.example.bramblehoofball");
  // A key absent from Info.json gives no value at all, which callers can tell from an empty
  // version.
  EXPECT_FALSE(ZDSettings::Instance()->getClientBundleVersion().has_value());
}

TEST_F(ZDSettingsTest, AddOnDefaultsComeAfterTheBuiltInOnesAndBeforeTheFacts) {
  FakeCoreHooks hooks;
  // Must come before Initialize, which is where the hook is called.
  ZDCoreHooks::install(&hooks);
  ZDSettings::Initialize();
  ZDSettings& settings = *ZDSettings::Instance();
  EXPECT_EQ(hooks.calls, 1);
  // The system name was not there yet when the hook ran, so add-on defaults cannot build on the
  // device facts.
  EXPECT_FALSE(hooks.sawFactsAlready);
  // The add-on wrote the same key after the built-in default, and the later write wins.
  EXPECT_EQ(settings.getSetting("server-url"), ns::Value("https://addon.example/"));
  EXPECT_EQ(settings.getSetting("addon-key"), ns::Value("addon value"));
  // The callback URL was copied from the built-in server URL before the add-on ran.
  EXPECT_NE(settings.getSetting("facebook-callback-url"), ns::Value("https://addon.example/"));
}

}  // namespace
