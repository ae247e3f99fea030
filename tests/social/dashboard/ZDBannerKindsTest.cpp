// The achievement, challenge and server banners: what each shows, and when it slides in with respect
// to its picture downloads from the loopback stand-in (cached, downloaded, failed, none); the server's
// texts of a megabyte reach them as far as they show them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/text/ShownText.h"
#include "social/dashboard/banners/ZDAchievementNotificationView.h"
#include "social/dashboard/banners/ZDChallengeNotificationView.h"
#include "social/dashboard/banners/ZDServerNotificationView.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/dashboard/ZDBannerFixture.h"
#include "tests/support/SeparatedText.h"

namespace {

using banner_test::BannerFixture;

class BannerKinds : public BannerFixture {
 protected:
  // The id and the icon URL decide how the banner gets its picture: the cache is looked up under
  // the id, and without a URL there is nothing to wait for. The 25 points are the value shown for
  // a full unlock.
  static ns::Ref<ZDAchievement> achievement(const std::string& id, const std::string& iconUrl = "") {
    auto made = ns::make<ZDAchievement>();
    made->setResourceId(id);
    made->setTitle("Top Corner");
    made->setGamerscore(25);
    made->setIconUrl(iconUrl);
    return made;
  }
  // A challenge from the named player, as a push brings it.
  static ns::Ref<ZDChallengeToUser> challengeFrom(const std::string& name) {
    auto challenger = ns::make<ZDUser>();
    challenger->setName(name);
    auto challenge = ns::make<ZDChallenge>();
    challenge->setChallenger(challenger);
    // The definition starts without an icon URL, so a banner for this challenge has no download to
    // wait for until a test sets one.
    challenge->setChallengeDefinition(ns::make<ZDChallengeDefinition>());
    auto received = ns::make<ZDChallengeToUser>();
    received->setChallenge(challenge);
    return received;
  }
  // Runs the loop until a banner is in the window.
  bool waitForBanner() {
    // A banner counts as shown once it is a subview of the window, which is what banners() looks
    // through. The result must be asserted, because the pump can end without one.
    return test_support::pumpMainRunLoopUntil([this] { return !banners().empty(); });
  }
};

TEST_F(BannerKinds, AchievementValueAndStatusIconByPercent) {
  struct Case {
    double percent;
    std::optional<std::string> value;  // none: hidden
    int statusSide;                    // 0: no status image
  };
  // At 100 percent the points are shown with the points icon. Below that the percentage is cut,
  // not rounded, so 99.9 reads "99%" and cannot pass for an unlock. A negative percentage hides
  // the value and leaves the status without an image.
  const Case cases[] = {{100.0, "25", side(ZDAchievementNotificationView::kPointsIcon)},
                        {99.9, "99%", side(ZDAchievementNotificationView::kPercentLockIcon)},
                        {0.0, "0%", side(ZDAchievementNotificationView::kPercentLockIcon)},
                        {-1.0, std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    centre()->showAchievementNotice(achievement("7"), c.percent);
    nextTurn();
    // Null unless the window holds exactly one banner and it is of this type, so the check also
    // catches a leftover banner from the previous case.
    auto* banner = onlyBanner<ZDAchievementNotificationView>();
    ASSERT_NE(banner, nullptr) << "no icon URL: shown at once";
    EXPECT_EQ(banner->notice()->text(), "'Top Corner'");
    EXPECT_EQ(banner->achievementValueText()->isHidden(), !c.value);
    if (c.value) {
      EXPECT_EQ(banner->achievementValueText()->text(), *c.value);
    }
    // The packaged images differ in their side lengths, so the width identifies the picture; 0
    // stands for no image.
    EXPECT_EQ(sideOf(banner->statusIndicator()->defaultImage()), c.statusSide);
    EXPECT_EQ(sideOf(banner->notificationImage()->defaultImage()),
              side(ZDAchievementNotificationView::kDefaultIcon));
    // Ten seconds on the manual clock take the banner through its whole stay and out of the
    // window, which the next case needs to be empty.
    advance(10.0);
  }
}

TEST_F(BannerKinds, AchievementWaitsForItsIconUnlessItIsCached) {
  // Cached under its id: shown at once with that icon, nothing downloaded.
  ZDImageCache::sharedInstance()->store(
      ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(5, 5))), "AchievementIcon_7.jpg");
  // The achievement has an icon URL as well, but the cached picture stored for id 7 takes
  // precedence and the banner does not wait.
  centre()->showAchievementNotice(achievement("7", "icons/seven.png"), 100.0);
  nextTurn();
  auto* cached = onlyBanner<ZDAchievementNotificationView>();
  ASSERT_NE(cached, nullptr);
  // No packaged image has a side of 5, so this must be the cached picture and not the default
  // icon.
  EXPECT_EQ(sideOf(cached->notificationImage()->defaultImage()), 5);
  advance(10.0);

