// The challenge resources: the file form (written, read back, escaped, the flags as digits), the
// field setters' edge cases, the result text with the receiver's name, the class delegates (a nil
// delegate cancels what runs; a cached icon answers at once) and the result page the service opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/plat/files/FileContents.h"
#include "platform/ui/drawing/Image.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/core/views/ZDImageCache.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/challenges/ZDChallengeDefinitionDelegate.h"
#include "social/services/challenges/ZDChallengeResourceDelegate.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDChallengeToUserDelegate.h"
#include "social/services/resources/ZDResourceClass.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RunLoopPump.h"

namespace {

using challenge_test::ChallengeFixture;

// Sets only the id and the name, the two user fields that the tests below read back or find in a
// result text.
ns::Ref<ZDUser> user(const std::string& id, const std::string& name) {
  auto made = ns::make<ZDUser>();
  made->setResourceId(id);
  made->setName(name);
  return made;
}

// The title, application id and icon path are fixed. Callers choose the id and multiAttempt, and
// the latter decides whether a lost challenge stays open in the result page test.
ns::Ref<ZDChallengeDefinition> definition(const std::string& id, bool multiAttempt) {
  auto made = ns::make<ZDChallengeDefinition>();
  made->setResourceId(id);
  made->setTitle("Curler");
  made->setClientApplicationId("3");
  made->setIconUrl("/images/5.png");
  made->setMultiAttempt(multiAttempt);
  return made;
}

// Builds the whole chain of nested resources, each with its own id: 55 for the received challenge,
// 77 for the challenge inside it, 5 for its definition, 8 for the challenger and 42 for the
// recipient. A reader that mixed up two levels would return the wrong number. The result, the
// attempts and the flags are left unset for the caller to fill in.
ns::Ref<ZDChallengeToUser> receivedChallenge(bool multiAttempt) {
  // The description holds an ampersand and angle brackets on purpose, since those are the
  // characters XML must escape. The last argument is the challenge data, and none is given here.
  auto challenge = ns::make<ZDChallenge>(definition("5", multiAttempt), "Curl it & score <twice>", std::nullopt);
  challenge->setResourceId("77");
  challenge->setChallenger(user("8", "Sender"));
  challenge->setDataUrl("/challenges/77/data.blob");
  challenge->setHiddenText(std::string("seed 4"));
  auto toUser = ns::make<ZDChallengeToUser>();
  toUser->setResourceId("55");
  toUser->setChallenge(challenge);
  toUser->setRecipient(user("42", "Player"));
  return toUser;
}

class ChallengeResources : public ChallengeFixture {
 protected:
  // Names a file inside the fixture's folder_, so each test writes and reads under one directory.
  std::string file(const char* name) const { return (folder_ / name).string(); }
};

TEST_F(ChallengeResources, TheFileFormReadsBackWithItsNestedResources) {
  ns::Ref<ZDChallengeToUser> written = receivedChallenge(true);
  // The result, the attempts and the viewed flag go in as text here and are checked further down
  // as an enum value, a number and a bool.
  written->setResultFromString("lose");
  written->setResultDescription("%@ missed");
  written->setNumAttempts("2");
  written->setIsCompleted(true);
  written->setHasBeenViewed("1");
  ASSERT_TRUE(written->writeToFile(file("challenge.xml")));

  const std::optional<std::string> xml = plat::readFileContents(file("challenge.xml"));
  ASSERT_TRUE(xml);
  // The completed flag is kept in an element named for a date but written as a digit, so true
  // becomes 1.
  EXPECT_NE(xml->find("<completed_at>1</completed_at>"), std::string::npos) << *xml;
  // With the ampersand escaped, the plain wording cannot occur in the file. Finding it would mean
  // raw text was written, and a description with a bracket in it could then break the document.
  EXPECT_EQ(xml->find("Curl it & score"), std::string::npos) << "text is escaped: " << *xml;

  // The object read back is a new one, so the checks from here on depend on the file alone and not
  // on what was set in memory.
  ns::Ref<ZDChallengeToUser> read = ZDChallengeToUser::readFromFile(file("challenge.xml"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->resourceId(), "55");
  EXPECT_EQ(read->result(), ZDChallengeResultLost);
  EXPECT_EQ(read->resultDescription(), "%@ missed");
  EXPECT_EQ(read->attempts(), 2);
  EXPECT_TRUE(read->isCompleted());
  EXPECT_TRUE(read->hasBeenViewed());
  ASSERT_TRUE(read->recipient());
  EXPECT_EQ(read->recipient()->name(), "Player");
  ASSERT_TRUE(read->challenge());
  EXPECT_EQ(read->challenge()->resourceId(), "77");
  EXPECT_EQ(read->challenge()->challengeDescription(), "Curl it & score <twice>");
  EXPECT_EQ(read->challenge()->challengeDataUrl(), "/challenges/77/data.blob");
  EXPECT_EQ(read->challenge()->hiddenText(), "seed 4");
  ASSERT_TRUE(read->challenge()->challenger());
  EXPECT_EQ(read->challenge()->challenger()->resourceId(), "8");
  // The definition sits two levels down, inside the challenge inside the received challenge, so
  // these checks show that the nesting survives and not just the outer fields.
  const ns::Ref<ZDChallengeDefinition>& type = read->challenge()->challengeDefinition();
  ASSERT_TRUE(type);
  EXPECT_EQ(type->resourceId(), "5");
  EXPECT_EQ(type->title(), "Curler");
  EXPECT_EQ(type->iconUrl(), "/images/5.png");
  EXPECT_TRUE(type->multiAttempt());

  // The same object is written again with the flag off. False must appear as 0 and not be left
  // out, and 0 must read back as not completed even though it is a non-empty text.
  written->setIsCompleted(false);
  ASSERT_TRUE(written->writeToFile(file("open.xml")));
  EXPECT_NE(plat::readFileContents(file("open.xml"))->find("<completed_at>0</completed_at>"), std::string::npos);
  EXPECT_FALSE(ZDChallengeToUser::readFromFile(file("open.xml"))->isCompleted());
}

TEST_F(ChallengeResources, MissingOrEmptyFilesReadAsNothing) {
  EXPECT_FALSE(ZDChallengeToUser::readFromFile(file("missing.xml")));
  // Four ways to hold no challenge: an empty file, a root without children, a root with some other
  // resource, and text that is not XML. Each must give a null reference.
  for (const char* content : {"", "<resources></resources>", "<resources><user><id>1</id></user></resources>", "not xml"}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the read below opens the file. Truncation removes the previous round's content.
    std::ofstream(file("other.xml"), std::ios::trunc) << content;
    EXPECT_FALSE(ZDChallengeToUser::readFromFile(file("other.xml"))) << content;
  }
}

// A file cut short (a copy in part, a full disk) is no challenge, though all of one was read.
TEST_F(ChallengeResources, AFileCutShortReadsAsNothingWithALogLine) {
  ASSERT_TRUE(receivedChallenge(false)->writeToFile(file("whole.xml")));
  const std::string whole = plat::readFileContents(file("whole.xml")).value_or("");
  for (const std::string& cut : test_replies::CutShortForms(whole)) {
    std::ofstream(file("cut.xml"), std::ios::trunc) << cut;
    // The capture has to start before the read and end after it in every round, because the test
    // library allows only one stderr capture at a time. It also keeps each round's log apart, so
    // the count below covers one read.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ZDChallengeToUser::readFromFile(file("cut.xml"))) << cut;
    const std::string log = testing::internal::GetCapturedStderr();
    // Exactly one line is expected, and it must name the file that was refused.
    EXPECT_EQ(test_replies::Occurrences(log, "cut.xml holds no whole challenge"), 1u) << log;
  }
  // The uncut file still reads, so the refusals above come from the cuts and not from the content.
  EXPECT_TRUE(ZDChallengeToUser::readFromFile(file("whole.xml")));
}

TEST_F(ChallengeResources, FieldTextsFollowTheirRules) {
  auto challenge = ns::make<ZDChallenge>();
  // An empty URL and the path /empty.blob both mean that a challenge carries no data. A challenge
  // whose URL was never set gives the same answer below.
  for (const char* url : {"", "/empty.blob"}) {
    challenge->setDataUrl(url);
    EXPECT_FALSE(challenge->usesChallengeData()) << url;
  }
  challenge->setDataUrl("/challenges/77/data.blob");
  EXPECT_TRUE(challenge->usesChallengeData());
  EXPECT_FALSE(ns::make<ZDChallenge>()->usesChallengeData());

  auto toUser = ns::make<ZDChallengeToUser>();
  // An unknown word on a fresh object leaves the result at incomplete, the value it started with.
  toUser->setResultFromString("draw");
  EXPECT_EQ(toUser->result(), ZDChallengeResultIncomplete);
  toUser->setResultFromString("tie");
  // The words are matched by case: WIN is not win, so the tie set just before stays.
  toUser->setResultFromString("WIN");
  EXPECT_EQ(toUser->result(), ZDChallengeResultTied) << "an unknown word keeps the result";
  EXPECT_EQ(toUser->getResultAsString(), "tie");
  // Incomplete has no word of its own and gives an empty text, while a tie gives back the word it
  // was set from.
  toUser->setResult(ZDChallengeResultIncomplete);
  EXPECT_EQ(toUser->getResultAsString(), "");

  toUser->setIsCompletedFromString("2010-05-01 12:00:00");
  EXPECT_TRUE(toUser->isCompleted()) << "the server's date reads as completed";
  toUser->setIsCompletedFromString("");
  EXPECT_FALSE(toUser->isCompleted());

  EXPECT_EQ(ZDChallengeToUser::getChallengeResultIconName(ZDChallengeResultWon), "ZDChallengeIconWon.png");
  // An unfinished challenge has no icon name, so callers must be ready for an empty optional.
  EXPECT_EQ(ZDChallengeToUser::getChallengeResultIconName(ZDChallengeResultIncomplete), std::nullopt);
}

TEST_F(ChallengeResources, TheResultTextNamesTheReceiver) {
  struct Case {
    const char* text;
    ns::Ref<ZDUser> recipient;
    const char* expected;
  };
  // The placeholder becomes You for the local user and also when there is no recipient. Any other
  // recipient is named, so user 8 gives "Sender scored twice". A text without the placeholder
  // passes through unchanged.
  const Case cases[] = {
      {"%@ scored twice", user(challenge_test::kLocalUserId, "Player"), "You scored twice"},
      {"%@ scored twice", nullptr, "You scored twice"},
      {"%@ scored twice", user("8", "Sender"), "Sender scored twice"},
      {"Nobody scored", user("8", "Sender"), "Nobody scored"},
  };
  for (const Case& c : cases) {
    auto toUser = ns::make<ZDChallengeToUser>();
    toUser->setResultDescription(c.text);
    toUser->setRecipient(c.recipient);
    EXPECT_EQ(toUser->formattedResultDescription(), c.expected);
  }
}

// What the class delegates heard, in order.
class DelegateRecorder final : public ZDChallengeResourceDelegate,
                               public ZDChallengeToUserDelegate,
                               public ZDChallengeDefinitionDelegate {
 public:
  void didSendChallenge(ZDChallenge&) override { calls.push_back("sent"); }
  void didFailSendChallenge(ZDChallenge&) override { calls.push_back("send failed"); }
  void didDownloadChallengeData(const ns::Data& data, ZDChallenge&) override {
    // The length is passed along with the pointer, so bytes of value zero do not end the text
    // early.
    calls.push_back("data " + std::string(reinterpret_cast<const char*>(data.bytes()), data.length()));
  }
  void didFailDownloadChallengeDataZDChallenge(ZDChallenge&) override { calls.push_back("data failed"); }
  void didRejectChallenge(ZDChallengeToUser&) override { calls.push_back("rejected"); }
  void didCompleteChallenge(ZDChallengeToUser& challenge) override {
    // The result is read from the challenge at the moment of the call, so the entry shows that it
    // was already set when the delegate heard of it.
    calls.push_back("completed " + challenge.getResultAsString());
  }
  void didFailCompleteChallenge(ZDChallengeToUser&) override { calls.push_back("complete failed"); }
  void didGetIcon(const ns::Ref<ui::Image>& icon, ZDChallengeDefinition&) override {
    // The width stands for the image: a picture 3 wide is recorded as "icon 3". The icon is used
    // without a null check, so this callback needs a real image.
    calls.push_back("icon " + std::to_string(static_cast<int>(icon->size().width)));
  }
  void getFailGetIconZDChallengeDefinition(ZDChallengeDefinition&) override { calls.push_back("icon failed"); }
  std::vector<std::string> calls;
};

class ChallengeDelegates : public ChallengeResources {
 protected:
  // The delegates belong to the classes, not to single objects, and would outlive the test. They
  // are cleared before the base teardown, while delegate_ still exists, so that no later callback
  // reaches a destroyed recorder.
  void TearDown() override {
    ZDChallenge::setDelegate(nullptr);
    ZDChallengeToUser::setDelegate(nullptr);
    ZDChallengeDefinition::setDelegate(nullptr);
    ChallengeResources::TearDown();
  }
  DelegateRecorder delegate_;
};

TEST_F(ChallengeDelegates, ConveniencesReportToTheClassDelegate) {
  ZDChallenge::setDelegate(&delegate_);
  ZDChallengeToUser::setDelegate(&delegate_);
  ns::Ref<ZDChallengeToUser> received = receivedChallenge(false);
  auto challenge = ns::make<ZDChallenge>(definition("5", false), "Beat this", ns::Data::fromString("kick"));
  // Passing the received challenge makes this send an answer to it.
  ASSERT_TRUE(challenge->sendChallenge("ignored", {"8"}, received));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate_.calls.empty(); }));
  // Index 4 follows the hidden text, challenger, description and definition id. The value is 55,
  // the id of the received challenge, and not 77, the id of the challenge inside it.
  EXPECT_EQ(callParameters(requestsTo("/challenges.xml").at(0)).at(4),
            (std::pair<std::string, std::string>{"challenge_response_to_challenge_id", "55"}));

  // Incomplete is not a result that can be sent. The call returns false and the delegate hears
  // nothing, which the list of exactly three entries below confirms.
  EXPECT_FALSE(received->completeWithResult(ZDChallengeResultIncomplete));
  received->setResultDescription("Scored");
  ASSERT_TRUE(received->completeWithResult(ZDChallengeResultWon));
  // The recorder is never cleared in this test, so each wait asks for one entry more than the
  // last. Waiting for a non-empty list would return at once.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate_.calls.size() >= 2; }));
  ASSERT_TRUE(received->reject());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate_.calls.size() >= 3; }));
  EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"sent", "completed win", "rejected"}));

  auto noId = ns::make<ZDChallengeToUser>();
  EXPECT_FALSE(noId->completeWithResult(ZDChallengeResultLost));
  // There is no pumping between the call and this check, so the failure must be reported before
  // completeWithResult returns.
  EXPECT_EQ(delegate_.calls.back(), "complete failed") << "an empty id fails at once";
}

