// The small feed services as the stand-in receives their calls (paths, methods, parameters and
// notices) and as their replies are read: conversations, subscriptions, the ticker, the push token
// and the user settings with the newsletter.
#include <gtest/gtest.h>

#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/hooks/ZDPageSelectors.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/services/common/ZDPushNotificationService.h"
#include "social/services/common/ZDTicker.h"
#include "social/services/common/ZDTickerService.h"
#include "social/services/conversations/ZDConversation.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/mypage/ZDNewsletterSubscription.h"
#include "social/services/mypage/ZDSubscription.h"
#include "social/services/mypage/ZDSubscriptionService.h"
#include "social/services/mypage/ZDUserSetting.h"
#include "social/services/mypage/ZDUserSettingPushController.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::ownParameters;
using road_test::RoadFixture;

// The type must be the class that the service's known resources give for the element at this
// index. The tests check the returned reference before they read several fields from it.
template <typename T>
ns::Ref<T> objectAt(const ZDPaginatedSeries& series, size_t index) {
  return ns::Value(series.objectAtIndex(index)).objectAs<T>();
}

// Parses a reply body directly with the service's own table of known resources, so nothing is
// sent. The element names in the text must be ones that this service knows.
ns::Ref<ZDPaginatedSeries> read(const ZDService& service, const std::string& xml) {
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(xml));
  return ZDResource::resourcesFromXml(*document, service.getKnownResources());
}


class FeedServices : public RoadFixture {
 protected:
  // Sends the call, waits for its delegate and answers the request the stand-in recorded.
  standin::RecordedRequest send(const std::function<ns::Ref<ZDRequestHandle>()>& call) {
    // The count taken beforehand lets the recorder keep earlier answers: the wait ends when one
    // more has arrived. Calls must therefore go out one at a time, which also makes the last
    // recorded request the one just sent.
    const size_t before = recorder_->calls.size();
    EXPECT_TRUE(call());
    EXPECT_TRUE(waitForCaller(before + 1));
    EXPECT_EQ(recorder_->calls.back(), "success");
    return server_.requests().back();
  }
};

TEST_F(FeedServices, EachCallReachesItsPathWithItsParameters) {
  // The application id must be set before the calls, because the service falls back on it. It
  // appears in the conversation's deletion and in the newsletter paths where no id is given, while
  // an explicit "app-1" takes its place.
  ZuraDuzav::setClientApplicationId("app-9");
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  struct Call {
    // The call is stored as a function so that it runs only when its row is reached. The lambdas
    // capture the delegates by reference, so these must outlive the list.
    std::function<ns::Ref<ZDRequestHandle>()> send;
    std::string method;
    std::string path;
    standin::NameValueList parameters;
  };
  // Read from the same source as the service uses, so the expected value does not depend on the
  // machine.
  const std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  // Flags travel as "1" and "0". A setting is addressed by id or by key on the same path, with
  // only the parameter name differing. The newsletter flag is not sent at all: true becomes POST
  // and false becomes DELETE on one path.
  const std::vector<Call> calls = {
      {[&] { return ZDConversationService::startConversationWithUser("44", success, failure); }, "POST",
       "/discussions.xml", {{"discussion[other_user_id]", "44"}}},
      // The same path and parameter as a reply in the forums.
      {[&] { return ZDConversationService::postMessage("Nice curl", "5", success, failure); }, "POST",
       "/discussions/5/posts.xml", {{"post[body]", "Nice curl"}}},
      {[&] { return ZDConversationService::getConversationHistory("5", 2, success, failure); }, "GET",
       "/discussions/5/posts.xml", {{"page", "2"}}},
      {[&] { return ZDConversationService::deleteConversation("5", success, failure); }, "POST",
       "/discussions/5/delete.xml", {{"client_application_id", "app-9"}}},
      {[&] { return ZDSubscriptionService::getSubscriptionsPage(3, success, failure); }, "GET", "/subscriptions.xml",
       {{"page", "3"}}},
      {[&] { return ZDTickerService::getPage(2, success, failure); }, "GET", "/tickers.xml", {{"page", "2"}}},
      {[&] { return ZDUserSettingService::getIndex(success, failure); }, "GET", "/users/@me/settings.xml",
       {{"udid", udid}}},
      {[&] { return ZDUserSettingService::getUserSettingWithKey("newsletter", success, failure); }, "GET",
       "/users/@me/settings/newsletter.xml", {}},
      {[&] { return ZDUserSettingService::setUserSettingWithId("12", true, success, failure); }, "POST",
       "/users/@me/settings.xml", {{"user_setting[id]", "12"}, {"user_setting[value]", "1"}}},
      {[&] { return ZDUserSettingService::setUserSettingWithKey("share", false, success, failure); }, "POST",
       "/users/@me/settings.xml", {{"user_setting[key]", "share"}, {"user_setting[value]", "0"}}},
      {[&] { return ZDUserSettingService::getSubscribingToDeveloperNewsLetter(std::nullopt, success, failure); },
       "GET", "/client_applications/app-9/news_letter_subscription.xml", {}},
      {[&] { return ZDUserSettingService::setSubscribeToDeveloperNewsLetter(true, "app-1", success, failure); },
       "POST", "/client_applications/app-1/news_letter_subscription.xml", {}},
      {[&] { return ZDUserSettingService::setSubscribeToDeveloperNewsLetter(false, std::nullopt, success, failure); },
       "DELETE", "/client_applications/app-9/news_letter_subscription.xml", {}},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.method + " " + call.path);
    // Each row is sent and answered before the next starts, so a mismatch belongs to the row named
    // in the trace.
    const standin::RecordedRequest request = send(call.send);
    EXPECT_EQ(request.method, call.method);
    EXPECT_EQ(request.path, call.path);
    EXPECT_EQ(request.signatureOutcome, "ok");
    EXPECT_EQ(request.replySource, "route");
    EXPECT_EQ(ownParameters(request), call.parameters);
  }
}

