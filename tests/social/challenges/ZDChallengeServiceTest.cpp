// The challenge service against the stand-in: the send's multipart body (the data part unpacked
// with zlib), refusals that never reach the network, results and rejection, the list queries, the
// data download (packed, raw, cancelled, failed), and what a challenge push fetches and shows.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDReceivedChallengeNotificationData.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using challenge_test::ChallengeFixture;

// Must stay above 9000, where the repeated part of the record ends. At this size the last 1672
// bytes are noise.
constexpr size_t kKickRecordSize = 10672;

// A kick record: mostly repeated frames (it packs well) with a noisy tail.
ns::Data kickRecord() {
  std::vector<uint8_t> bytes(kKickRecordSize);
  // The seed is fixed, so every run builds the same record and the size comparison in the send
  // test cannot change from one run to the next.
  std::mt19937 generator(1213);
  // The first 9000 bytes count from 0 to 47 over and over, which zlib shortens well. The tail from
  // the generator hardly packs, so the packed part has to carry both kinds of content.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i < 9000 ? static_cast<uint8_t>(i % 48) : static_cast<uint8_t>(generator());
  return ns::Data(std::move(bytes));
}

// Random bytes give zlib no repeats to shorten, so packing them would only add overhead. The seed
// is fixed here too, which keeps the outcome the same in every run.
ns::Data noise(size_t length) {
  std::mt19937 generator(77);
  std::vector<uint8_t> bytes(length);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
  return ns::Data(std::move(bytes));
}

// Copies by length, so zero bytes inside the data survive and two results can be compared as
// strings.
std::string text(const ns::Data& data) { return std::string(reinterpret_cast<const char*>(data.bytes()), data.length()); }

// The container's plain bytes, inflated with zlib itself; empty when the part is not a container.
std::string inflateContainer(const std::string& part) {
  // The container is an 8 byte marker, a 4 byte plain length and then the zlib stream. A part
  // under 12 bytes is turned away first, so the reads of bytes 8 to 11 stay within it.
  if (part.size() < 12 || part.compare(0, 8, "ZDZLHDR0") != 0) return "";
  // The length is stored with its lowest byte first: 10672 is B0 29 00 00 in hex, which is 176
  // plus 41 times 256. The casts to unsigned keep bytes above 127 from turning negative, and the
  // top byte is widened before its shift so that it does not run into the sign bit.
  const uint32_t length = static_cast<uint8_t>(part[8]) | static_cast<uint8_t>(part[9]) << 8 |
                          static_cast<uint8_t>(part[10]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(part[11])) << 24;
  std::string plain(length, '\0');
  // Goes in as the room available and comes back as the number of bytes written.
  uLongf plainLength = length;
  const int status = uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLength,
                                reinterpret_cast<const Bytef*>(part.data() + 12), static_cast<uLong>(part.size() - 12));
  // Both conditions are needed. A stream that holds less than the header promises can still end
  // with Z_OK, and only the returned length shows the difference.
  return status == Z_OK && plainLength == length ? plain : "";
}

class ChallengeService : public ChallengeFixture {
 protected:
  // The definition, the description and the two recipients are fixed, so tests vary only the data
  // and the optional fields. The result callbacks go to the fixture's recorder.
  ns::Ref<ZDRequestHandle> send(const ns::Data& data, const std::optional<std::string>& userMessage,
                                const std::optional<std::string>& hiddenText,
                                const std::optional<std::string>& inResponseTo) {
    return ZDChallengeService::sendChallenge("5", "Beat my curler", data, userMessage, hiddenText, {"8", "9"},
                                             inResponseTo, recorder_->success(), recorder_->failure());
  }

  void scriptData(const std::string& path, const std::string& body, int status = 200, double delay = 0) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.status = status;
    reply.body = body;
    reply.delaySeconds = delay;
    // Challenge data is fetched with a plain unsigned request, so a scripted reply that insisted
    // on a signature would not fit it.
    reply.requireSignature = false;
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    server_.scriptReply(reply);
  }
};

