// The C++ fixture of the service stand-in: start it, script a reply, send a request with libcurl
// and read it back from the record, over HTTP and HTTPS; set accounts and read them back.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/standin/StandinServer.h"
#include "tests/standin/TestCertificates.h"

namespace {

using standin::ScriptedReply;
using standin::StandinServer;

struct Reply {
  CURLcode result = CURLE_OK;
  long status = 0;
  std::string body;
  std::string headers;
};

size_t appendToString(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// One request as the client will send it: a URL, and a form body for POST.
Reply fetch(std::string const& url, std::string const& formBody = "", std::string const& caFile = "") {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  Reply reply;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
  if (!caFile.empty()) curl_easy_setopt(curl.get(), CURLOPT_CAINFO, caFile.c_str());
  if (!formBody.empty()) curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, formBody.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendToString);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, appendToString);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headers);
  reply.result = curl_easy_perform(curl.get());
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

// PLAINTEXT-signed parameters for consumer "key" with secret "s&cret" and no token: the
// signature is the escaped secret, "&", and an empty token secret, escaped once more in the query.
constexpr char kSignedQuery[] =
    "name=a%20b&oauth_consumer_key=key&oauth_signature_method=PLAINTEXT&oauth_timestamp=1"
    "&oauth_nonce=n&oauth_version=1.0&oauth_signature=s%2526cret%26";

TEST(StandinServer, ScriptedReplyIsPlayedAndTheRequestIsRecorded) {
  StandinServer server;
  server.addConsumer("key", "s&cret");
  ScriptedReply reply;
  reply.path = "/api/hello";
  reply.headers = {{"Content-Type", "text/xml"}};
  reply.body = std::string("<hello/>\0", 9);
  server.scriptReply(reply);

  Reply got = fetch(server.baseUrl() + "api/hello?" + kSignedQuery);
  ASSERT_EQ(got.result, CURLE_OK) << curl_easy_strerror(got.result);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, std::string("<hello/>\0", 9));
  EXPECT_NE(got.headers.find("Content-Type: text/xml\r\n"), std::string::npos);

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  auto const& request = requests[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/api/hello");
  EXPECT_EQ(request.signatureOutcome, "ok") << request.signatureDetail;
  EXPECT_EQ(request.parameter("name"), "a b");
  EXPECT_EQ(request.parameters.back().first, "oauth_signature");
  EXPECT_EQ(request.header("host"), "127.0.0.1:" + std::to_string(server.port()));
  EXPECT_EQ(request.signedUrl, server.baseUrl() + "api/hello");
  EXPECT_EQ(request.replyStatus, 200);
  EXPECT_EQ(request.replySource, "scripted");
}

TEST(StandinServer, BadSignatureIsRefusedAndRecordsCanBeCleared) {
  StandinServer server;
  server.addConsumer("key", "other secret");
  Reply got = fetch(server.baseUrl() + "api/form", kSignedQuery);
  ASSERT_EQ(got.result, CURLE_OK) << curl_easy_strerror(got.result);
  EXPECT_EQ(got.status, 401);
  EXPECT_EQ(got.body, "oauth_problem=signature_invalid");

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, kSignedQuery);
  EXPECT_EQ(requests[0].signatureOutcome, "mismatch");
  server.clearRequests();
  EXPECT_TRUE(server.requests().empty());
}

TEST(StandinServer, HttpsIsTrustedOnlyThroughTheTestCa) {
  StandinServer server(StandinServer::Transport::Https);
  server.addConsumer("key", "s&cret");
  ScriptedReply reply;
  reply.path = "/api/secure";
  reply.repeat = true;
  server.scriptReply(reply);
  std::string url = server.baseUrl() + "api/secure?" + kSignedQuery;
  ASSERT_EQ(url.rfind("https://", 0), 0u);

  EXPECT_EQ(fetch(url, "", server.caFile()).status, 200);
  standin::TestCertificates otherCa;
  EXPECT_EQ(fetch(url, "", otherCa.caFile()).result, CURLE_PEER_FAILED_VERIFICATION);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].signedUrl, server.baseUrl() + "api/secure");
}

