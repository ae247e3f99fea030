// The notice centre and the text and request banners on the manual clock: configuration on the next
// turn, the slide in, the stay, the slide out and the removal; a second notice over the first; which
// notices are allowed and who hears of it; the request banner against the loopback stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ns/net/URL.h"
#include "platform/ui/views/BasicAnimation.h"
#include "social/dashboard/banners/ZDServerNotification.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "tests/social/dashboard/ZDBannerFixture.h"

namespace {

using banner_test::AnsweringDelegate;
using banner_test::BannerFixture;

// The request's own callbacks, noting whether a banner was in the window when each ran.
class RequestRecorder final : public ns::Object, public ZDCallbackable {
 public:
  // Callbacks in the order they ran; the tests also pump the loop until this is no longer empty.
  std::vector<std::string> calls;
  // Left empty, it adds nothing to the note. loader() sets it, since the recorder itself cannot
  // see the window.
  std::function<bool()> bannerShown;
  bool canReceiveCallbacksNow() override { return true; }
  void succeeded(const ns::Value&, const ns::Value&) { note("success"); }
  void failed(const ns::Value&, const ns::Value&) { note("failure"); }

 private:
  // The window is looked at while the callback runs. Asking after the pump has returned could not
  // tell which came first, the banner or the callback.
  void note(const std::string& call) {
    calls.push_back(call + (bannerShown && bannerShown() ? " over a banner" : ""));
  }
};

class NoticeBanners : public BannerFixture {
 protected:
  // Makes a request that carries consumer credentials and reports its end to recorder_. The notice
  // centre is handed this loader, and the tests check that these two callbacks still run when it
  // has been.
  ns::Ref<OAuthAPIRequestLoader> loader(const std::string& url) {
    auto made = OAuthAPIRequestLoader::loaderWithURL(ns::URL::URLWithString(url));
    made->setCredentials(
        OAuthCredentialConcreteStore::storeWithCredentials({{kOAuthCredentialConsumerKey, "key"},
                                                            {kOAuthCredentialConsumerSecret, "secret"},
                                                            {kOAuthSignatureMethod, "HMAC-SHA1"}}));
    // Reads the fixture's window at the time of the call, so the recorder must not be used after
    // the fixture is gone.
    recorder_->bannerShown = [this] { return !banners().empty(); };
    made->setOnSuccess(ZDDelegate(recorder_.get(), &RequestRecorder::succeeded));
    made->setOnFailure(ZDDelegate(recorder_.get(), &RequestRecorder::failed));
    return made;
  }
  // Scripts an empty but well-formed XML answer, enough for a request to count as a success. The
  // signature is not demanded, as these tests are about banners.
  void scriptText(const std::string& path) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.body = "<resources/>";
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }

  // The delegates are built from a plain pointer, so this reference keeps the recorder alive while
  // a request is under way.
  ns::Ref<RequestRecorder> recorder_ = ns::make<RequestRecorder>();
};

// Each kind of banner from its show call to its removal.
struct BannerKind {
  const char* name;
  std::function<void()> show;
  // Seconds between the end of the slide in and the start of the slide out.
  double stay;
};

