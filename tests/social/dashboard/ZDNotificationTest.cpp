// Server notices in replies reach the installed notice centre as ZDServerNotification objects with
// every field read, and never become part of the reply's series; the notice records' factories.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/banners/ZDServerNotification.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/services/common/ZDServerNotificationService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

using test_resources::TestUser;

// Swaps in a recording notice centre for each test, so a test can read which notices were shown
// and with what object.
class ZDNotificationTest : public testing::Test {
 protected:
  void SetUp() override {
    ZDRegisterUserInterface();
    centre_ = ZDRecordingNoticeCentre::install();
  }
  // Runs after each test, including those that never start the service. The last fixture test
  // expects no service at its start, so one left running by an earlier test would break it.
  void TearDown() override { ZDServerNotificationService::shutdownService(); }

  // A plain pointer that the fixture does not delete; it is set anew for each test.
  ZDRecordingNoticeCentre* centre_ = nullptr;
};

// The notice is delivered as a side effect of resourcesFromXml. The recorded calls are read
// straight after it without running the run loop, so delivery has to happen during the parse.
TEST_F(ZDNotificationTest, ServerNoticeInAReplyReachesTheCentreNeverTheSeries) {
  auto document = ZDXmlDocument::xmlDocumentWithString(test_replies::ReadReplyFixture("server_notice.xml"));
  auto series = ZDResource::resourcesFromXml(*document, *test_resources::MakeNameMap());

  ASSERT_EQ(series->count(), 2u);
  // Checks the type of every object as well as the count, so a notice taking the place of a user
  // would be caught.
  for (const ns::Ref<ns::Object>& object : *series) EXPECT_NE(dynamic_cast<TestUser*>(object.get()), nullptr);
  const auto& calls = centre_->calls();
  // Stops the test here when nothing was recorded, because calls[0] would then be out of range.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, "showServerNotification");
  auto* notice = dynamic_cast<ZDServerNotification*>(calls[0].serverNotification.get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "You have 3 new challenges");
  EXPECT_EQ(notice->detail(), "Tap to see them");
}

// Every tag carries a different value, so two getters that read each other's tag would fail. The
// image pairs are the easiest to mix up: "bn" is the default image and "bu" the other one.
TEST_F(ZDNotificationTest, EveryFieldOfTheNoticeIsRead) {
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<resources><server_notification>"
      "<showDefaultNotification>1</showDefaultNotification><text>t</text><detail>d</detail>"
      "<backDefaultImage>bn</backDefaultImage><backImage>bu</backImage>"
      "<iconDefaultImage>in</iconDefaultImage><iconImage>iu</iconImage>"
      "<statusDefaultImage>sn</statusDefaultImage><statusImage>su</statusImage>"
      "<score>12</score><inputTab>Profile</inputTab><inputControllerName>Leaderboard</inputControllerName>"
      "</server_notification></resources>");
  // The returned series is dropped at once. The notice is still readable below through the
  // recorded call.
  ZDResource::resourcesFromXml(*document, *test_resources::MakeNameMap());
  ASSERT_EQ(centre_->calls().size(), 1u);
  auto* notice = dynamic_cast<ZDServerNotification*>(centre_->calls()[0].serverNotification.get());
  ASSERT_NE(notice, nullptr);
  // Some getters differ from their tags: backDefaultImage is read by backgroundDefaultImage(), and
  // backImage by backgroundImage(). The score stays text, "12".
  const std::pair<std::string, std::string> fields[] = {
      {notice->showDefaultNotification(), "1"}, {notice->text(), "t"},         {notice->detail(), "d"},
      {notice->backgroundDefaultImage(), "bn"},   {notice->backgroundImage(), "bu"},
      {notice->iconDefaultImage(), "in"},         {notice->iconImage(), "iu"},
      {notice->statusDefaultImage(), "sn"},       {notice->statusImage(), "su"},
      {notice->score(), "12"},                    {notice->inputTab(), "Profile"},
      {notice->inputControllerName(), "Leaderboard"}};
  for (const auto& [read, expected] : fields) EXPECT_EQ(read, expected);
}

TEST_F(ZDNotificationTest, ServerNoticeIsReadWithItsOwnMapEvenWhenTheServiceMapsTheName) {
  ZDPointer<ZDResourceNameMap> map = test_resources::MakeNameMap();
  // Gives the notice's tag a competing class. If the caller's map won, the series would hold one
  // TestUser and the centre would record nothing; the test expects zero and one instead.
  map->addResource("server_notification", TestUser::Class());
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<resources><server_notification><text>hi</text></server_notification></resources>");
  auto series = ZDResource::resourcesFromXml(*document, *map);
  EXPECT_EQ(series->count(), 0u);
  ASSERT_EQ(centre_->calls().size(), 1u);
  EXPECT_NE(dynamic_cast<ZDServerNotification*>(centre_->calls()[0].serverNotification.get()), nullptr);
}

TEST_F(ZDNotificationTest, TheServerNoticeServiceMapsTheNoticeAndIsNotStartedWithTheClient) {
  // These two checks must come before initializeService, since they show that registering the user
  // interface alone starts no service. Afterwards both lookups have to lead to the same service
  // object.
  EXPECT_EQ(ZDServerNotificationService::sharedInstance(), nullptr);
  EXPECT_EQ(ZDServerNotification::Class().getService(), nullptr);
  ZDServerNotificationService::initializeService();
  ZDServerNotificationService* service = ZDServerNotificationService::sharedInstance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->getKnownResources().getTypeNamed("server_notification"), &ZDServerNotification::Class());
  EXPECT_EQ(ZDServerNotification::Class().getService(), service);
}

// Needs no fixture, because the factories touch no service. The numbers after the text are
// category, then type; without a type it is 0, and neither form here takes user data.
TEST(ZDNotificationData, FactoriesSetCategoryAndType) {
  auto typed = ZDNotificationData::dataWithText("Downloaded High Scores", 4, 2);
  EXPECT_EQ(typed->notificationCategory(), 4);
  EXPECT_EQ(typed->notificationType(), 2);
  EXPECT_EQ(typed->notificationUserData(), nullptr);
  auto untyped = ZDNotificationData::dataWithText("Login", 2);
  EXPECT_EQ(untyped->notificationCategory(), 2);
  EXPECT_EQ(untyped->notificationType(), 0);
}

}  // namespace