TEST_F(ChallengeDelegates, NoDelegateCancelsARunningSendAndNothingFollows) {
  ZDChallenge::setDelegate(&delegate_);
  auto challenge = ns::make<ZDChallenge>(definition("5", false), "Beat this", ns::Data::fromString("kick"));
  standin::ScriptedReply slow;
  slow.method = "POST";
  slow.path = "/challenges.xml";
  // The reply is held back so that the request is still running when the delegate is removed
  // below.
  slow.delaySeconds = 0.4;
  slow.body = "<resources/>";
  server_.scriptReply(slow);
  ASSERT_TRUE(challenge->sendChallenge("", {"8"}, nullptr));
  ZDChallenge::setDelegate(nullptr);
  // The recorder is installed again straight away. Without this a late callback would find no
  // delegate, and the test would pass even if the send had not been cancelled.
  ZDChallenge::setDelegate(&delegate_);
  // Pumping for 0.8 seconds goes well past the 0.4 second delay, so a reply that still counted
  // would have arrived by now.
  pumpFor(0.8);
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(delegate_.calls.empty()) << delegate_.calls.front();
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(ZDChallenge::module()).empty());
}

TEST_F(ChallengeDelegates, ACachedIconArrivesBeforeGetIconReturns) {
  ZDChallengeDefinition::setDelegate(&delegate_);
  ns::Ref<ZDChallengeDefinition> type = definition("5", false);
  type->setIconUrl(server_.baseUrl() + "images/5.png");
  ns::Ref<ui::Image> image = ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(3, 3)));
  ASSERT_TRUE(image);
  // The image is stored under the same text that getIcon will look up, so the URL must be set on
  // the definition first.
  ZDImageCache::sharedInstance()->store(image, type->iconUrl());
  // No request is needed for a cached icon, so there is no handle to return. A null handle here
  // does not mean failure: the delegate has already been called, as the next line shows without
  // pumping.
  EXPECT_FALSE(type->getIcon());
  EXPECT_EQ(delegate_.calls, std::vector<std::string>{"icon 3"});

  // A new URL misses the cache, so this time a request starts and a handle comes back. The reply
  // has status 200, so the failure can only come from its bytes.
  type->setIconUrl(server_.baseUrl() + "images/6.png");
  script("GET", "/images/6.png", 200, "no image", "image/png");
  ASSERT_TRUE(type->getIcon());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate_.calls.size() >= 2; }));
  EXPECT_EQ(delegate_.calls.back(), "icon failed") << "bytes that are no image fail";
}