TEST_F(ChallengeService, ASentKickRecordIsOneSignedMultipartPostWithItsPartsInOrder) {
  const ns::Data record = kickRecord();
  ASSERT_TRUE(send(record, std::nullopt, std::nullopt, std::nullopt));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(requestNotice(), "Challenge Sent (3, 1)");

  const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].signatureOutcome, "ok");
  EXPECT_NE(sent[0].header("Content-Type").value_or("").find("multipart/form-data"), std::string::npos);
  // The hidden text is sent even when none was given, as an empty first part, while the message
  // and the answered challenge's id are left out altogether. Each recipient gets a part of its own
  // under the same name.
  EXPECT_EQ(callPartNames(sent[0]), (std::vector<std::string>{"challenge_hidden_text", "challenger_id", "challenge_description",
                                             "challenge_definition_id", "challenge_user_data",
                                             "challenge_user_ids[]", "challenge_user_ids[]"}));
  EXPECT_EQ(sent[0].parameter("challenge_hidden_text"), "");
  EXPECT_EQ(sent[0].parameter("challenger_id"), "me");
  EXPECT_EQ(sent[0].parameter("challenge_description"), "Beat my curler");
  EXPECT_EQ(sent[0].parameter("challenge_definition_id"), "5");
  // Both recipient parts share one name, so they are checked by position, which also shows that
  // their order is kept.
  EXPECT_EQ(sent[0].parts[5].data, "8");
  EXPECT_EQ(sent[0].parts[6].data, "9");
  const standin::RecordedPart& data = sent[0].parts[4];
  EXPECT_TRUE(data.filename.has_value()) << "the data travels as a file part";
  // Smaller than the record even with the 12 byte header counted in, so the data really was
  // packed.
  EXPECT_LT(data.data.size(), record.length());
  // Unpacking with zlib directly, and not with the service's own code, keeps an error made in both
  // directions from cancelling itself out.
  EXPECT_EQ(inflateContainer(data.data), text(record));
}

TEST_F(ChallengeService, OptionalPartsAppearOnlyWhenGivenAndDataThatDoesNotPackGoesRaw) {
  // Noise of 300 bytes cannot shrink, so the service is expected to send it as it is.
  const ns::Data raw = noise(300);
  ASSERT_TRUE(send(raw, std::string("Try this"), std::string("seed 4"), std::string("55")));
  ASSERT_TRUE(waitForCaller());
  const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges.xml");
  ASSERT_EQ(sent.size(), 1u);
  // The two optional parts sit between the definition id and the data, which moves the data from
  // position 4 to position 6.
  EXPECT_EQ(callPartNames(sent[0]), (std::vector<std::string>{"challenge_hidden_text", "challenger_id", "challenge_description",
                                             "challenge_definition_id", "challenge_response_to_challenge_id",
                                             "challenge_user_message", "challenge_user_data",
                                             "challenge_user_ids[]", "challenge_user_ids[]"}));
  EXPECT_EQ(sent[0].parameter("challenge_hidden_text"), "seed 4");
  EXPECT_EQ(sent[0].parameter("challenge_response_to_challenge_id"), "55");
  EXPECT_EQ(sent[0].parameter("challenge_user_message"), "Try this");
  // The bytes must match exactly, so a raw part has no container header in front of it.
  EXPECT_EQ(sent[0].parts[6].data, text(raw));
}