  struct Case {
    const char* name;
    int status;
  };
  // A failed download must release the banner just as a finished one does, otherwise a missing
  // icon would suppress the notice.
  for (const Case& c : {Case{"downloaded", 200}, Case{"failed", 404}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own id and path, so a picture cached by the first cannot satisfy the
    // second.
    const std::string path = std::string("icons/") + c.name + ".png";
    scriptImage("/" + path, test_support::pngFile(6, 6), c.status);
    centre()->showAchievementNotice(achievement(c.name, path), 100.0);
    nextTurn();
    // After this turn the banner is configured but not in the window; it joins once the reply from
    // the loopback server has been handled.
    EXPECT_TRUE(banners().empty()) << "waits for the download";
    ASSERT_TRUE(waitForBanner());
    auto* banner = onlyBanner<ZDAchievementNotificationView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isPresenting());
    EXPECT_EQ(banner->notificationDuration(), ZDNotificationView::kLongStaySeconds);
    advance(10.0);
    EXPECT_TRUE(banners().empty());
  }
}

TEST_F(BannerKinds, ChallengeShowsTheChallengerOrOnlyItsIcon) {
  ns::Ref<ZDChallengeToUser> received = challengeFrom("Bob");
  // The challenger is not the local player, hence the other default profile picture expected
  // below.
  centre()->showChallengeNotice(received);
  nextTurn();
  auto* banner = onlyBanner<ZDChallengeNotificationView>();
  ASSERT_NE(banner, nullptr) << "no icon URL: shown at once";
  EXPECT_EQ(banner->notice()->text(), "New Challenge!");
  EXPECT_EQ(banner->challengerText()->text(), "Bob has challenged you!");
  EXPECT_FALSE(banner->challengerText()->isHidden());
  EXPECT_FALSE(banner->challengerProfileImage()->isHidden());
  EXPECT_TRUE(banner->challengerProfileImage()->useSharpCorners());
  EXPECT_EQ(sideOf(banner->challengerProfileImage()->defaultImage()), side("ZDProfileIconDefault.png"))
      << "another player's default picture";
  EXPECT_EQ(sideOf(banner->challengeIcon()->defaultImage()), side(ZDChallengeNotificationView::kDefaultIcon));
  advance(10.0);

  // With the definition's icon to download: shown when it has loaded.
  received->challenge()->challengeDefinition()->setIconUrl("icons/duel.png");
  // The definition is shared with the challenge already shown, so setting its URL is enough for
  // the second notice. The URL is relative, and the scripted path is the same one with a leading
  // slash.
  scriptImage("/icons/duel.png", test_support::pngFile(4, 4));
  centre()->showChallengeNotice(received);
  nextTurn();
  EXPECT_TRUE(banners().empty());
  ASSERT_TRUE(waitForBanner());
  advance(10.0);

  // A null challenge still brings up a banner, with the status, the picture and the challenger's
  // text hidden rather than left blank.
  centre()->showChallengeNotice(nullptr);
  nextTurn();
  auto* bare = onlyBanner<ZDChallengeNotificationView>();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->statusIndicator()->isHidden());
  EXPECT_TRUE(bare->challengerProfileImage()->isHidden());
  EXPECT_TRUE(bare->challengerText()->isHidden());
}

// Adds server notices to the helpers above; the achievement and challenge builders stay available
// and the megabyte test uses all three.
class ServerBanners : public BannerKinds {
 protected:
  static ns::Ref<ZDServerNotification> notice(const std::string& text, const std::string& detail = "",
                                              const std::string& score = "") {
    auto made = ns::make<ZDServerNotification>();
    made->setText(text);
    made->setDetail(detail);
    made->setScore(score);
    return made;
  }
};

