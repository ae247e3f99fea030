// The synchronous native-strings upload: the caller blocks while a worker thread with its own run
// loop makes the REST call against the stand-in; the strings' text survives quotes and backslashes.
#include <gtest/gtest.h>

#include "platform/ns/data/PropertyListJson.h"
#include "platform/ns/objects/Exception.h"
#include "social/foundation/fbclient/FBNativeStringUploader.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"
#include "tests/standin/StandinServer.h"

namespace {

using fb_test::FBFixture;
using standin::ScriptedReply;
using standin::StandinServer;

class FBNativeStringUploaderTest : public FBFixture {
 protected:
  void SetUp() override {
    FBFixture::SetUp();
    pointHostsAt(server_.baseUrl());
    server_.addConsumer("api-key", "api secret");
    server_.addToken("session-key", "session secret");
    session_ = FBSession::sessionForApplication("api-key", "api secret", nullptr);
    session_->begin(3, "session-key", "session secret", std::nullopt);
  }
  void TearDown() override {
    session_.reset();
    FBFixture::TearDown();
  }
  void scriptReply(const std::string& body) {
    ScriptedReply reply;
    reply.method = "POST";
    reply.path = "/restserver.php";
    reply.body = body;
    server_.scriptReply(reply);
  }

  StandinServer server_;
  ns::Ref<FBSession> session_;
};

TEST_F(FBNativeStringUploaderTest, UploadsOnAWorkerAndReturnsTheReplysCount) {
  scriptReply("<intl_uploadNativeStrings_response>2</intl_uploadNativeStrings_response>");
  const ns::Dictionary strings{{"Say \"Goal\"", "a shout"}, {"C:\\kick", "back\\slash \"path\""}};
  std::optional<ns::Error> error;
  EXPECT_EQ(FBNativeStringUploader::uploadStringSet(strings, &error), 2);
  EXPECT_FALSE(error);

  const auto sent = server_.requests().at(0);
  EXPECT_EQ(sent.signatureOutcome, "ok");
  EXPECT_EQ(sent.parameter("method"), "facebook.intl.uploadNativeStrings");
  const std::optional<ns::Value> list = ns::decodePropertyList(sent.parameter("native_strings").value_or(""));
  ASSERT_TRUE(list) << "well-formed JSON: " << sent.parameter("native_strings").value_or("");
  EXPECT_EQ(*list,
            (ns::Array{ns::Dictionary{{"text", "Say \"Goal\""}, {"description", "a shout"}},
                       ns::Dictionary{{"text", "C:\\kick"}, {"description", "back\\slash \"path\""}}}));
  EXPECT_EQ(FBNativeStringUploader::nativeStringsText({{"a", "b"}, {"c", "d"}}),
            R"([{"text" : "a", "description" : "b"}, {"text" : "c", "description" : "d"}])");
}

TEST_F(FBNativeStringUploaderTest, AFailedCallGivesMinusOneAndTheError) {
  scriptReply("<error_response><error_code>100</error_code><error_msg>bad</error_msg></error_response>");
  std::optional<ns::Error> error;
  EXPECT_EQ(FBNativeStringUploader::uploadStringSet(ns::Dictionary{{"x", "y"}}, &error), -1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 100);
  try {
    FBNativeStringUploader::uploadStringSet(std::nullopt, &error);
    ADD_FAILURE() << "no exception";
  } catch (const ns::Exception& exception) {
    EXPECT_EQ(exception.name(), "NilDictionaryException");
    EXPECT_EQ(exception.reason(), "dictionary was nil.");
  }
}

}  // namespace
