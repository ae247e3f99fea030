// Shared pieces of the OAuth client's tests: core hooks standing in for the facade, a delegate
// target that records the loader callbacks, a log of the OAuth notifications, and a fixture that
// gives each test its own documents and bundle folders (keychain, user defaults, bundle facts) and
// installed settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthNotifications.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace oauth_test {

// A URL the test writes out whole.
inline ns::URL url(const std::string& text) { return ns::URL::URLWithString(text).value(); }

// The facade's answers, with the presence pipe switchable and every upward call recorded.
class TestCoreHooks final : public ZDCoreHooks {
 public:
  struct WrappedConnection {
    ns::Ref<ns::URLConnection> connection;
    ns::URLRequest request;
    ns::Ref<ns::Object> delegateObject;
    ns::URLConnectionDelegate* delegate;
  };

  void setDefaultAddOnSettings(ZDSettings&) override {}
  std::string sessionId() override { return session; }
  unsigned versionNumber() override { return 11022010; }
  bool isHttpPipeEnabled() override { return pipeEnabled; }
  void wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request,
                         ns::Object& delegateObject, ns::URLConnectionDelegate& delegate) override {
    wrapped.push_back(
        {ns::Ref<ns::URLConnection>(&connection), request, ns::Ref<ns::Object>(&delegateObject), &delegate});
  }
  void completeRequest(const ns::Object& request) override { completed.push_back(&request); }

  std::string session = "session-42";
  bool pipeEnabled = false;
  std::vector<WrappedConnection> wrapped;
  std::vector<const ns::Object*> completed;
};

// A delegate target recording "success" and "failure" calls with the loader they carried. The
// loaders are held weakly: a loader holds its delegates, which hold this recorder.
class LoaderRecorder final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& loader, const ns::Value&) { record("success", loader); }
  void onFailure(const ns::Value& loader, const ns::Value&) { record("failure", loader); }

  ZDDelegate success() { return ZDDelegate(this, &LoaderRecorder::onSuccess); }
  ZDDelegate failure() { return ZDDelegate(this, &LoaderRecorder::onFailure); }

  std::vector<std::string> calls;
  std::vector<ns::Weak<OAuthAPIRequestLoader>> loaders;

 private:
  void record(const char* which, const ns::Value& loader) {
    calls.push_back(which);
    loaders.push_back(ns::Weak<OAuthAPIRequestLoader>(loader.objectAs<OAuthAPIRequestLoader>()));
  }
};

// The OAuth notifications posted while it lives, with their user information.
class NotificationLog {
 public:
  NotificationLog() {
    for (const char* name : {OAuthNotificationRequestTokenReceived, OAuthNotificationAccessTokenReceived,
                             OAuthNotificationAccessTokenRefreshed, OAuthNotificationErrorHasOccurred}) {
      ns::NotificationCenter::defaultCenter().addObserver(
          this, name, nullptr,
          [this](const ns::Notification& notification) { entries.push_back(notification); });
    }
  }
  ~NotificationLog() { ns::NotificationCenter::defaultCenter().removeObserver(this); }
  NotificationLog(const NotificationLog&) = delete;
  NotificationLog& operator=(const NotificationLog&) = delete;

  size_t count(const char* name) const {
    return std::count_if(entries.begin(), entries.end(),
                         [name](const auto& entry) { return entry.name == name; });
  }
  std::vector<ns::Notification> entries;
};

// Per test: fresh documents and bundle folders, the settings made from them, the test hooks, and
// assertion reports collected instead of only logged.
class OAuthTestEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("oauth");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json")
        << R"({"CFBundleIdentifier": "com.example.freekick", "CFBundleVersion": "2.1"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ZDCoreHooks::install(&hooks_);
    ZDSettings::Initialize();
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
  }

  void TearDown() override {
    ns::RunLoop::main().setClock(nullptr);
    ns::RunLoop::main().runUntilIdle();
    ZDSetAssertionHandler({});
    ZDSettings::Shutdown();
    ZDCoreHooks::install(nullptr);
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
    plat::Paths::setBundleRoot({});
    ns::URLConnection::setTrustedCertificatesFile({});
  }

  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
  TestCoreHooks hooks_;
  std::vector<std::string> assertions_;
};

}  // namespace oauth_test