TEST_F(ServerBanners, TextLinesAndTheNumber) {
  struct Case {
    const char* name;
    std::string text, detail, score;
    bool oneLine, twoLines, number;
  };
  // The text and detail choose the layout: text alone gives one line, text with detail gives two,
  // and a detail without text shows neither. The number and its small icon depend on the score
  // alone.
  const Case cases[] = {{"one line and a number", "3 new challenges", "", "12", true, false, true},
                        {"two lines, empty score", "Welcome", "to the club", "", false, true, false},
                        {"no text", "", "ignored", "", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    centre()->showServerNotification(notice(c.text, c.detail, c.score));
    nextTurn();
    auto* banner = onlyBanner<ZDServerNotificationView>();
    ASSERT_NE(banner, nullptr);
    // The single line and the two-line pair are separate labels, and at most one layout is
    // visible; with no text, all three labels are hidden.
    EXPECT_EQ(banner->notice()->isHidden(), !c.oneLine);
    if (c.oneLine) {
      EXPECT_EQ(banner->notice()->text(), c.text);
    }
    EXPECT_EQ(banner->twoLineTopLabel()->isHidden(), !c.twoLines);
    EXPECT_EQ(banner->twoLineBottomLabel()->isHidden(), !c.twoLines);
    if (c.twoLines) {
      EXPECT_EQ(banner->twoLineTopLabel()->text(), c.text);
      EXPECT_EQ(banner->twoLineBottomLabel()->text(), c.detail);
    }
    EXPECT_EQ(banner->numberLabel()->isHidden(), !c.number);
    EXPECT_EQ(banner->smallRivezIconForNumber()->isHidden(), !c.number);
    if (c.number) {
      EXPECT_EQ(banner->numberLabel()->text(), c.score);
    }
    // No picture named: the status and icon views are hidden.
    EXPECT_TRUE(banner->statusIndicator()->isHidden());
    EXPECT_TRUE(banner->icon()->isHidden());
    advance(10.0);
  }
}

TEST_F(ServerBanners, PictureNamesWithoutUrlsShowAtOnceStretchedOverTheBackupImages) {
  auto named = notice("Hi");
  // Default images are named files from the bundle, not downloads, so they add nothing to the
  // count and the banner appears on the next turn. Their sides, 90 and 18, tell them from the
  // backup images.
  named->setBackgroundDefaultImage("ServerBackground.png");
  named->setIconDefaultImage("ServerIcon.png");
  centre()->showServerNotification(named);
  nextTurn();
  auto* banner = onlyBanner<ZDServerNotificationView>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->downloadsNeeded(), 0);
  EXPECT_EQ(sideOf(banner->backgroundImage()->defaultImage()), side("ServerBackground.png"));
  EXPECT_EQ(sideOf(banner->icon()->defaultImage()), side("ServerIcon.png"));
  EXPECT_EQ(banner->icon()->contentMode(), ui::ContentMode::ScaleToFill);
  EXPECT_FALSE(banner->icon()->isHidden());
  EXPECT_TRUE(banner->statusIndicator()->isHidden());
}

TEST_F(ServerBanners, ItWaitsForEveryDownloadThenStaysFourSeconds) {
  auto pictured = notice("New picture");
  pictured->setBackgroundImage("server/back.png");
  pictured->setIconImage("server/icon.png");
  // The third picture answers 404. It still has to count as done, or the banner would wait at 2 of
  // 3 and never slide in.
  pictured->setStatusImage("server/missing.png");
  scriptImage("/server/back.png", test_support::pngFile(40, 10));
  scriptImage("/server/icon.png", test_support::pngFile(9, 9));
  scriptImage("/server/missing.png", "", 404);
  centre()->showServerNotification(pictured);
  nextTurn();
  EXPECT_TRUE(banners().empty());
  ASSERT_TRUE(waitForBanner());
  auto* banner = onlyBanner<ZDServerNotificationView>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->downloadsNeeded(), 3);
  EXPECT_EQ(banner->downloadsDone(), 3);
  // One request per picture, the failed one included: it is not asked for again.
  EXPECT_EQ(server_.requests().size(), 3u);
  // Stops 0.01 seconds before the stay ends, when the slide in is over and no position animation
  // is attached. The next 0.02 seconds cross the end by 0.01 and start the slide out.
  advance(ZDNotificationView::kSlideInSeconds + ZDNotificationView::kLongStaySeconds - 0.01);
  EXPECT_FALSE(banner->animationForKey("position.y"));
  advance(0.02);
  EXPECT_TRUE(banner->animationForKey("position.y")) << "sliding out";
}