TEST_F(NoticeBanners, EachBannerIsConfiguredNextTurnSlidesInStaysAndSlidesOut) {
  // Only the plain text notice has the short stay; the other three kinds have the long one. The
  // achievement and the challenge are passed as null, which still gives a banner.
  const BannerKind kinds[] = {
      {"text",
       [] {
         centre()->showBackgroundNotice(ZDNotificationData::foreGroundDataWithText("Saved"), std::nullopt);
       },
       ZDNotificationView::kShortStaySeconds},
      {"achievement", [] { centre()->showAchievementNotice(nullptr, 100.0); },
       ZDNotificationView::kLongStaySeconds},
      {"challenge", [] { centre()->showChallengeNotice(nullptr); }, ZDNotificationView::kLongStaySeconds},
      {"server",
       [] {
         auto notice = ns::make<ZDServerNotification>();
         notice->setText("Hello");
         centre()->showServerNotification(notice);
       },
       ZDNotificationView::kLongStaySeconds},
  };
  for (const BannerKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kind.show();
    EXPECT_TRUE(banners().empty()) << "configured only on the next turn";
    nextTurn();
    ZDNotificationView* banner = onlyBanner<ZDNotificationView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isPresenting());
    // Position 1 on a phone: centred at the bottom, sliding up from just below the window.
    EXPECT_EQ(banner->frame().origin.y, 480 - banner->bounds().size.height);
    // center() is already the final place, while presentationCenter() is where the banner is drawn
    // at this moment. At the start of the slide the two differ by one banner height.
    const ui::Point onScreen = banner->center();
    const ui::Point offScreen{onScreen.x, onScreen.y + banner->bounds().size.height};
    EXPECT_EQ(banner->presentationCenter(), offScreen);
    ns::Ref<ui::BasicAnimation> slideIn = banner->animationForKey("position.y");
    ASSERT_TRUE(slideIn);
    EXPECT_EQ(slideIn->duration, ZDNotificationView::kSlideInSeconds);
    EXPECT_EQ(slideIn->curve, ui::AnimationCurve::EaseOut);
    EXPECT_FALSE(banner->animationForKey("position.x")) << "only the axis that changes animates";

    advance(ZDNotificationView::kSlideInSeconds);
    EXPECT_FALSE(banner->isPresenting());
    EXPECT_EQ(banner->presentationCenter(), onScreen);
    EXPECT_EQ(banner->notificationDuration(), kind.stay);
    // Stops 0.01 s before the stay ends. The step of 0.02 s that follows then goes 0.01 s past it,
    // so the start of the slide out is pinned between the two.
    advance(kind.stay - 0.01);
    EXPECT_FALSE(banner->animationForKey("position.y")) << "still holding";
    advance(0.02);
    ns::Ref<ui::BasicAnimation> slideOut = banner->animationForKey("position.y");
    ASSERT_TRUE(slideOut) << "sliding out after the stay";
    EXPECT_EQ(slideOut->duration, ZDNotificationView::kSlideOutSeconds);
    // The slide out must keep its last position when it ends. Otherwise the banner would be drawn
    // at its resting place again until it is taken out of the window.
    EXPECT_EQ(slideOut->fillMode, ui::FillMode::Forwards);
    EXPECT_FALSE(slideOut->removedOnCompletion);
    // The slide out is already 0.01 s old, so this stops 0.01 s short of its end, with the banner
    // still in the window. The next step reaches the end exactly.
    advance(ZDNotificationView::kSlideOutSeconds - 0.02);
    ASSERT_EQ(banners().size(), 1u);
    advance(0.01);
    EXPECT_TRUE(banners().empty()) << "removed from its window";
  }
}

TEST_F(NoticeBanners, ASecondNoticeSlidesInOverTheFirstAtTheSameSpot) {
  centre()->showBackgroundNotice(ZDNotificationData::foreGroundDataWithText("One"), std::nullopt);
  nextTurn();
  // Makes the first banner one second older than the second, which the last check depends on.
  advance(1.0);
  centre()->showBackgroundNotice(ZDNotificationData::foreGroundDataWithText("Two"), std::nullopt);
  nextTurn();
  // The order is that of the window, from back to front, so the later notice must come last.
  const std::vector<ZDNotificationView*> shown = banners();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->notice()->text(), "One");
  EXPECT_EQ(shown[1]->notice()->text(), "Two") << "on top";
  // Notices do not stack or push each other aside: the second covers the first exactly.
  EXPECT_EQ(shown[0]->frame(), shown[1]->frame());
  // The second banner is now as old as the short stay and has yet to slide out. The first is a
  // second older, which leaves room for both its slides, so it is gone.
  advance(ZDNotificationView::kShortStaySeconds);
  EXPECT_EQ(banners().size(), 1u) << "the first left on its own time";
}