TEST_F(ChallengeService, MissingIdsFailAtOnceWithoutARequest) {
  // An absent id and an empty one must be treated alike, both for a send and for a result.
  for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
    recorder_->calls.clear();
    EXPECT_FALSE(ZDChallengeService::sendChallenge(id, "t", kickRecord(), std::nullopt, std::nullopt, {"8"},
                                                   std::nullopt, recorder_->success(), recorder_->failure()));
    // Nothing was pumped since the call, so the failure callback must have run inside it. Callers
    // have to expect their failure handler before they get the null handle.
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"}) << "before returning";
    recorder_->calls.clear();
    EXPECT_FALSE(ZDChallengeService::submitChallengeResult(id, ZDChallengeResultWon, "Won", recorder_->success(),
                                                           recorder_->failure()));
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  }
  EXPECT_FALSE(recorder_->lastLoader);
  // Gives a request that was started by mistake time to reach the server before the server's list
  // is checked.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ChallengeService, ResultsAndRejectionPostTheirScopedValues) {
  struct Case {
    int result;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // A win and a tie send their word after the text. Incomplete has no word, so the result
  // parameter is left out and only the text is posted.
  for (const Case& c : {Case{ZDChallengeResultWon, {{"challenges_user[result_text]", "Scored"}, {"challenges_user[result]", "win"}}},
                        Case{ZDChallengeResultTied, {{"challenges_user[result_text]", "Scored"}, {"challenges_user[result]", "tie"}}},
                        Case{ZDChallengeResultIncomplete, {{"challenges_user[result_text]", "Scored"}}}}) {
    // Every round posts to the same path, so the earlier request and callback are cleared.
    // Otherwise the count of one below would fail and the wait could end on an old entry.
    server_.clearRequests();
    recorder_->calls.clear();
    ASSERT_TRUE(ZDChallengeService::submitChallengeResult(std::string("55"), c.result, "Scored", recorder_->success(),
                                                          recorder_->failure()));
    ASSERT_TRUE(waitForCaller());
    const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges_users/55/update.xml");
    ASSERT_EQ(sent.size(), 1u) << c.result;
    EXPECT_EQ(callParameters(sent[0]), c.expected) << c.result;
  }
  EXPECT_EQ(requestNotice(), "Submitted Challenge (1, 0)");

  // Removes the notices from the submissions, so the check at the end of this test sees what the
  // rejection posted.
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  server_.clearRequests();
  recorder_->calls.clear();
  ASSERT_TRUE(ZDChallengeService::rejectChallenge("56", recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  // A rejection goes to the same kind of path as a result. Only the ignored parameter tells the
  // two apart.
  const std::vector<standin::RecordedRequest> rejected = requestsTo("/challenges_users/56/update.xml");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0].method, "POST");
  EXPECT_EQ(callParameters(rejected[0]), (standin::NameValueList{{"challenges_user[ignored]", "1"}}));
  EXPECT_EQ(requestNotice(), "Rejected Challenge (1, 0)");
}

TEST_F(ChallengeService, EachListQueryReachesItsForm) {
  struct Case {
    // The query is stored as a function and not run while the table is built, so each one starts
    // only after its round has cleared the recorder and the server.
    std::function<ns::Ref<ZDRequestHandle>()> call;
    const char* path;
    const char* form;  // the stand-in's name of the query form; empty for "challenges.xml"
    standin::NameValueList parameters;
  };
  const ZDDelegate ok = recorder_->success();
  const ZDDelegate failed = recorder_->failure();
  // The expected lists show which arguments turn into parameters. Application 3 and user 8 add
  // client_application_id and compared_user_id in the second case, while the history case passes
  // an absent and an empty value and gets neither. The queries for the local application send no
  // application id of their own.
  const std::vector<Case> cases = {
      {[&] { return ZDChallengeService::getPendingChallengesForLocalUserAndLocalApplication(2, ok, failed); },
       "/challenges_users.xml", "pending", {{"incomplete", "1"}, {"page", "2"}, {"mark_as_viewed", "1"}}},
      {[&] { return ZDChallengeService::getPendingChallengesForLocalUserAndApplication(std::string("3"), 1, std::string("8"), ok, failed); },
       "/challenges_users.xml", "pending",
       {{"incomplete", "1"}, {"page", "1"}, {"mark_as_viewed", "1"}, {"client_application_id", "3"}, {"compared_user_id", "8"}}},
      {[&] { return ZDChallengeService::getCompletedChallengesForLocalUserAndLocalApplication(1, ok, failed); },
       "/challenges_users.xml", "completed", {{"complete", "1"}, {"page", "1"}}},
      {[&] { return ZDChallengeService::getChallengeHistoryForType("5", std::nullopt, 1, std::string(""), ok, failed); },
       "/challenges_users.xml", "history of 5", {{"history", "1"}, {"page", "1"}, {"challenge_definition_id", "5"}}},
      {[&] { return ZDChallengeService::getChallengeHistoryAcrossAllTypes(3, ok, failed); },
       "/challenges_users.xml", "history", {{"history", "1"}, {"page", "3"}}},
      {[&] { return ZDChallengeService::getUsersWhoReceivedChallengeWithId("77", std::string("3"), 1, ok, failed); },
       "/challenges_users.xml", "received 77", {{"challenge_id", "77"}, {"client_application_id", "3"}, {"page", "1"}}},
      {[&] { return ZDChallengeService::getSentChallengesForLocalUserAndLocalApplication(4, ok, failed); },
       "/challenges.xml", "", {{"page", "4"}}},
      {[&] { return ZDChallengeService::getUsersToChallenge(std::string("8"), 1, ok, failed); },
       "/users.xml", "",
       {{"page", "1"}, {"user_id", "me"}, {"scope", "people-of-interest"}, {"with_client_application", ""},
        {"not_sectioned", "yes"}, {"challenger_user_id", "8"}}},
  };
  for (const Case& c : cases) {
    server_.clearRequests();
    recorder_->calls.clear();
    ASSERT_TRUE(c.call()) << c.path;
    ASSERT_TRUE(waitForCaller()) << c.path;
    // Stops the test on a failed query, because the steps below read the series that a success
    // leaves behind.
    ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << c.path << " " << c.form;
    const std::vector<standin::RecordedRequest> sent = requestsTo(c.path);
    ASSERT_EQ(sent.size(), 1u) << c.path;
    EXPECT_EQ(callParameters(sent[0]), c.parameters) << c.path << " " << c.form;
    // The last two queries, for sent challenges and for users, have no form name to compare, so
    // their parameters are all that is checked.
    if (std::string(c.form).empty()) continue;
    // An empty series and a first entry of another type both end up as a null reference, so the
    // assertion below catches either one before it is used.
    auto challenge = recorder_->lastSeries->count() > 0
                         ? ns::Ref<ZDChallengeToUser>(dynamic_cast<ZDChallengeToUser*>(recorder_->lastSeries->objectAtIndex(0).get()))
                         : nullptr;
    ASSERT_TRUE(challenge) << c.form;
    EXPECT_EQ(challenge->resultDescription(), c.form);
  }
}

