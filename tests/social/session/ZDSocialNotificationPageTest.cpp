// The social notification permission page against the stand-in, opened by the facade as a
// see-through overlay: one icon per linked network, two at most; the picture from the post's URL or
// looked up by name (the URL found is kept in the post; a failed look-up leaves the text and the
// post), drawn without a frame; yes posts; both answers close, and only with the remember switch on
// is the answer stored; with a picture of the page over a backdrop on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/core/views/ZDImageLoader.h"
#include "social/pages/common/ZDSocialNotificationController.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/account/ZDUsersCredential.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

constexpr const char* kGameId = "app-9";
constexpr const char* kNotificationsPath = "/notifications.xml";
constexpr const char* kImageLookupPath = "/client_applications/app-9/notification_images/show.xml";
constexpr const char* kTwitterIcon = "ZDTwitterIcon.png";
constexpr const char* kFacebookIcon = "ZDFacebookIcon.png";

ns::Ref<ZDUsersCredential> credential(const std::string& type) {
  auto made = ns::make<ZDUsersCredential>();
  made->setCredentialType(type);
  return made;
}

class SocialNotificationPage : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    useGameArt();
    withAccount();
    goOnline();
    ZuraDuzav::setClientApplicationId(std::string(kGameId));
    ZDSocialNotificationService::initializeService();
    ZuraDuzav::setUserHasRememberedChoiceForNotifications(false);
  }

  void TearDown() override {
    ZDSocialNotificationService::shutdownService();
    SessionFixture::TearDown();
  }

  // The page the facade opened for the post and the credential types, once it has come in.
  ZDSocialNotificationController* open(const ns::Ref<ZDSocialNotification>& post,
                                       const std::vector<std::string>& types = {"twitter"}) {
    ns::Array credentials;
    for (const std::string& type : types) credentials.push_back(ns::Value(credential(type)));
    ZuraDuzav::launchRequestUserPermissionForSocialNotification(post, credentials);
    advance(0.6);
    return root() != nullptr ? dynamic_cast<ZDSocialNotificationController*>(root()->contentController())
                             : nullptr;
  }

  static ns::Ref<ZDSocialNotification> namedPost() {
    return ns::make<ZDSocialNotification>("I curled one in!", "curler");
  }

  // Runs the loop until the overlay has gone.
  bool closed() {
    return waitFor([] {
      ns::RunLoop::main().advanceClock(0.05);
      return root() == nullptr;
    });
  }
};

TEST_F(SocialNotificationPage, ShowsOneIconPerNetworkInTheOrderGivenAndTwoAtMost) {
  struct Case {
    const char* name;
    std::vector<std::string> types;
    std::vector<const char*> icons;
  };
  const std::vector<Case> cases = {
      {"none", {}, {}},
      {"e-mail only", {"http_basic"}, {}},
      {"twitter", {"twitter"}, {kTwitterIcon}},
      {"both", {"fbconnect", "http_basic", "twitter"}, {kFacebookIcon, kTwitterIcon}},
      {"a third is dropped", {"twitter", "fbconnect", "twitter"}, {kTwitterIcon, kFacebookIcon}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZDSocialNotificationController* page = open(namedPost(), c.types);
    ASSERT_NE(page, nullptr);
    const std::vector<ui::ImageView*> views = {page->networkIcon1(), page->networkIcon2()};
    for (size_t index = 0; index < views.size(); ++index) {
      ASSERT_NE(views[index], nullptr);
      const bool used = index < c.icons.size();
      EXPECT_EQ(views[index]->isHidden(), !used) << "icon " << index + 1;
      if (!used) continue;
      ns::Ref<ui::Image> expected = ZDImageLoader::loadImage(c.icons[index]);
      ASSERT_NE(expected, nullptr) << c.icons[index];
      EXPECT_EQ(views[index]->image(), expected) << "icon " << index + 1;
    }
    ZuraDuzav::destroyDashboard();
  }
}

TEST_F(SocialNotificationPage, APostWithAnImageUrlShowsItWithoutALookUpAndUnframed) {
  ns::Ref<ZDSocialNotification> post = namedPost();
  post->setImageUrl("http://127.0.0.1:9/achievement.png");
  ZDSocialNotificationController* page = open(post);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->notificationText()->text(), "I curled one in!");
  EXPECT_EQ(page->notificationImage()->imageUrl(),
            std::optional<std::string>("http://127.0.0.1:9/achievement.png"));
  EXPECT_TRUE(page->notificationImage()->unframed());
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("GET", kImageLookupPath).empty());
}

