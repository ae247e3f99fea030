// The game's own build against the stand-in over HTTPS, headless from a touch script: the client
// logs in (signed with the product key), the script opens the dashboard, which loads its pages with
// signed requests and shows the server's modal web page from a signed address (the token, the
// product key and the signature in its query). log.txt then names the page it showed, masked, and
// holds none of the product key, the product secret, the access token and its secret, nor any
// request's signature.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/config.h"
#include "platform/ns/strings/PercentEncoding.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/StandinServer.h"

namespace {

using game_process::FileText;

constexpr const char* kWebPagePath = "/web_content/welcome";
// Time for the dashboard's requests and the page after the dashboard opens: frames are drawn at
// their own pace, the network runs in real time.
constexpr int kTrafficFrames = dashboard_runs::kLoggedInFrame + 400;

TEST(SignedTrafficLogRun, TheLogNamesTheSignedPageButHoldsNoSecretOfTheLoginThePageOrTheRequests) {
  // The login names the dashboard's modal web content.
  dashboard_runs::Server server(
      "<initial_dashboard_modal_content_url>web_content/welcome</initial_dashboard_modal_content_url>");
  standin::ScriptedReply page;
  page.path = kWebPagePath;
  page.headers = {{"Content-Type", "text/html"}};
  page.body = "<html><head><title>Welcome</title></head><body><p>Welcome back</p></body></html>";
  server.scriptReply(page);

  // Approved and past the first-run pages: the login runs and no page stands over the dashboard.
  const game_process::Run run =
      dashboard_runs::Play(server, "signed_traffic_log",
                           std::to_string(dashboard_runs::kLoggedInFrame) + " dashboard achievements\n",
                           kTrafficFrames, approved_player::StoredValues());
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");

  // What went over the wire: the login, the signed page, and further signed requests.
  std::vector<std::string> signatures;
  int logins = 0, pages = 0, signedRequests = 0;
  for (const standin::RecordedRequest& request : server.requests()) {
    logins += request.path == "/bootstrap.xml";
    if (request.path == kWebPagePath) {
      ++pages;
      EXPECT_EQ(request.signatureOutcome, "ok") << request.signatureDetail;
    } else if (request.parameter("oauth_token")) {
      ++signedRequests;
    }
    if (std::optional<std::string> signature = request.parameter("oauth_signature"))
      signatures.push_back(*signature);
  }
  EXPECT_EQ(logins, 1);
  ASSERT_EQ(pages, 1) << log;
  EXPECT_GE(signedRequests, 1);

  const std::string shown =
      "ui: web view shows " + server.baseUrl() + std::string(kWebPagePath).substr(1) + "?";
  const std::size_t line = log.find(shown);
  ASSERT_NE(line, std::string::npos) << log;
  const std::string pageLine = log.substr(line, log.find('\n', line) - line);
  for (const char* masked : {"oauth_consumer_key=*", "oauth_token=*", "oauth_signature=*"}) {
    EXPECT_NE(pageLine.find(masked), std::string::npos) << pageLine;
  }
  std::vector<std::string> secrets = {ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET, "bootstrap-access-token",
                                      "bootstrap-access-secret"};
  for (const std::string& signature : signatures) {
    secrets.push_back(signature);
    secrets.push_back(ns::percentEscape(signature, [](unsigned char c) { return std::isalnum(c) != 0; }));
  }
  for (const std::string& secret : secrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
