// Shared pieces of the Facebook client's tests: a fixture with its own documents folder (keychain,
// user defaults) and settings, and recorders of what sessions and requests tell their delegates.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBRequest.h"
#include "social/foundation/fbclient/FBSession.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace fb_test {

// Turns delegate calls into lists of short strings and gives each test a clean environment to make
// them in. The recorders append one line per call, with the uid or the request's description where
// there is one, so comparing a single list checks calls, arguments and order together. FBFixture
// puts the documents folder in place before it resets the user defaults and starts the settings,
// and its tear-down lets the run loop finish before it removes them. Derived fixtures therefore
// call the base SetUp first and the base TearDown last.
class SessionRecorder final : public FBSessionDelegate {
 public:
  void sessionDidLogin(FBSession&, uint64_t uid) override {
    calls.push_back("didLogin " + std::to_string(uid));
  }
  void sessionDidNotLogin(FBSession&) override { calls.push_back("didNotLogin"); }
  void sessionWillLogout(FBSession&, uint64_t uid) override {
    calls.push_back("willLogout " + std::to_string(uid));
  }
  void sessionDidLogout(FBSession&) override { calls.push_back("didLogout"); }
  std::vector<std::string> calls;
};

// Results and errors are kept in lists of their own, in the order of their "didLoad" and "didFail"
// lines, so errors[0] belongs to the first "didFail".
class RequestRecorder final : public FBRequestDelegate {
 public:
  void requestLoading(FBRequest& request) override { calls.push_back("loading " + request.description()); }
  void requestDidLoad(FBRequest&, const ns::Value& result) override {
    calls.push_back("didLoad");
    results.push_back(result);
  }
  void requestDidFailWithError(FBRequest&, const ns::Error& error) override {
    calls.push_back("didFail");
    errors.push_back(error);
  }
  void requestWasCancelled(FBRequest&) override { calls.push_back("cancelled"); }
  std::vector<std::string> calls;
  std::vector<ns::Value> results;
  std::vector<ns::Error> errors;
};

// Per test: fresh documents folder, settings pointing the Facebook hosts at webBase, no cookies.
class FBFixture : public ::testing::Test {
 protected:
  // The Facebook hosts stay as the settings have them; a test with a server calls pointHostsAt
  // itself.
  void SetUp() override {
    folder_ = test_support::testFolder("fbclient");
    // Clears what an earlier test or run left in the folder; a folder that does not exist is no
    // error.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    documents_.emplace(folder_);
    ns::UserDefaults::resetStandardUserDefaults();
    ZDSettings::Initialize();
    clearCookies();
  }

  void TearDown() override {
    // First the manual clock goes, then the pending work runs while the settings and the folder
    // still exist. In the other order that work would meet settings already shut down.
    ns::RunLoop::main().setClock(nullptr);
    ns::RunLoop::main().runUntilIdle();
    clearCookies();
    ZDSettings::Shutdown();
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
  }

  // Points the REST, video and web hosts at the base ("http://127.0.0.1:PORT/").
  static void pointHostsAt(const std::string& base) {
    for (const char* key : {"facebook-rest-url", "facebook-video-url", "facebook-web-url"})
      ZDSettings::Instance()->setSetting(base, key);
    // The bare host without a port, because cookies are not kept apart by port.
    ZDSettings::Instance()->setSetting("127.0.0.1", "facebook-cookie-domain");
  }

  static void clearCookies() {
    ns::HTTPCookieStorage& storage = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
    for (const ns::HTTPCookie& cookie : storage.cookies()) storage.deleteCookie(cookie);
  }

  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
};

}  // namespace fb_test
