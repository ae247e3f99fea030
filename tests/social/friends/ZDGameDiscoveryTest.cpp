// Discovery pages as the stand-in receives them (name, page and orientation), a page name from
// server text kept to one path segment, and the banner's answers read from a reply.
#include <gtest/gtest.h>

#include "platform/ui/system/Screen.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/discovery/ZDGameDiscoveryCategory.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/social/friends/FriendsFixture.h"

namespace {

using friends_test::FriendsFixture;
using friends_test::objectAt;
using road_test::ownParameters;
using Params = standin::NameValueList;

class GameDiscovery : public FriendsFixture {
 protected:
  // The main screen is shared by the whole process, so the size a case left behind would otherwise
  // change the orientation that later tests send.
  void TearDown() override {
    ui::Screen::mainScreen().configure({320, 480}, 1.0, 20);
    FriendsFixture::TearDown();
  }
};

TEST_F(GameDiscovery, APageIsAskedForByNamePageAndOrientation) {
  struct Case {
    // Without a name the request goes to the bare category path, with no slash or .xml suffix.
    std::optional<std::string> name;
    int page;
    ui::Size screen;
    int dashboardOrientation;
    std::string path;
    std::string orientation;
  };
  // Orientation 1 gives portrait and 3 gives landscape on a 320x480 screen, but at 768x1024 both
  // give ipad: the screen size outranks the orientation.
  const std::vector<Case> cases = {
      {"sports", 3, {320, 480}, 1, "/game_discovery_categories/sports.xml", "portrait"},
      {std::nullopt, 1, {320, 480}, 1, "/game_discovery_categories", "portrait"},
      {"sports", 1, {320, 480}, 3, "/game_discovery_categories/sports.xml", "landscape"},
      {"sports", 1, {768, 1024}, 1, "/game_discovery_categories/sports.xml", "ipad"},
      {"sports", 1, {768, 1024}, 3, "/game_discovery_categories/sports.xml", "ipad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.orientation);
    ui::Screen::mainScreen().configure(c.screen, 1.0, 20);
    ZuraDuzav::setDashboardOrientation(c.dashboardOrientation);
    const standin::RecordedRequest request = send([&] {
      return ZDGameDiscoveryService::getDiscoveryPageNamed(c.name, c.page, recorder_->success(),
                                                           recorder_->failure());
    });
    EXPECT_EQ(request.method + " " + request.path, "GET " + c.path);
    // The whole list is compared, so an extra parameter or a different order fails too.
    EXPECT_EQ(ownParameters(request),
              Params({{"page", std::to_string(c.page)}, {"orientation", c.orientation}}));
  }
}

TEST_F(GameDiscovery, ANameFromTheServerStaysOneSegmentOfTheSignedPath) {
  const standin::RecordedRequest request = send([&] {
    return ZDGameDiscoveryService::getDiscoveryPageNamed("a/../b?c", 1, recorder_->success(),
                                                         recorder_->failure());
  });
  // Both slashes become %2F and the question mark %3F, while the dots stay. Unescaped, the name
  // would add path segments and start a query string.
  EXPECT_EQ(request.path, "/game_discovery_categories/a%2F..%2Fb%3Fc.xml");
  // Client and server must sign the same escaped path; if one side used the decoded form, the
  // signatures would differ.
  EXPECT_EQ(request.signatureOutcome, "ok");
  EXPECT_EQ(ownParameters(request), Params({{"page", "1"}, {"orientation", "portrait"}}));
  ASSERT_TRUE(recorder_->lastSeries);
  // The page's news item (in the section after its banner's) names the page the server was asked for.
  const auto newsSection = objectAt<ZDTableSectionDescription>(*recorder_->lastSeries, 1);
  ASSERT_TRUE(newsSection && newsSection->page());
  const auto news = objectAt<ZDGameDiscoveryNewsItem>(*newsSection->page(), 0);
  ASSERT_TRUE(news);
  EXPECT_EQ(news->subtitle(), "News of a/../b?c");
}

TEST_F(GameDiscovery, ABannerLinksOnlyWithTextAndReadsItsSeconds) {
  // The first banner has an empty purchase id and no action name, the second has both but a
  // seconds value that is not a number.
  const std::string xml =
      "<resources><game_discovery_image_hyperlink><seconds_to_display>7.5</seconds_to_display>"
      "<target_application_ipurchase_id></target_application_ipurchase_id></game_discovery_image_hyperlink>"
      "<game_discovery_image_hyperlink><seconds_to_display>soon</seconds_to_display>"
      "<target_application_ipurchase_id>123</target_application_ipurchase_id>"
      "<target_discovery_action_name>sports</target_discovery_action_name></game_discovery_image_hyperlink>"
      "<game_discovery_news_item><title>New levels</title></game_discovery_news_item></resources>";
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(xml));
  const auto series =
      ZDResource::resourcesFromXml(*document, ZDGameDiscoveryService::sharedInstance()->getKnownResources());
  const auto plain = objectAt<ZDGameDiscoveryImageHyperlink>(*series, 0);
  const auto linked = objectAt<ZDGameDiscoveryImageHyperlink>(*series, 1);
  ASSERT_TRUE(plain && linked);
  EXPECT_FLOAT_EQ(plain->secondsToDisplay(), 7.5f);
  EXPECT_FALSE(plain->isIPurchaseLink());
  EXPECT_FALSE(plain->isCategoryLink());
  // The text "soon" holds no number and reads as 0.
  EXPECT_FLOAT_EQ(linked->secondsToDisplay(), 0.0f);
  EXPECT_TRUE(linked->isIPurchaseLink());
  EXPECT_TRUE(linked->isCategoryLink());
  ASSERT_TRUE(objectAt<ZDGameDiscoveryNewsItem>(*series, 2));
  EXPECT_EQ(objectAt<ZDGameDiscoveryNewsItem>(*series, 2)->title(), "New levels");
}

}  // namespace