// Who decides and who hears, for each kind of notice.
TEST_F(NoticeBanners, AllowingNotices) {
  // This one is asked and gives the answer set in each case. The other records what it hears but
  // gives no answer of its own, which counts as a yes.
  AnsweringDelegate answering;
  banner_test::RecordingDelegate silent;
  struct Case {
    const char* name;
    bool disabled;
    bool hubOpen;
    ZDNotificationDelegate* delegate;
    // Only matters in the cases that use the answering delegate.
    bool answer;
    std::function<void()> show;
    bool shown;
    // Calls in order, each with the notice's text and two numbers. For a text notice these are the
    // numbers given to dataWithText, so "Hi", 4 and 1 give "Hi (4, 1)".
    std::vector<std::string> heard;
  };
  const auto text = [] {
    centre()->showBackgroundNotice(ZDNotificationData::dataWithText("Hi", 4, 1), std::nullopt);
  };
  // Without an achievement the notice falls back on a general title, which is the text the
  // delegate hears.
  const auto achievement = [] { centre()->showAchievementNotice(nullptr, 10.0); };
  const auto challenge = [] { centre()->showChallengeNotice(nullptr); };
  // No text is set here, which is why the expected entries have two spaces before the bracket.
  const auto server = [] { centre()->showServerNotification(ns::make<ZDServerNotification>()); };
  // Being disabled comes before the question: the delegate is told of the refusal without being
  // asked. An open hub drops a text notice without a word to the delegate, while achievements,
  // challenges and server notices go the usual way.
  const Case cases[] = {
      {"disabled", true, false, &answering, true, text, false, {"disallowed Hi (4, 1)"}},
      {"disabled achievement",
       true,
       false,
       &answering,
       true,
       achievement,
       false,
       {"disallowed Achievement Unlocked! (6, 4)"}},
      {"no answer allows", false, false, &silent, true, text, true, {"willShow Hi (4, 1)"}},
      {"the delegate allows",
       false,
       false,
       &answering,
       true,
       text,
       true,
       {"asked Hi (4, 1)", "willShow Hi (4, 1)"}},
      {"the delegate refuses",
       false,
       false,
       &answering,
       false,
       text,
       false,
       {"asked Hi (4, 1)", "disallowed Hi (4, 1)"}},
      {"the delegate refuses a challenge",
       false,
       false,
       &answering,
       false,
       challenge,
       false,
       {"asked New Challenge! (3, 5)", "disallowed New Challenge! (3, 5)"}},
      {"no delegate", false, false, nullptr, true, text, true, {}},
      {"hub open: text", false, true, &answering, true, text, false, {}},
      {"hub open: achievement",
       false,
       true,
       &answering,
       true,
       achievement,
       true,
       {"asked Achievement Unlocked! (6, 4)", "willShow Achievement Unlocked! (6, 4)"}},
      {"hub open: challenge",
       false,
       true,
       &answering,
       true,
       challenge,
       true,
       {"asked New Challenge! (3, 5)", "willShow New Challenge! (3, 5)"}},
      {"hub open: server",
       false,
       true,
       &answering,
       true,
       server,
       true,
       {"asked  (8, 0)", "willShow  (8, 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answering.heard.clear();
    silent.heard.clear();
    // All four settings are written for each case, so the order of the cases does not matter.
    answering.answer = c.answer;
    environment_.disabled = c.disabled;
    environment_.hubOpen = c.hubOpen;
    environment_.delegate = c.delegate;
    c.show();
    nextTurn();
    EXPECT_EQ(!banners().empty(), c.shown);
    const std::vector<std::string> none;
    // The cast gives null when the case has no delegate, and the empty list is compared instead.
    const auto* recording = dynamic_cast<banner_test::RecordingDelegate*>(c.delegate);
    EXPECT_EQ(recording ? recording->heard : none, c.heard);
    // Lets the banner of this case run its whole course, or the next case would find it still in
    // the window.
    advance(10.0);
  }
}

TEST_F(NoticeBanners, ARefusedRequestNoticeStillStartsItsRequest) {
  AnsweringDelegate refusing;
  refusing.answer = false;
  environment_.delegate = &refusing;
  scriptText("/refused.xml");
  ns::Ref<OAuthAPIRequestLoader> request = loader(server_.baseUrl() + "/refused.xml");
  centre()->showBackgroundNoticeForLoader(*request, ZDNotificationData::dataWithText("Submitting", 4, 1));
  // The refusal is complete when the call returns; the loop has not run yet.
  EXPECT_EQ(refusing.heard,
            (std::vector<std::string>{"asked Submitting (4, 1)", "disallowed Submitting (4, 1)"}));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !recorder_->calls.empty(); }));
  // The plain word, without the addition the recorder makes when a banner is up, shows that the
  // request ended normally and no banner appeared.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << "no banner";
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(NoticeBanners, RequestBannerShowsWhenTheRequestEndsThenTheRequestsOwnCallbackRuns) {
  struct Case {
    const char* name;
    bool succeeds;
    std::optional<std::string> picture;
    std::string callback;
    int statusSide;  // 0: the status icon hidden
    double labelShift;
  };
  const Case cases[] = {
      {"success without a picture", true, std::nullopt, "success over a banner", 0, -32},
      {"failure", false, std::nullopt, "failure over a banner", side(ZDNotificationView::kStatusFailureImage),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wait below ends as soon as the list is not empty, so an entry from the case before would
    // end it at once.
    recorder_->calls.clear();
    // A loopback address where no server is expected to listen, so the connection fails without
    // leaving the machine.
    std::string url = "http://127.0.0.1:1/unreachable.xml";
    if (c.succeeds) {
      scriptText("/submit.xml");
      url = server_.baseUrl() + "/submit.xml";
    }
    ns::Ref<OAuthAPIRequestLoader> request = loader(url);
    centre()->showBackgroundNoticeForLoader(*request, ZDNotificationData::dataWithText("Submitting", 4, 1));
    // Whether the notice may show is settled when the request is handed over, not when it ends.
    EXPECT_EQ(delegate_.heard.back(), "willShow Submitting (4, 1)");
    // One turn is enough for a notice without a request, so an empty window after it shows that
    // this one waits.
    nextTurn();
    EXPECT_TRUE(banners().empty()) << "waits for the request";
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !recorder_->calls.empty(); }));
    // The added words prove that the banner was in the window before the request's own callback
    // ran.
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{c.callback});
    ZDNotificationView* banner = onlyBanner<ZDNotificationView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->notice()->text(), "Submitting");
    // A success without a picture hides the icon; a failure shows the failure picture, recognised
    // by its side length.
    EXPECT_EQ(banner->statusIndicator()->isHidden(), c.statusSide == 0);
    if (c.statusSide != 0) {
      EXPECT_EQ(sideOf(banner->statusIndicator()->defaultImage()), c.statusSide);
    }
    // The layout's label starts at 48, after a 32-point picture.
    EXPECT_EQ(banner->notice()->frame().origin.x, 48 + c.labelShift);
    // Lets the banner leave, as the next case expects an empty window and then a single banner.
    advance(3.0);
  }
}