TEST_F(FeedServices, SettingsCallsShowTheirNotices) {
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  // Subscribing and unsubscribing go through one method, so both values of its flag are listed to
  // check that the text follows the flag.
  const std::vector<std::pair<std::function<ns::Ref<ZDRequestHandle>()>, std::string>> calls = {
      {[&] { return ZDUserSettingService::getIndex(success, failure); }, "Downloaded Settings"},
      {[&] { return ZDUserSettingService::setUserSettingWithId("12", true, success, failure); }, "Updated Setting"},
      {[&] { return ZDUserSettingService::getSubscribingToDeveloperNewsLetter("a", success, failure); },
       "Retrieving Data"},
      {[&] { return ZDUserSettingService::setSubscribeToDeveloperNewsLetter(true, "a", success, failure); },
       "Subscribing"},
      {[&] { return ZDUserSettingService::setSubscribeToDeveloperNewsLetter(false, "a", success, failure); },
       "Unsubscribing"},
  };
  for (const auto& [call, text] : calls) {
    SCOPED_TRACE(text);
    // Cleared for each row, so that a notice left by an earlier call cannot satisfy this one.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    send(call);
    bool shown = false;
    for (const auto& noticeCall : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      // A recorded call may have no notice, so that is checked before its text is read. The kind
      // of operation does not matter here; one call with the expected text is enough.
      shown = shown || (noticeCall.notice && noticeCall.notice->notificationText() == text);
    }
    EXPECT_TRUE(shown);
  }
}

