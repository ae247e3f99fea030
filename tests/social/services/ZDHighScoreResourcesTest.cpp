// The high-score and leaderboard resources read from replies: display texts and their fallback,
// empty texts that store nothing, nested users and scores, and the blob a score does not have.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/core/views/ZDImageCache.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "social/services/scores/ZDAbridgedHighScore.h"
#include "social/services/scores/ZDAbridgedHighScoreDelegate.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreDelegate.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/support/ImageFiles.h"

namespace {

// Parses XML replies into score and leaderboard objects and checks what their accessors return,
// with no server involved. The helper registers the three resource classes under their element
// names and hands the parsed document to the common resource reader, which returns the objects as
// a series in document order. Tests take objects out by index and cast them to the expected class.
// The later tests check delegates that are called before the method returns, so no run loop is
// needed.
ns::Ref<ZDPaginatedSeries> readScores(const std::string& xml) {
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  for (const ZDResourceClass* resourceClass :
       {&ZDHighScore::Class(), &ZDAbridgedHighScore::Class(), &ZDLeaderboard::Class()}) {
    map->addResource(resourceClass->getResourceName(), *resourceClass);
  }
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(xml);
  return ZDResource::resourcesFromXml(*document, *map);
}

class ScoreBlobRecorder final : public ZDHighScoreDelegate {
 public:
  void didDownloadBlob(ZDHighScore&) override { calls.push_back("didDownloadBlob"); }
  void didFailDownloadBlob(ZDHighScore&) override { calls.push_back("didFailDownloadBlob"); }
  std::vector<std::string> calls;
};

TEST(HighScoreResources, ScoresReadTheirFieldsAndFallBackToTheScore) {
  const auto series = readScores(R"(<resources>
    <high_score><id>5</id><score>1500</score><rank>3</rank><leaderboard_id>9</leaderboard_id>
      <display_text></display_text><custom_data></custom_data><blob_url></blob_url><lat>51.5</lat>
      <user><id>42</id><name>Kicker</name></user></high_score>
    <high_score><id>6</id><score>-20</score><display_text>20 below</display_text>
      <to_high_rank_text>1,000th</to_high_rank_text><blob_url>http://127.0.0.1/b</blob_url></high_score>
    <abridged_score><score>77</score><user_id></user_id><user_name>Ann</user_name></abridged_score>
  </resources>)");
  ASSERT_EQ(series->count(), 3u);
  // The series holds untyped objects, so each is wrapped in a value and cast to its class before
  // use.
  const auto first = ns::Value(series->objectAtIndex(0)).objectAs<ZDHighScore>();
  EXPECT_EQ(first->resourceId(), std::optional<std::string>("5"));
  EXPECT_EQ(first->displayText(), "1500") << "an empty display text stays unset";
  EXPECT_FALSE(first->customData());
  EXPECT_EQ(first->rank(), 3);
  EXPECT_EQ(first->leaderboardId(), "9");
  EXPECT_EQ(first->latitude(), 51.5);
  // The first score has no to_high_rank_text element, so the accessor gives its fallback; the
  // second score shows the text from the reply.
  EXPECT_EQ(first->toHighRankText(), "99.999+");
  // An empty blob_url counts as no blob. The second score has a URL and reports one although
  // nothing has been downloaded, so hasBlob does not mean the data is in memory.
  EXPECT_FALSE(first->hasBlob());
  ASSERT_TRUE(first->user());
  EXPECT_EQ(first->user()->userId(), std::optional<std::string>("42"));

  const auto second = ns::Value(series->objectAtIndex(1)).objectAs<ZDHighScore>();
  EXPECT_EQ(second->displayText(), "20 below");
  EXPECT_EQ(second->toHighRankText(), "1,000th");
  EXPECT_TRUE(second->hasBlob());

  const auto abridged = ns::Value(series->objectAtIndex(2)).objectAs<ZDAbridgedHighScore>();
  EXPECT_EQ(abridged->displayText(), "77");
  // An empty user_id element leaves the id unset rather than storing an empty string, so callers
  // can test for its presence.
  EXPECT_FALSE(abridged->userId());
  EXPECT_EQ(abridged->userName(), std::optional<std::string>("Ann"));
  EXPECT_EQ(ZDHighScore::forSubmission(-5)->displayText(), "-5");
}

TEST(HighScoreResources, ALeaderboardNestsItsTwoScores) {
  const auto series = readScores(R"(<resources><leaderboard><id>3</id><name>Kicks</name>
    <descending_sort_order>false</descending_sort_order>
    <current_user_high_score><score>10</score></current_user_high_score>
    <compared_user_high_score><score>12</score><user><id>7</id></user></compared_user_high_score>
  </leaderboard></resources>)");
  const auto board = ns::Value(series->objectAtIndex(0)).objectAs<ZDLeaderboard>();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->leaderboardId(), "3");
  EXPECT_FALSE(board->descendingScoreOrder());
  ASSERT_TRUE(board->currentUserScore());
  EXPECT_EQ(board->currentUserScore()->score(), 10);
  // A board becomes a comparison through the nested compared score, and the compared user is the
  // one inside that score: here user 7.
  EXPECT_TRUE(board->isComparison());
  ASSERT_TRUE(board->comparedToUser());
  EXPECT_EQ(board->comparedToUser()->userId(), std::optional<std::string>("7"));
}

TEST(HighScoreResources, ABlobIsReportedOnlyWhenLoaded) {
  ScoreBlobRecorder recorder;
  ZDHighScore::setDelegate(&recorder);
  const ns::Ref<ZDHighScore> score = ZDHighScore::forSubmission(1);
  EXPECT_FALSE(score->downloadBlob());
  score->setBlob(ns::Data::fromString("replay"));
  // Both calls return false, as neither starts a download, so the return value does not tell
  // success from failure. Only the delegate does: without blob or URL it hears of a failure, and
  // with the blob already set it hears of success.
  EXPECT_FALSE(score->downloadBlob());
  ZDHighScore::setDelegate(nullptr);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"didFailDownloadBlob", "didDownloadBlob"}));
}

// Keeps a counted reference to each picture, so the images can still be compared after the cache
// has been shut down.
class PictureRecorder final : public ZDAbridgedHighScoreDelegate {
 public:
  void didGetProfilePicture(const ns::Ref<ui::Image>& image, ZDAbridgedHighScore&) override { images.push_back(image); }
  std::vector<ns::Ref<ui::Image>> images;
};

TEST(HighScoreResources, ACachedPictureReachesTheDelegateBeforeTheCallReturns) {
  ZDImageCache::initializeCache();
  auto image = ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(2, 2)));
  // The key must equal the profile picture URL in the reply below, character for character, or the
  // lookup misses and a download would be needed.
  ZDImageCache::sharedInstance()->store(image, "pictures/ann.png");
  const auto series = readScores("<resources><abridged_score><score>77</score>"
                           "<user_profile_picture_url>pictures/ann.png</user_profile_picture_url></abridged_score>"
                           "</resources>");
  PictureRecorder recorder;
  ZDAbridgedHighScore::setDelegate(&recorder);
  // False means that no request was started, not that there is no picture: the cached image has
  // already gone to the delegate when the call returns.
  EXPECT_FALSE(ns::Value(series->objectAtIndex(0)).objectAs<ZDAbridgedHighScore>()->getProfilePicture());
  ZDAbridgedHighScore::setDelegate(nullptr);
  ZDImageCache::shutdownCache();
  ASSERT_EQ(recorder.images.size(), 1u);
  EXPECT_EQ(recorder.images[0], image);
}

}  // namespace