TEST_F(ServerBanners, PicturesFromTheCacheDuringConfigurationShowItExactlyOnce) {
  auto cachedPicture = ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(3, 3)));
  // The cache key is the same string as the picture's path in the notice, so both lookups succeed
  // and the server receives no request.
  ZDImageCache::sharedInstance()->store(cachedPicture, "server/cached-back.png");
  ZDImageCache::sharedInstance()->store(cachedPicture, "server/cached-icon.png");
  auto cached = notice("Cached");
  cached->setBackgroundImage("server/cached-back.png");
  cached->setIconImage("server/cached-icon.png");
  centre()->showServerNotification(cached);
  nextTurn();
  auto* banner = onlyBanner<ZDServerNotificationView>();
  ASSERT_NE(banner, nullptr) << "shown once configuration ends";
  // Both pictures are counted although they arrive during configuration. The count can thus be
  // complete before the banner is fully set up, and showing it must wait for the end of
  // configuration.
  EXPECT_EQ(banner->downloadsNeeded(), 2);
  EXPECT_EQ(banner->downloadsDone(), 2);
  EXPECT_TRUE(server_.requests().empty());
  advance(ZDNotificationView::kSlideInSeconds + ZDNotificationView::kLongStaySeconds + 0.01);
  ASSERT_TRUE(banner->animationForKey("position.y"));
  // Both slides use the same animation key, so the duration is what identifies this one as the
  // slide out.
  EXPECT_EQ(banner->animationForKey("position.y")->duration, ZDNotificationView::kSlideOutSeconds)
      << "one slide in, then the slide out";
}

TEST_F(ServerBanners, ABannerThatLeftItsWindowIsFreed) {
  auto pictured = notice("Goes away");
  pictured->setIconImage("server/icon-free.png");
  scriptImage("/server/icon-free.png", test_support::pngFile(9, 9));
  centre()->showServerNotification(pictured);
  nextTurn();
  ASSERT_TRUE(waitForBanner());
  // A weak reference lets the test watch the banner without keeping it alive itself.
  ns::Weak<ZDServerNotificationView> banner(onlyBanner<ZDServerNotificationView>());
  advance(10.0);
  // Work still queued on the run loop may hold a reference to the banner, so the loop is drained
  // before checking that it is gone.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(banners().empty());
  EXPECT_FALSE(banner.lock()) << "its icon's download callback held it";
}

// A server's texts of a megabyte, line breaks and tabs among their letters, reach the banners' labels
// and the game's delegate as far as a banner shows them (the text's bound), not whole: a notice in a
// push reaches the main thread whole, and each copy and format of it cost milliseconds there.
TEST_F(ServerBanners, TextsOfAMegabyteReachTheBannersAsFarAsTheyShowThem) {
  const std::string text = test_support::separatedLetters(test_support::lineBreaksAndTabs().back(), 1000000);
  const std::string shown(ui::textBound(text));
  // If the bound did not shorten this text, the comparisons below would also hold for uncut texts
  // and prove nothing.
  ASSERT_LT(shown.size(), text.size());
  // Compared without printing a megabyte when they differ.
  const auto is = [](const std::string& held, const std::string& expected) {
    if (held == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << held.size() << " bytes held where " << expected.size() << " were shown";
  };

  // A filled detail selects the two-line layout, so the long text reaches the top line, the bottom
  // line and the number in one notice.
  centre()->showServerNotification(notice(text, text, text));
  nextTurn();
  auto* server = onlyBanner<ZDServerNotificationView>();
  ASSERT_NE(server, nullptr);
  EXPECT_TRUE(is(server->twoLineTopLabel()->text(), shown));
  EXPECT_TRUE(is(server->twoLineBottomLabel()->text(), shown));
  EXPECT_TRUE(is(server->numberLabel()->text(), shown));
  // The delegate must receive the shortened text too, not just the labels. The numbers in brackets
  // are the notice's category and type.
  EXPECT_TRUE(is(delegate_.heard.back(), "willShow " + shown + " (8, 0)"));
  advance(10.0);

  auto unlocked = achievement("7");
  unlocked->setTitle(text);
  centre()->showAchievementNotice(unlocked, 100.0);
  nextTurn();
  auto* achieved = onlyBanner<ZDAchievementNotificationView>();
  ASSERT_NE(achieved, nullptr);
  // The quotes go around the already shortened title, so both survive and the label is two
  // characters longer than the bound text.
  EXPECT_TRUE(is(achieved->notice()->text(), "'" + shown + "'"));
  advance(10.0);

  centre()->showChallengeNotice(challengeFrom(text));
  nextTurn();
  auto* challenged = onlyBanner<ZDChallengeNotificationView>();
  ASSERT_NE(challenged, nullptr);
  // The name is shortened before the sentence is formed. Cutting the finished sentence instead
  // would lose its ending.
  EXPECT_TRUE(is(challenged->challengerText()->text(), shown + " has challenged you!"));
}

TEST_F(ServerBanners, ANullNoticeIsToldButShowsNothing) {
  centre()->showServerNotification(nullptr);
  nextTurn();
  EXPECT_TRUE(banners().empty());
  // The delegate is told exactly once, with an empty text: the two spaces in a row are those on
  // either side of it.
  EXPECT_EQ(delegate_.heard, std::vector<std::string>{"willShow  (8, 0)"});
}

}  // namespace