TEST_F(ChallengeResources, TheResultPageDependsOnAttemptsAndResult) {
  ns::Ref<ZDChallengeToUser> lost = receivedChallenge(true);
  lost->setResult(ZDChallengeResultLost);
  // A loss that may be tried again opens the header page and leaves the challenge open. The page
  // is told explicitly not to offer sending.
  lost->displayCompletionWithData(ns::Data::fromString("replay"), "Beat me back");
  EXPECT_FALSE(lost->isCompleted()) << "a lost multi-attempt challenge stays open";
  ASSERT_EQ(headerPages_.size(), 1u);
  EXPECT_TRUE(headerPages_[0]->sendPageSet);
  EXPECT_FALSE(headerPages_[0]->sendPage);
  EXPECT_EQ(headerPages_[0]->challenge.get(), lost.get());
  EXPECT_TRUE(sendPages_.empty());

  // The same multi-attempt challenge with a win is finished and opens the send page instead, with
  // the result data and the text for a challenge in return.
  ns::Ref<ZDChallengeToUser> won = receivedChallenge(true);
  won->setResult(ZDChallengeResultWon);
  won->setResultDescription("%@ won");
  won->displayCompletionWithData(ns::Data::fromString("replay"), "Beat me back");
  EXPECT_TRUE(won->isCompleted());
  ASSERT_EQ(sendPages_.size(), 1u);
  const challenge_test::TestSendChallengePage& page = *sendPages_[0];
  EXPECT_EQ(page.title(), "Challenge Result");
  EXPECT_EQ(page.definitionId, "5");
  EXPECT_EQ(page.challengeText, "Beat me back");
  EXPECT_EQ(page.resultData, ns::Data::fromString("replay"));
  EXPECT_EQ(page.userChallenge.get(), won.get());
  EXPECT_EQ(page.isCompleted, true);

  // With a single attempt a loss also completes the challenge. It still opens the header page, so
  // that count goes from 1 to 2 while the send page count stays at 1.
  ns::Ref<ZDChallengeToUser> oneShot = receivedChallenge(false);
  oneShot->setResult(ZDChallengeResultLost);
  oneShot->displayCompletionWithData(std::nullopt, "");
  EXPECT_TRUE(oneShot->isCompleted());
  EXPECT_EQ(headerPages_.size(), 2u);

  // This challenge has no result yet, so neither count may move.
  ns::Ref<ZDChallengeToUser> unplayed = receivedChallenge(true);
  unplayed->displayCompletionWithData(std::nullopt, "");
  EXPECT_EQ(headerPages_.size(), 2u) << "no page before a result";
  EXPECT_EQ(sendPages_.size(), 1u);
}

TEST_F(ChallengeResources, TheSendPageCarriesTheGamesChallenge) {
  auto challenge = ns::make<ZDChallenge>(definition("5", false), "Beat this", ns::Data::fromString("kick"));
  // The page opens with what the game put into the challenge: the definition id, the text and the
  // data. Unlike the page after a win, it is marked as not completed.
  challenge->displayAndSendChallenge();
  ASSERT_EQ(sendPages_.size(), 1u);
  EXPECT_EQ(sendPages_[0]->title(), "Challenge Friends");
  EXPECT_EQ(sendPages_[0]->definitionId, "5");
  EXPECT_EQ(sendPages_[0]->challengeText, "Beat this");
  EXPECT_EQ(sendPages_[0]->challengeData, ns::Data::fromString("kick"));
  EXPECT_EQ(sendPages_[0]->isCompleted, false);
}

}  // namespace