// The accounts reach the stand-in and come back with the ones its logins made; a login signed with
// an account's token gets that account, one naming the user alone a new one.
TEST(StandinServer, AccountsAreSetAndLoginsKeepToTheirTokens) {
  StandinServer server;
  server.addConsumer("key", "s&cret");
  const StandinServer::Account known{"7", "token-7", "t&s"};
  server.setAccounts({known}, "<offline></offline>");
  // PLAINTEXT with the token: both secrets, each escaped, then escaped once more in the body.
  const Reply mine =
      fetch(server.baseUrl() + "api/bootstrap.xml",
            "oauth_consumer_key=key&oauth_token=token-7&oauth_signature_method=PLAINTEXT"
            "&oauth_timestamp=1&oauth_nonce=n&oauth_version=1.0&oauth_signature=s%2526cret%26t%2526s");
  EXPECT_EQ(mine.status, 200);
  EXPECT_NE(mine.body.find("<user><id>7</id>"), std::string::npos) << mine.body;
  EXPECT_NE(mine.body.find("<offline></offline>"), std::string::npos) << mine.body;
  const Reply stranger =
      fetch(server.baseUrl() + "api/bootstrap.xml", std::string(kSignedQuery) + "&user_id=7");
  EXPECT_NE(stranger.body.find("<user><id>1001</id>"), std::string::npos) << stranger.body;

  const std::vector<StandinServer::Account> accounts = server.accounts();
  EXPECT_EQ(accounts, (std::vector<StandinServer::Account>{
                          known, {"1001", "account-token-1001", "account-secret-1001"}}));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].account, "7");
  EXPECT_EQ(requests[1].account, std::nullopt);
}

// The server's own table reaches the test with the request and account of each record, and the
// settings of the answers, the tokens and the accounts reach the stand-in: a score answer naming
// another user, a percentage kept whole and written with a decimal, a revoked token, a prefixed
// one, a forgotten account.
TEST(StandinServer, KeptRecordsAndTheAnswersTokensAndAccountsSettings) {
  StandinServer server;
  server.addConsumer("key", "s&cret");
  server.setAccounts({{"7", "token-7", "t&s"}}, std::nullopt, "x-");
  server.keepMadeElsewhere("7", true, "340083", "999");
  server.setScoreAnswers({"9999", false, {}});
  server.setEchoedPercentDecimals(0, 1);
  const std::string signedAs7 =
      "oauth_consumer_key=key&oauth_token=token-7&oauth_signature_method=PLAINTEXT&oauth_timestamp=1"
      "&oauth_nonce=n&oauth_version=1.0&oauth_signature=s%2526cret%26t%2526s";
  const Reply score =
      fetch(server.baseUrl() + "client_applications/@me/high_scores.xml",
            "high_scores%5B%5D%5Bleaderboard_id%5D=340083&high_scores%5B%5D%5Bscore%5D=5&" + signedAs7);
  EXPECT_NE(score.body.find("<user><id>9999</id>"), std::string::npos) << score.body;
  const Reply progress = fetch(server.baseUrl() + "users/@me/unlocked_achievements.xml",
                               "achievement_list%5B%5D%5Bachievement_definition_id%5D=357894&"
                               "achievement_list%5B%5D%5Bpercent_complete%5D=33.333333&" +
                                   signedAs7);
  EXPECT_NE(progress.body.find("<percent_complete>33.0</percent_complete>"), std::string::npos)
      << progress.body;

  const std::vector<standin::RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::vector<standin::KeptRecord> kept = server.keptRecords();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_TRUE(kept[0].madeElsewhere);
  EXPECT_EQ(kept[0].request, std::nullopt);
  EXPECT_EQ(kept[1].request, requests[0].index);
  EXPECT_EQ(kept[1].account, "7");
  EXPECT_TRUE(kept[1].isScore);
  EXPECT_EQ(kept[1].value, "5");
  EXPECT_EQ(kept[2].request, requests[1].index);
  EXPECT_FALSE(kept[2].isScore);
  EXPECT_EQ(kept[2].value, "33");

  const Reply stranger = fetch(server.baseUrl() + "api/bootstrap.xml", kSignedQuery);
  EXPECT_NE(stranger.body.find("<access_token>x-account-token-1001</access_token>"), std::string::npos);
  server.revokeToken("7");
  server.forgetAccount("1001");
  EXPECT_EQ(server.accounts(),
            (std::vector<StandinServer::Account>{{"7", "x-account-token-7-1", "x-account-secret-7-1"}}));
  EXPECT_EQ(fetch(server.baseUrl() + "api/bootstrap.xml", signedAs7).status, 401);
}

}  // namespace
