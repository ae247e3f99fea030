// High-score batch entries: what an entry writes (and reads back through a test-side reader of the
// keyed binary stream), and a batch of two sent by the OAuth loader to the stand-in, which verifies
// the signature and records the parameters in order; a blob parameter makes the request multipart.
#include <gtest/gtest.h>

#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/serialization/ZDBinaryKeyedWriter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/foundation/oauth/OAuthAPI.h"
#include "social/services/scores/ZDHighScoreBatchEntry.h"
#include "tests/social/foundation/oauth/OAuthTestSupport.h"
#include "tests/social/wire/KeyedBinaryReader.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using standin::RecordedRequest;
using standin::StandinServer;

ZDPointer<ZDHighScoreBatchEntry> plainEntry() {
  return ZDPointer<ZDHighScoreBatchEntry>(
      new ZDHighScoreBatchEntry("31", 1500, "1,500 pts", "{\"k\":1}", std::nullopt));
}

ZDPointer<ZDHighScoreBatchEntry> entryWithBlobAndDate() {
  // The score needs more than 32 bits (2^32 is 4294967296), so narrowing it on the way would
  // change it; the date's .75 shows whether fractions are kept.
  ZDPointer<ZDHighScoreBatchEntry> entry(new ZDHighScoreBatchEntry(
      "32", 9000000000LL, std::nullopt, std::nullopt, ns::Data::fromString("replay")));
  entry->setGameCenterDate(ns::Date(1700000000.75));
  return entry;
}

ZDHighScoreBatch twoEntries() { return {plainEntry(), entryWithBlobAndDate()}; }

std::vector<std::pair<std::string, std::string>> written(const ZDHighScoreBatch& batch) {
  ZDPointer<ZDHttpNestedQueryStringWriter> writer(new ZDHttpNestedQueryStringWriter());
  // serialize needs a batch it may modify, since the same call fills one when reading, so the
  // const batch is copied first. The copy holds pointers to the same entries.
  ZDHighScoreBatch shared = batch;
  writer->serialize(ZDHighScoreBatchEntry::kBatchName, ZDHighScoreBatchEntry::kItemName, shared);
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& parameter : writer->getQueryParameters())
    named.emplace_back(parameter->getName(), parameter->getValueAsString());
  return named;
}

TEST(ZDHighScoreBatchEntry, WritesOnlyWhatIsPresent) {
  ZDHighScoreBatch bare = {ZDPointer<ZDHighScoreBatchEntry>(
      new ZDHighScoreBatchEntry("7", -3, std::nullopt, std::nullopt, std::nullopt))};
  using Named = std::vector<std::pair<std::string, std::string>>;
  // has_blob is written as 0 or 1 for each entry, while an absent optional leaves no parameter at
  // all. The names repeat without an index, so only the order tells entries apart: a new
  // leaderboard_id starts the next one.
  EXPECT_EQ(written(bare), (Named{{"high_scores[][leaderboard_id]", "7"},
                                  {"high_scores[][score]", "-3"},
                                  {"high_scores[][has_blob]", "0"}}));
  EXPECT_EQ(written(twoEntries()), (Named{{"high_scores[][leaderboard_id]", "31"},
                                          {"high_scores[][score]", "1500"},
                                          {"high_scores[][display_text]", "1,500 pts"},
                                          {"high_scores[][custom_data]", "{\"k\":1}"},
                                          {"high_scores[][has_blob]", "0"},
                                          {"high_scores[][leaderboard_id]", "32"},
                                          {"high_scores[][score]", "9000000000"},
                                          {"high_scores[][has_blob]", "1"},
                                          {"high_scores[][gamecenter_timestamp]", "1700000000"}}));
  EXPECT_TRUE(written({}).empty());
}

