// Challenge definitions and statistics against the stand-in: the statistics query (20 to a page,
// the game's own application when none is given, a compared player only when given), what marks an
// entry as a comparison, and the definition downloads through the class delegate.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/challenges/ZDChallengeDefinitionDelegate.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/challenges/ZDChallengeDefinitionStats.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using challenge_test::ChallengeFixture;

// Checks the requests that the challenge definition service sends and the objects it builds from
// the replies. Two tests ask for statistics through the recorder's callbacks and read the parsed
// entries back with stats(); a third parses XML text directly, with no request. The last one uses
// the class-level downloads, whose outcome reaches a delegate instead of the recorder. That
// delegate is one pointer shared by the whole class, so the fixture resets it after each test.
class ChallengeDefinitions : public ChallengeFixture {
 protected:
  // The delegate a test installs lives on that test's stack and is gone once the body returns. The
  // pointer is cleared before the base fixture shuts the client down, and so does not carry over
  // into the next test.
  void TearDown() override {
    ZDChallengeDefinition::setDelegate(nullptr);
    ChallengeFixture::TearDown();
  }

  // Call this only after a success callback has delivered a series, because lastSeries is
  // dereferenced without a check. Objects of another type are left out, which is why the tests
  // check the size before they index the result.
  std::vector<ns::Ref<ZDChallengeDefinitionStats>> stats() const {
    std::vector<ns::Ref<ZDChallengeDefinitionStats>> all;
    for (const ns::Ref<ns::Object>& object : recorder_->lastSeries->objects()) {
      if (auto* entry = dynamic_cast<ZDChallengeDefinitionStats*>(object.get())) all.emplace_back(entry);
    }
    return all;
  }
};