// What a data download delivered: bytes, nil or a failure.
class DataRecorder final : public ns::Object, public ZDCallbackable {
 public:
  // Always willing, so no callback is held back on the recorder's account and what is missing from
  // calls was not delivered.
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& data, const ns::Value&) {
    // A success without data is recorded as nil, which keeps it apart from a success with zero
    // bytes, recorded as "data " with nothing after it.
    calls.push_back(data.data() != nullptr ? "data " + text(*data.data()) : std::string("nil"));
  }
  // Notes whether the failure came with a value, since the download is expected to fail with none.
  void onFailure(const ns::Value& value, const ns::Value&) { calls.push_back(value.isNull() ? "failure nil" : "failure"); }
  ns::Ref<ZDRequestHandle> download(const std::optional<std::string>& url) {
    return ZDChallengeService::downloadChallengeData(url, ZDDelegate(this, &DataRecorder::onSuccess),
                                                     ZDDelegate(this, &DataRecorder::onFailure));
  }
  std::vector<std::string> calls;
};

TEST_F(ChallengeService, DataDownloadsArePlainGetsThatArriveUnpacked) {
  const std::string plain(4000, 'k');
  const ns::Data packed = ZDCompressableData::serializedDataFromData(ns::Data::fromString(plain));
  // Makes sure the first reply really is packed. If it were not, a download that never unpacked
  // anything would pass as well.
  ASSERT_LT(packed.length(), plain.size());
  scriptData("/challenges/77/data.blob", text(packed));
  scriptData("/challenges/78/data.blob", "raw bytes");
  scriptData("/challenges/79/data.blob", "gone", 404);

  auto recorder = ns::make<DataRecorder>();
  // The downloads run one after another, each waiting for its callback, because starting a new one
  // cancels the one before.
  for (const char* url : {"/challenges/77/data.blob", "/challenges/78/data.blob", "/challenges/79/data.blob"}) {
    const size_t before = recorder->calls.size();
    ASSERT_TRUE(recorder->download(std::string(url)));
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder->calls.size() > before; })) << url;
  }
  // The packed reply arrives as its 4000 plain bytes and the raw one unchanged. The 404 fails with
  // no value, so its body is not handed on as data.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"data " + plain, "data raw bytes", "failure nil"}));
  const std::vector<standin::RecordedRequest> fetched = requestsTo("/challenges/77/data.blob");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].method, "GET");
  EXPECT_FALSE(fetched[0].header("Authorization").has_value()) << "the data URL is not signed";
  EXPECT_TRUE(fetched[0].parameters.empty()) << "nothing of the request road";
}