TEST(ZDHighScoreBatchEntry, TimestampsFrom2038OnPrintNegativeAndReadBackModulo2To32) {
  ZDPointer<ZDHighScoreBatchEntry> late(
      new ZDHighScoreBatchEntry("7", 1, std::nullopt, std::nullopt, std::nullopt));
  late->setGameCenterDate(ns::Date(3000000000.5));
  auto sent = written({late});
  ASSERT_EQ(sent.back().first, "high_scores[][gamecenter_timestamp]");
  // The seconds wrap as a signed 32-bit value, whose largest is 2147483647: 3000000000.5 loses its
  // fraction and becomes 3000000000 - 4294967296 = -1294967296. Adding 2^32 to a negative value,
  // as below, restores the original.
  EXPECT_EQ(sent.back().second, "-1294967296");
  long long printed = std::stoll(sent.back().second);
  EXPECT_EQ(printed < 0 ? printed + (1LL << 32) : printed, 3000000000LL)
      << "how a reader of the record takes it";
}

TEST(ZDHighScoreBatchEntry, ABatchReadsBackEqual) {
  ZDHighScoreBatch batch = twoEntries();
  // Tries two text cases: characters of more than one byte in UTF-8, and an empty custom data
  // string, which must come back as present and empty, not as absent.
  batch[0] = ZDPointer<ZDHighScoreBatchEntry>(
      new ZDHighScoreBatchEntry("31", 1500, "caf\xC3\xA9 \xC2\xBD", "", std::nullopt));
  ZDPointer<ZDBinaryMemorySink> sink(new ZDBinaryMemorySink());
  {
    ZDPointer<ZDBinaryKeyedWriter> writer(new ZDBinaryKeyedWriter());
    writer->initialize(sink);
    writer->serialize(ZDHighScoreBatchEntry::kBatchName, ZDHighScoreBatchEntry::kItemName, batch);
  }
  auto root = wire_test::decodeKeyedBinary(sink->getNSData(), wire_test::KeyForm::Plain);
  ASSERT_TRUE(root);
  ZDPointer<wire_test::KeyedBinaryReader> reader(new wire_test::KeyedBinaryReader(*root));
  ZDHighScoreBatch read;
  // The same serialize call now runs the other way: the reader fills the empty batch.
  reader->serialize(ZDHighScoreBatchEntry::kBatchName, ZDHighScoreBatchEntry::kItemName, read);
  ASSERT_EQ(read.size(), 2u);
  for (size_t index = 0; index < read.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(read[index]->leaderboardId(), batch[index]->leaderboardId());
    EXPECT_EQ(read[index]->score(), batch[index]->score());
    EXPECT_EQ(read[index]->displayText(), batch[index]->displayText());
    EXPECT_EQ(read[index]->customData(), batch[index]->customData());
    EXPECT_EQ(read[index]->hasBlob(), batch[index]->hasBlob());
  }
  EXPECT_FALSE(read[0]->gameCenterDate());
  EXPECT_EQ(read[1]->gameCenterDate(), ns::Date(1700000000)) << "whole seconds only";
}

constexpr const char* kConsumerKey = "freekick-product-key";
constexpr const char* kConsumerSecret = "product-secret";

class HighScoreBatchOverTheStandin : public oauth_test::OAuthTestEnvironment {
 protected:
  void SetUp() override {
    OAuthTestEnvironment::SetUp();
    // The server must know the key and secret the client signs with to confirm the signature. The
    // client is built afterwards because its base URL comes from the running server.
    server_.addConsumer(kConsumerKey, kConsumerSecret);
    ns::URL base = ns::URL::URLWithString(server_.baseUrl()).value();
    api_ = OAuthAPI::apiWithCredentials(
        {{kOAuthCredentialConsumerKey, kConsumerKey}, {kOAuthCredentialConsumerSecret, kConsumerSecret}},
        base);
  }
  void TearDown() override {
    // Drops the client before the base environment is taken down, the reverse of the order in
    // SetUp.
    api_.reset();
    OAuthTestEnvironment::TearDown();
  }