TEST_F(ChallengeDefinitions, StatisticsAskForTwentyOfTheGamesOwnDefinitions) {
  ZuraDuzav::setClientApplicationId("3");
  // The compared player is passed as empty text, not as nullopt. The expected list below has no
  // compared_user_id, so empty text counts as no comparison.
  ASSERT_TRUE(ZDChallengeDefinitionService::getChallengeDefinitionStatsForLocalUser(2, std::nullopt, std::string(""),
                                                                                    recorder_->success(),
                                                                                    recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  const std::vector<standin::RecordedRequest> sent = requestsTo("/challenge_definitions.xml");
  ASSERT_EQ(sent.size(), 1u);
  // The whole list is compared, so an extra parameter or another order fails too. The application
  // id 3 was not passed in the call; it comes from the facade setting above.
  EXPECT_EQ(callParameters(sent[0]), (standin::NameValueList{{"challenge_definition_stats", "1"},
                                                             {"per_page", "20"},
                                                             {"page", "2"},
                                                             {"client_application_id", "3"}}));
  EXPECT_EQ(requestNotice(), "Downloading Challenge Information (1, 0)");
  const auto entries = stats();
  ASSERT_EQ(entries.size(), 2u);
  // Without a compared player the entry is no comparison, and its compared wins read as 0, the
  // same number a real score of zero gives.
  EXPECT_FALSE(entries[0]->comparison());
  EXPECT_EQ(entries[0]->comparedUsersWins(), 0);
  EXPECT_EQ(entries[0]->localUsersWins(), 3);
  EXPECT_EQ(entries[0]->localUsersLosses(), 1);
  EXPECT_EQ(entries[0]->localUsersTies(), 2);
  ASSERT_TRUE(entries[0]->challengeDefinition());
  EXPECT_EQ(entries[0]->challengeDefinition()->title(), "Curler");
  EXPECT_TRUE(entries[0]->challengeDefinition()->multiAttempt());
}

// An application id passed in the call is sent as it is: 9 goes out here, and the compared player
// 8 follows as the fifth parameter.
TEST_F(ChallengeDefinitions, AComparedPlayerIsSentAndMarksTheEntries) {
  ASSERT_TRUE(ZDChallengeDefinitionService::getChallengeDefinitionStatsForLocalUser(
      1, std::string("9"), std::string("8"), recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  // at() throws when the request or the parameter is absent, so a missing request fails the test
  // instead of reading past the end.
  const standin::NameValueList sent = callParameters(requestsTo("/challenge_definitions.xml").at(0));
  EXPECT_EQ(sent.at(3), (std::pair<std::string, std::string>{"client_application_id", "9"}));
  EXPECT_EQ(sent.at(4), (std::pair<std::string, std::string>{"compared_user_id", "8"}));
  const auto entries = stats();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0]->comparison()) << "\"0\" wins is a comparison";
  EXPECT_EQ(entries[0]->comparedUsersWins(), 0);
  EXPECT_EQ(entries[0]->comparedUsersLosses(), 4);
}

// The number alone cannot tell the cases apart: wins is 0 for a missing element, an empty element
// and the text "0", yet only the last of these is a comparison.
TEST_F(ChallengeDefinitions, OnlyNonEmptyComparedTextMarksAComparison) {
  struct Case {
    const char* element;
    bool comparison;
    int wins;
  };
  for (const Case& c : {Case{"", false, 0}, Case{"<compared_users_wins></compared_users_wins>", false, 0},
                        Case{"<compared_users_wins>0</compared_users_wins>", true, 0},
                        Case{"<compared_users_wins>7</compared_users_wins>", true, 7}}) {
    ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(
        std::string("<resources><challenge_definition_stats><local_users_wins>1</local_users_wins>") + c.element +
        "</challenge_definition_stats></resources>");
    ASSERT_TRUE(document);
    // The parser is given the service's own table of known resources, so the service must be
    // running, which the base fixture sees to.
    auto series = ZDResource::resourcesFromXml(*document, ZDChallengeDefinitionService::sharedInstance()->getKnownResources());
    ASSERT_EQ(series->count(), 1u) << c.element;
    // The raw pointer is borrowed from the series, which stays alive until the end of this pass of
    // the loop.
    const auto* entry = dynamic_cast<ZDChallengeDefinitionStats*>(series->objectAtIndex(0).get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->comparison(), c.comparison) << c.element;
    EXPECT_EQ(entry->comparedUsersWins(), c.wins) << c.element;
  }
}

// Writes successes and failures into one list, so a test can check the order across single and
// full downloads as well as the outcomes.
class DefinitionDelegate final : public ZDChallengeDefinitionDelegate {
 public:
  void didDownloadChallengeDefinition(const ns::Ref<ZDChallengeDefinition>& definition) override {
    calls.push_back("one " + definition->title());
  }
  void didFailDownloadChallengeDefinition() override { calls.push_back("one failed"); }
  void didDownloadAllChallengeDefinitions(const std::vector<ns::Ref<ZDChallengeDefinition>>& all) override {
    calls.push_back("all " + std::to_string(all.size()));
  }
  void didFailDownloadChallengeDefinitions() override { calls.push_back("all failed"); }
  std::vector<std::string> calls;
};

TEST_F(ChallengeDefinitions, DownloadsReportToTheClassDelegateAndEmptyRepliesFail) {
  DefinitionDelegate delegate;
  ZDChallengeDefinition::setDelegate(&delegate);
  // The count is the total since the start, not the number of new calls, so each step below waits
  // for one more than the step before.
  const auto waitFor = [&](size_t count) {
    return test_support::pumpMainRunLoopUntil([&] { return delegate.calls.size() >= count; });
  };
  ASSERT_TRUE(ZDChallengeDefinition::downloadChallengeDefinitionWithId(std::string("6")));
  ASSERT_TRUE(waitFor(1));
  ASSERT_TRUE(ZDChallengeDefinition::downloadAllChallengeDefinitions());
  ASSERT_TRUE(waitFor(2));
  // The reply is scripted before the download starts. It is a 200 with no definition in it, and
  // that is reported as a failure.
  script("GET", "/challenge_definitions/7.xml", 200, "<resources/>");
  ASSERT_TRUE(ZDChallengeDefinition::downloadChallengeDefinitionWithId(std::string("7")));
  ASSERT_TRUE(waitFor(3));
  // Replaces the reply that gave two definitions a moment ago, so the same call now ends in "all
  // failed".
  script("GET", "/challenge_definitions.xml", 200, "<resources/>");
  ASSERT_TRUE(ZDChallengeDefinition::downloadAllChallengeDefinitions());
  ASSERT_TRUE(waitFor(4));
  // An empty id returns false and reports its failure within the call itself: the fifth entry is
  // expected right below with no wait in between.
  EXPECT_FALSE(ZDChallengeDefinition::downloadChallengeDefinitionWithId(std::string("")));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"one Wall", "all 2", "one failed", "all failed", "one failed"}));
  EXPECT_EQ(requestsTo("/challenge_definitions/6.xml").size(), 1u);
}

}  // namespace
