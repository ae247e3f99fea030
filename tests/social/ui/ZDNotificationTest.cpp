// The UI framework's least notice centre, installed as the client's: server notices in replies
// reach it and never become objects; the default notice is shown once.
#include "ui/ZDNotification.h"

#include <gtest/gtest.h>

#include "core/ZDXmlDocument.h"
#include "services/ZDPaginatedSeries.h"
#include "social/core/ZDReplyFixtures.h"
#include "social/services/ZDTestResources.h"
#include "ui/ZDServerNotification.h"
#include "ui/ZDUserInterfaceRegistration.h"

namespace {

using test_resources::TestUser;

class ZDNotificationTest : public testing::Test {
 protected:
  // The recording centre is a shared instance that outlives each test, so calls left by an earlier
  // test are cleared. Registration comes first because it installs the centre that the tests then
  // read.
  void SetUp() override {
    ZDRegisterUserInterface();
    ZDNotification::sharedInstance()->clearCalls();
  }
};

TEST_F(ZDNotificationTest, ServerNoticeInAReplyIsRecordedNeverAnObject) {
  auto document = ZDXmlDocument::xmlDocumentWithString(test_replies::ReadReplyFixture("server_notice.xml"));
  auto series = ZDResource::resourcesFromXml(*document, *test_resources::MakeNameMap());

  ASSERT_EQ(series->count(), 2u);
  // Counting two objects is not enough: a notice taken for an object could hide in the count, so
  // the type of each is checked as well.
  for (const ns::Ref<ns::Object>& object : *series) EXPECT_NE(dynamic_cast<TestUser*>(object.get()), nullptr);
  const auto& calls = ZDNotification::sharedInstance()->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, "showServerNotification");
  auto* notice = dynamic_cast<ZDServerNotification*>(calls[0].serverNotification.get());
  // The cast gives null for any other type, so the test must stop here before reading the text.
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "You have 3 new challenges");
}

TEST_F(ZDNotificationTest, ServerNoticeIsReadWithItsOwnMapEvenWhenTheServiceMapsTheName) {
  ZDPointer<ZDResourceNameMap> map = test_resources::MakeNameMap();
  // Creates the conflict on purpose: by this map alone, the element would become a TestUser in the
  // series.
  map->addResource("server_notification", TestUser::Class());
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<resources><server_notification><text>hi</text></server_notification></resources>");
  auto series = ZDResource::resourcesFromXml(*document, *map);
  // The notice is the only element in the reply, so taking it out leaves an empty series.
  EXPECT_EQ(series->count(), 0u);
  ASSERT_EQ(ZDNotification::sharedInstance()->calls().size(), 1u);
  EXPECT_NE(dynamic_cast<ZDServerNotification*>(ZDNotification::sharedInstance()->calls()[0].serverNotification.get()),
            nullptr);
}

TEST_F(ZDNotificationTest, DefaultNoticeIsShownOnceThenForgotten) {
  ZDNotification* centre = ZDNotification::sharedInstance();
  centre->setDefaultBackgroundNotice(ZDNotificationData::foreGroundDataWithText("Updated Setting"), std::nullopt);
  // The notice is set on one class and shown through the other, which checks that the installed
  // centre is the one being reached.
  ZDNoticeCentre::sharedInstance()->showDefaultNotice();
  ZDNoticeCentre::sharedInstance()->showDefaultNotice();

  const auto& calls = centre->calls();
  // Setting the notice makes entry 0. The first show makes entries 1 and 2, the request and the
  // notice itself. The second show makes only entry 3, because the notice has been used up.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].operation, "showDefaultNotice");
  EXPECT_EQ(calls[2].operation, "showBackgroundNotice");
  ASSERT_NE(calls[2].notice, nullptr);
  EXPECT_EQ(calls[2].notice->notificationText(), "Updated Setting");
  EXPECT_EQ(calls[2].notice->notificationCategory(), 1);
  EXPECT_EQ(calls[3].operation, "showDefaultNotice");
  EXPECT_EQ(calls[3].notice, nullptr);
}

// In the three-argument form the category comes before the type, so 4 and 2 are read back in that
// order. The shorter form leaves the type at 0. No notice centre is involved, so this test does
// without the fixture.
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