TEST_F(ChallengeService, ASecondDownloadCancelsTheFirstAndNoUrlStartsNone) {
  // The delay keeps the first download running while the second one starts and finishes.
  scriptData("/challenges/slow.blob", "first", 200, 0.5);
  scriptData("/challenges/fast.blob", "second");
  auto recorder = ns::make<DataRecorder>();
  ASSERT_TRUE(recorder->download(std::string("/challenges/slow.blob")));
  ASSERT_TRUE(recorder->download(std::string("/challenges/fast.blob")));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !recorder->calls.empty(); }));
  // Waits past the 0.5 second delay, so a first download that had not been cancelled would have
  // added its entry by now.
  pumpFor(0.8);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"data second"});

  // Without a URL there is no handle and neither callback runs. This differs from a send without
  // an id, which calls its failure handler at once.
  EXPECT_FALSE(recorder->download(std::nullopt));
  EXPECT_FALSE(recorder->download(std::string("")));
  pumpFor(0.1);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(ChallengeService, APushedChallengeIsFetchedAndShownOrReportedAsAnError) {
  ZDChallengeService::getChallengeToUserAndShowNotification("55");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !shownNotices().empty(); }));
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"New Challenge! (3, 5)"});
  const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
  // Looks up the recorded call itself, because the texts checked above do not include the
  // challenge that the notice carries.
  const auto shown = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.operation == "showChallengeNotice"; });
  const auto* received = dynamic_cast<const ZDReceivedChallengeNotificationData*>(shown->notice.get());
  // Stops here if the notice is of another type, before the pointer is used below.
  ASSERT_NE(received, nullptr);
  ASSERT_TRUE(received->receivedChallengeToUser());
  EXPECT_EQ(received->receivedChallengeToUser()->resourceId(), "55");
  EXPECT_EQ(requestsTo("/challenges_users/55.xml").size(), 1u);

  // A failed fetch, and one whose reply broke off after a whole challenge: what came before the cut
  // is not the answer.
  for (const auto& [status, body] : {std::pair<int, std::string>{500, "<errors/>"},
                                     {200, "<resources><challenges_user><id>56</id></challenges_user>"}}) {
    // Adds the reply's body to any failure message, so it is clear which of the two rounds failed.
    SCOPED_TRACE(body);
    // Without this the wait below would end at once on the notice from the step before.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    script("GET", "/challenges_users/56.xml", status, body);
    ZDChallengeService::getChallengeToUserAndShowNotification("56");
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !shownNotices().empty(); }));
    // The server error and the broken reply lead to the same notice, so the whole challenge inside
    // the cut reply is not shown.
    EXPECT_EQ(shownNotices(), std::vector<std::string>{"Error downloading challenge. (3, 3)"});
  }
}

TEST_F(ChallengeService, APushedIdStaysOneSegmentOfTheSignedPath) {
  // The scripted path holds the slashes of the id in escaped form. Sent unescaped, 55/../x would
  // be split into several segments and could name a different resource.
  script("GET", "/challenges_users/55%2F..%2Fx.xml", 200, "<resources/>");
  ZDChallengeService::getChallengeToUserAndShowNotification("55/../x");
  // Waits for the request and not for a notice, since no notice is expected here. The short pump
  // after it leaves time for the reply to be handled.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !server_.requests().empty(); }));
  pumpFor(0.1);
  const std::vector<standin::RecordedRequest> sent = server_.requests();
  ASSERT_EQ(sent.size(), 1u);
  // Compares only the part before the query. If there is no question mark, find gives npos and
  // substr returns the whole target.
  EXPECT_EQ(sent[0].target.substr(0, sent[0].target.find('?')), "/challenges_users/55%2F..%2Fx.xml");
  // The reply came from the script above, so the server saw the escaped path exactly as it was
  // written there.
  EXPECT_EQ(sent[0].replySource, "scripted");
  EXPECT_EQ(sent[0].signatureOutcome, "ok");
  EXPECT_TRUE(shownNotices().empty()) << "an empty reply shows nothing";
}

}  // namespace