TEST_F(SocialNotificationPage, WithoutAnImageUrlThePictureIsLookedUpByNameAndKeptInThePost) {
  ns::Ref<ZDSocialNotification> post = namedPost();
  ZDSocialNotificationController* page = open(post);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->notificationImage()->unframed());
  ASSERT_TRUE(waitFor([&] { return post->imageUrl().has_value(); }));
  const auto lookUps = requestsTo("GET", kImageLookupPath);
  ASSERT_EQ(lookUps.size(), 1u);
  EXPECT_EQ(lookUps[0].parameter("image_name"), std::optional<std::string>("curler"));
  EXPECT_EQ(post->imageUrl(), std::optional<std::string>("http://127.0.0.1/images/curler.png"));
  EXPECT_EQ(page->notificationImage()->imageUrl(), post->imageUrl());
}

TEST_F(SocialNotificationPage, AFailedLookUpKeepsTheTextAndYesStillPostsWithoutAUrl) {
  server_.scriptReply([] {
    standin::ScriptedReply reply;
    reply.path = kImageLookupPath;
    reply.status = 500;
    return reply;
  }());
  ns::Ref<ZDSocialNotification> post = namedPost();
  ZDSocialNotificationController* page = open(post);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", kImageLookupPath).empty(); }));
  pumpFor(0.2);
  EXPECT_EQ(requestsTo("GET", kImageLookupPath)[0].replyStatus, 500);
  EXPECT_EQ(page->notificationText()->text(), "I curled one in!");
  EXPECT_FALSE(post->imageUrl().has_value());
  EXPECT_FALSE(page->notificationImage()->imageUrl().has_value());
  page->yesButtonClicked();
  ASSERT_TRUE(waitFor([&] { return !requestsTo("POST", kNotificationsPath).empty(); }));
  const standin::RecordedRequest sent = requestsTo("POST", kNotificationsPath)[0];
  EXPECT_EQ(sent.parameter("msg"), std::optional<std::string>("I curled one in!"));
  EXPECT_EQ(sent.parameter("image_name"), std::optional<std::string>("curler"));
}

TEST_F(SocialNotificationPage, BothAnswersCloseAndOnlyARememberedAnswerIsStored) {
  struct Case {
    bool yes;
    bool remember;
  };
  for (const Case& c : std::vector<Case>{{true, true}, {true, false}, {false, true}, {false, false}}) {
    SCOPED_TRACE(std::string(c.yes ? "yes" : "no") + (c.remember ? ", remembered" : ", not remembered"));
    server_.clearRequests();
    // The opposite answer stored before, so that a write shows.
    ZuraDuzav::setUserHasRememberedChoiceForNotifications(false);
    ZuraDuzav::setUserAllowsNotifications(!c.yes);
    ZDSocialNotificationController* page = open(namedPost());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->rememberSwitch(), nullptr);
    EXPECT_FALSE(page->rememberSwitch()->isOn()) << "the page asks again unless told otherwise";
    page->rememberSwitch()->setOn(c.remember);
    c.yes ? page->yesButtonClicked() : page->noButtonClicked();
    ASSERT_TRUE(closed());
    EXPECT_EQ(ZuraDuzav::userHasRememberedChoiceForNotifications(), c.remember);
    EXPECT_EQ(ZuraDuzav::userAllowsNotifications(), c.remember ? c.yes : !c.yes);
    pumpFor(0.3);
    EXPECT_EQ(requestsTo("POST", kNotificationsPath).size(), c.yes ? 1u : 0u);
  }
}

TEST_F(SocialNotificationPage, IsSeeThroughOverTheGame) {
  // A backdrop in the game's place: a pitch green the overlay must let through.
  auto backdrop = ns::make<ui::View>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
  backdrop->setBackgroundColour(ui::Colour{0.1, 0.6, 0.2, 1});
  window_->insertSubview(backdrop, 0);
  ns::Ref<ZDSocialNotification> post = namedPost();
  post->setImageUrl("http://127.0.0.1:9/achievement.png");
  ZDSocialNotificationController* page = open(post, {"twitter", "fbconnect"});
  ASSERT_NE(page, nullptr);
  pumpFor(0.3);
  advance(0.5);
  window_->layoutIfNeeded();
  const auto compositor = composeForLook(*window_, "social_notification");
  // Above the panel the game shows through the dashboard's own shade (60% black), and no darker:
  // an opaque overlay's dimming would leave a sixth of that.
  const std::vector<std::uint8_t>& pixels = compositor->pixels();
  const size_t corner = (static_cast<size_t>(40) * compositor->width() + 10) * 4;
  EXPECT_GT(pixels[corner + 1], 0.3 * 0.6 * 255) << "green under the overlay";
}

}  // namespace