TEST_F(FeedServices, ThePushTokenTravelsAsGroupsOfEightHexDigits) {
  std::vector<uint8_t> bytes(32);
  // The pattern gives a different value for each byte: 1, 8, 15, 22 and so on up to 31 * 7 + 1 =
  // 218, which still fits in a byte. A swapped or repeated group would therefore be visible.
  for (size_t index = 0; index < bytes.size(); ++index) bytes[index] = static_cast<uint8_t>(index * 7 + 1);
  const std::string text = ZDPushNotificationService::deviceTokenText(ns::Data(bytes));
  // The brackets and plain blanks of a printed data object must not appear, since the groups are
  // joined by an already escaped blank.
  EXPECT_EQ(text.find_first_of("<> "), std::string::npos);
  std::vector<std::string> groups;
  // Splits the text at each "%20". The first group ends at 8, so the next starts at 8 + 3 = 11.
  // When no separator is left, the length passed to substr runs past the end and is cut there, so
  // the last group is still added before the loop ends.
  for (size_t start = 0;;) {
    const size_t end = text.find("%20", start);
    groups.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 3;
  }
  // 32 bytes make 64 hex digits, or 8 groups of 8. The test stops here on a mismatch because the
  // first group is read by index below.
  ASSERT_EQ(groups.size(), 8u);
  for (const std::string& group : groups) {
    EXPECT_EQ(group.size(), 8u);
    EXPECT_EQ(group.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  // The first four bytes are 1, 8, 15 and 22, written as 01, 08, 0f and 16. This also shows that
  // small values keep their leading zero.
  EXPECT_EQ(groups[0], "01080f16");

  const standin::RecordedRequest request =
      send([&] { return ZDPushNotificationService::setDeviceToken(ns::Data(bytes), recorder_->success(),
                                                                 recorder_->failure()); });
  EXPECT_EQ(request.path, "/push_notification_device_tokens.xml");
  // The escaped blanks arrive as "%20" once the stand-in has unescaped the parameter.
  EXPECT_EQ(ownParameters(request),
            standin::NameValueList({{"apns_environment", "production"},
                                    {"udid", ZDDeviceIdentifier::uniqueIdentifier()},
                                    {"device_token", text}}));
}

TEST_F(FeedServices, NoPushTokenFailsAtOnceWithoutARequest) {
  EXPECT_FALSE(ZDPushNotificationService::setDeviceToken(std::nullopt, recorder_->success(), recorder_->failure()));
  // Checked before the run loop is pumped, so the failure must have been delivered during the
  // call. It carries no loader, as no request was made.
  ASSERT_EQ(recorder_->calls, std::vector<std::string>({"failure"}));
  EXPECT_FALSE(recorder_->lastLoader);
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(FeedServices, ConversationsKeepTheUserWhoIsNotThePlayer) {
  auto player = ns::make<ZDUser>();
  player->setResourceId("1");
  // The player must be known before a conversation is read, because which of its two users is kept
  // depends on who is local. The assertion makes sure that id 1 really counts as the player, or
  // the cases below would prove nothing.
  ZuraDuzav::setLocalUser(player);
  ASSERT_TRUE(player->isLocalUser());
  const ZDService& service = *ZDConversationService::sharedInstance();
  // The first two rows hold the same users in opposite order, so the choice cannot depend on which
  // element is read last. In the third the player is in other_user, and user is kept instead. When
  // both are the player, no one is kept.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"<user><id>1</id></user><other_user><id>2</id></other_user>", "2"},
      {"<other_user><id>2</id></other_user><user><id>1</id></user>", "2"},
      {"<user><id>3</id></user><other_user><id>1</id></other_user>", "3"},
      {"<user><id>1</id></user><other_user><id>1</id></other_user>", std::nullopt},
  };
  for (const auto& [users, expected] : cases) {
    SCOPED_TRACE(users);
    auto series = read(service, "<resources><conversation><id>5</id><subject>Hi</subject><posts_count>4</posts_count>"
                                "<updated_at>2010-11-02T10:20:30Z</updated_at>" + users + "</conversation></resources>");
    auto conversation = objectAt<ZDConversation>(*series, 0);
    ASSERT_TRUE(conversation);
    EXPECT_EQ(conversation->messageCount(), 4);
    EXPECT_EQ(conversation->lastMessageAtAsString(), "2010-11-02T10:20:30Z");
    // A conversation without another user is turned into no value, so it can be compared with the
    // fourth row without following a null reference.
    EXPECT_EQ(conversation->otherUser() ? conversation->otherUser()->resourceId() : std::nullopt, expected);
  }
}

TEST_F(FeedServices, SubscriptionsReadAndWriteTheirFieldsBackAlike) {
  const ZDService& service = *ZDSubscriptionService::sharedInstance();
  // The two rows differ on purpose: the first has all the fields and an unreadable last viewed
  // date, while the second has an unknown discussion type and leaves out the counters and dates.
  auto series = read(service,
                     "<resources><subscription><id>3</id><discussion_type>Conversation</discussion_type>"
                     "<unread_count>7</unread_count><locked>true</locked>"
                     "<updated_at>2010-11-02T10:20:30Z</updated_at><last_viewed_at>02/11/2010</last_viewed_at>"
                     "<conversation><id>5</id></conversation><user><id>2</id></user></subscription>"
                     "<subscription><id>4</id><discussion_type>Poll</discussion_type>"
                     "<discussion><id>6</id><subject>Walls</subject></discussion></subscription></resources>");
  ASSERT_EQ(series->count(), 2u);
  auto conversation = objectAt<ZDSubscription>(*series, 0);
  ASSERT_TRUE(conversation);
  EXPECT_TRUE(conversation->isConversation());
  EXPECT_FALSE(conversation->isForumThread());
  EXPECT_EQ(conversation->unreadCount(), 7);
  EXPECT_TRUE(conversation->locked());
  ASSERT_TRUE(conversation->lastActivity());
  // 2 November 2010 begins at 1288656000 in GMT, and 10:20:30 adds 37230 seconds. Reading the text
  // in the machine's own time zone would shift the result wherever that zone is not GMT.
  EXPECT_EQ(conversation->lastActivity()->timeIntervalSince1970(), 1288693230.0);  // GMT
  // The slashed date does not have the expected form, so it reads as no date instead of a guessed
  // one.
  EXPECT_EQ(conversation->lastViewed(), std::nullopt);
  ASSERT_TRUE(conversation->conversation() && conversation->otherUser());
  EXPECT_EQ(conversation->otherUser()->resourceId(), "2");

  // Searching for whole elements checks names and values together, without fixing the order in
  // which the fields are written.
  const std::string written = conversation->toResourceArrayXml();
  for (const char* field : {"<unread_count>7</unread_count>", "<locked>true</locked>",
                            "<updated_at>2010-11-02T10:20:30Z</updated_at>",
                            "<discussion_type>Conversation</discussion_type>"}) {
    EXPECT_NE(written.find(field), std::string::npos) << field;
  }
  EXPECT_EQ(written.find("02/11/2010"), std::string::npos);  // an unreadable date is not written back

  auto forum = objectAt<ZDSubscription>(*series, 1);
  ASSERT_TRUE(forum);
  EXPECT_TRUE(forum->isForumThread());  // an unknown word keeps the type
  ASSERT_TRUE(forum->discussion());
  EXPECT_EQ(forum->discussion()->title(), "Walls");
}

TEST_F(FeedServices, TickersKeepTheirDateAsSent) {
  auto series = read(*ZDTickerService::sharedInstance(),
                     "<resources><ticker><id>1</id><message>Goal!</message><date>today</date></ticker>"
                     "<ticker><id>2</id><message>Save</message></ticker></resources>");
  ASSERT_EQ(series->count(), 2u);
  // The date is free text here: "today" could not survive being parsed as a date. A ticker without
  // the element has no value, not an empty string.
  EXPECT_EQ(objectAt<ZDTicker>(*series, 0)->date(), "today");
  EXPECT_EQ(objectAt<ZDTicker>(*series, 1)->message(), "Save");
  EXPECT_EQ(objectAt<ZDTicker>(*series, 1)->date(), std::nullopt);
}

TEST_F(FeedServices, SettingsRowsReadBothElementNames) {
  // One reply mixes the kinds of row a settings page can receive. Both user_setting and setting
  // become the same class, so the second row is read through the same type as the first.
  auto series = read(*ZDUserSettingService::sharedInstance(),
                     "<resources><user_setting><id>1</id><name>Share</name><value>true</value>"
                     "<value_type>bool</value_type><key>share</key></user_setting>"
                     "<setting><id>2</id><key>mail</key></setting>"
                     "<user_setting_push_controller><id>3</id><controller_name>Newsletter</controller_name>"
                     "<setting_title>News</setting_title><selector_to_call></selector_to_call>"
                     "</user_setting_push_controller>"
                     "<news_letter_subscription><id>4</id><developer><id>8</id><name>Maker</name></developer>"
                     "</news_letter_subscription></resources>");
  ASSERT_EQ(series->count(), 4u);
  auto share = objectAt<ZDUserSetting>(*series, 0);
  ASSERT_TRUE(share);
  EXPECT_EQ(share->valueType(), "bool");
  // The value stays text even though the row declares its type as bool, so turning it into a flag
  // is left to whoever uses it.
  EXPECT_EQ(share->value(), "true");
  ASSERT_TRUE(objectAt<ZDUserSetting>(*series, 1));
  EXPECT_EQ(objectAt<ZDUserSetting>(*series, 1)->key(), "mail");
  auto row = objectAt<ZDUserSettingPushController>(*series, 2);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->settingTitle(), "News");
  // An empty element reads as no value, so a row like this one names no method to run.
  EXPECT_EQ(row->selectorToCall(), std::nullopt);
  auto newsletter = objectAt<ZDNewsletterSubscription>(*series, 3);
  ASSERT_TRUE(newsletter && newsletter->developer());
  EXPECT_EQ(newsletter->developer()->name(), "Maker");
  // The developer is only read from the server. Writing the subscription back must leave it out,
  // so the word may not appear anywhere in the output.
  EXPECT_EQ(newsletter->toResourceArrayXml().find("developer"), std::string::npos);
}

// A settings page that lets server text run one method.
class NewsletterPage final : public ui::ViewController, public ZDPageSelectors {
 public:
  // Maps each name that the server may send to the code it runs. The lambda captures the page by
  // plain pointer, so the map must not be used after the page is gone.
  std::map<std::string, Method> allowedSelectors() override {
    return {{"showSubscribed", [this] { calls.push_back("showSubscribed"); }}};
  }
  std::vector<std::string> calls;
};

TEST_F(FeedServices, ARowRunsOnlyMethodsItsPageAllows) {
  ns::Ref<NewsletterPage> page = ns::make<NewsletterPage>();
  // The row says "Newsletter", and the loader is asked for that name with "ZD" before it and
  // "Controller" after it. The factory returns the one page held here, so the test can compare
  // pointers and see what ran on it.
  ZDControllerLoader::registerController("ZDNewsletterController", [page] { return page; });
  struct Case {
    std::string selector;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"", {}},                                   // no method: the page only loads
      {"dealloc", {}},                            // not allowed: logged and skipped
      {"showSubscribed", {"showSubscribed"}},     // allowed
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.selector);
    // The same page serves all the cases, so the methods run for an earlier row have to be
    // forgotten first.
    page->calls.clear();
    auto row = ns::make<ZDUserSettingPushController>();
    row->setControllerName("Newsletter");
    row->setSelectorToCall(item.selector);
    // Getting the controller is also what runs the method, so this must come before the check of
    // the calls. The page is returned even when its method is refused.
    EXPECT_EQ(row->getController().get(), page.get());
    EXPECT_EQ(page->calls, item.calls);
  }
  // A page that declares nothing runs nothing.
  ZDControllerLoader::registerController("ZDPlainController", [] { return ns::make<ui::ViewController>(); });
  // This page is a plain view controller without a list of allowed methods. The selector that
  // worked above has no effect here, and the page is still returned.
  auto plain = ns::make<ZDUserSettingPushController>();
  plain->setControllerName("Plain");
  plain->setSelectorToCall("showSubscribed");
  EXPECT_TRUE(plain->getController());
  // An unregistered page gives nothing.
  plain->setControllerName("Missing");
  EXPECT_FALSE(plain->getController());
  // Registrations live in the loader and not in the fixture, so they are removed by hand. The
  // first factory also holds a reference to the page, which would otherwise outlast the test.
  ZDControllerLoader::unregisterController("ZDNewsletterController");
  ZDControllerLoader::unregisterController("ZDPlainController");
}

}  // namespace