  // Posts the writer's parameters to path and returns what the stand-in recorded.
  RecordedRequest post(const std::string& path, const ZDHttpNestedQueryStringWriter& writer) {
    standin::ScriptedReply reply;
    reply.method = "POST";
    // The loader takes path relative to the base URL, without a leading slash, whereas the
    // scripted reply needs one.
    reply.path = "/" + path;
    reply.body = "<high_scores/>";
    server_.scriptReply(reply);
    auto loader = api_->createLoaderForMethod(path, api_->baseURL(),
                                              writer.getQueryParametersAsMPURLRequestParameters(), "POST",
                                              recorder_->success(), recorder_->failure());
    loader->loadSynchronously(false);
    // The outcome arrives through the main run loop, so the loop is pumped until the recorder
    // hears something, be it success or failure.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !recorder_->calls.empty(); }));
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
    std::vector<RecordedRequest> requests = server_.requests();
    EXPECT_EQ(requests.size(), 1u);
    // EXPECT does not stop the function, and back() on an empty vector is undefined, so a blank
    // record is returned and the caller's checks fail instead.
    return requests.empty() ? RecordedRequest() : requests.back();
  }

  StandinServer server_;
  ns::Ref<OAuthAPI> api_;
  ns::Ref<oauth_test::LoaderRecorder> recorder_ = ns::make<oauth_test::LoaderRecorder>();
};

TEST_F(HighScoreBatchOverTheStandin, TwoEntriesAndALocationVerifyInOrder) {
  ZDPointer<ZDHttpNestedQueryStringWriter> writer(new ZDHttpNestedQueryStringWriter());
  ZDHighScoreBatch batch = twoEntries();
  writer->serialize(ZDHighScoreBatchEntry::kBatchName, ZDHighScoreBatchEntry::kItemName, batch);
  double lat = 51.5;
  double lng = -0.125;
  writer->io("lat", lat);
  writer->io("lng", lng);

  RecordedRequest sent = post("high_scores.xml", *writer);
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail << "\n" << sent.baseString;
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& [name, value] : sent.parameters) {
    if (name.starts_with("high_scores") || name == "lat" || name == "lng") ours.emplace_back(name, value);
  }
  std::vector<std::pair<std::string, std::string>> expected = written(batch);
  // Doubles are printed with six decimals, so 51.5 is sent as 51.500000. The pair stands last
  // because it was written after the batch.
  expected.emplace_back("lat", "51.500000");
  expected.emplace_back("lng", "-0.125000");
  EXPECT_EQ(ours, expected);
  EXPECT_TRUE(sent.parts.empty()) << "text parameters only: a form body";
}

TEST_F(HighScoreBatchOverTheStandin, ABlobParameterMakesItMultipart) {
  ZDPointer<ZDHttpNestedQueryStringWriter> writer(new ZDHttpNestedQueryStringWriter());
  writer->io("key", "save1");
  // The length is given because the literal starts with a zero byte, at which the plain
  // constructor would stop and leave the string empty. The 7 bytes also hold a line break followed
  // by two dashes, the way a multipart boundary line begins.
  ns::Data blob = ns::Data::fromString(std::string("\x00\xFF\r\n--x", 7));
  writer->io("blob", blob);

  RecordedRequest sent = post("cloud_stores", *writer);
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
  EXPECT_TRUE(sent.header("Content-Type").value_or("").starts_with("multipart/form-data"));
  auto part =
      std::find_if(sent.parts.begin(), sent.parts.end(), [](const auto& p) { return p.name == "blob"; });
  // A missing part must stop the test here, since end() cannot be dereferenced.
  ASSERT_NE(part, sent.parts.end());
  EXPECT_EQ(part->filename, "blob.blob");
  EXPECT_EQ(part->contentType, "blob");
  EXPECT_EQ(part->data, blob.text());
  bool binaryTransfer = std::any_of(part->headers.begin(), part->headers.end(), [](const auto& header) {
    return header.first == "Content-Transfer-Encoding" && header.second == "binary";
  });
  EXPECT_TRUE(binaryTransfer);
  EXPECT_EQ(sent.parameter("key"), "save1");
}

}  // namespace