TEST_F(NoticeBanners, ATextBannerWithAPictureKeepsItsLabelAndShowsTheStatus) {
  auto notice = ZDNotificationData::dataWithText("Score sent", 4, 4);
  notice->setImageName(std::string("NoticePicture.png"));
  centre()->showBackgroundNotice(notice, std::nullopt);
  nextTurn();
  ZDNotificationView* banner = onlyBanner<ZDNotificationView>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(sideOf(banner->notificationImage()->defaultImage()), side("NoticePicture.png"));
  // The picture is there, so the label stays at the layout's 48.
  EXPECT_EQ(banner->notice()->frame().origin.x, 48);
  EXPECT_TRUE(banner->statusIndicator()->isHidden());

  // The second argument names the status picture. The first notice passed none, and its icon
  // stayed hidden.
  centre()->showBackgroundNotice(ZDNotificationData::dataWithText("Failed", 4, 4),
                                 std::string(ZDNotificationView::kStatusFailureImage));
  nextTurn();
  ASSERT_EQ(banners().size(), 2u);
  // Index 1 is the newer banner; the first is still there, as the test does not advance the clock.
  EXPECT_FALSE(banners()[1]->statusIndicator()->isHidden());
  EXPECT_EQ(sideOf(banners()[1]->statusIndicator()->defaultImage()),
            side(ZDNotificationView::kStatusFailureImage));
}

TEST_F(NoticeBanners, TheDefaultNoticeIsShownOnceThenForgotten) {
  // Only stores the notice. The first showDefaultNotice uses it up, so the second call finds
  // nothing to show.
  centre()->setDefaultBackgroundNotice(ZDNotificationData::foreGroundDataWithText("Updated Setting"),
                                       std::nullopt);
  centre()->showDefaultNotice();
  centre()->showDefaultNotice();
  nextTurn();
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners()[0]->notice()->text(), "Updated Setting");
  // A single entry shows that the second call did not reach the delegate either. A foreground
  // notice carries the numbers 1 and 0.
  EXPECT_EQ(delegate_.heard, std::vector<std::string>{"willShow Updated Setting (1, 0)"});
}

TEST_F(NoticeBanners, WithoutAWindowNothingShowsAndARequestIsNotStarted) {
  // Unlike a refusal by the delegate, which still lets the request run, a missing window stops
  // everything: no banner, no word to the delegate and no request.
  environment_.window = nullptr;
  centre()->showBackgroundNotice(ZDNotificationData::foreGroundDataWithText("Hi"), std::nullopt);
  ns::Ref<OAuthAPIRequestLoader> request = loader(server_.baseUrl() + "/never.xml");
  centre()->showBackgroundNoticeForLoader(*request, ZDNotificationData::foreGroundDataWithText("Loading"));
  nextTurn();
  EXPECT_TRUE(banners().empty());
  EXPECT_TRUE(delegate_.heard.empty());
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
