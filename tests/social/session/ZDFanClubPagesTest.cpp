// The favourite-this-game, help and fan club pages over the stand-in: the favourite states from the
// player's review, the star and its failure, Submit with and without text, the review area in
// portrait and landscape; the help page; the fan club's rows by the game's flags, the visit report,
// the announcement badge, where each row leads; captures of the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/pages/discovery/ZDPlayedGameController.h"
#include "social/pages/forums/ZDAnnouncementBrowserController.h"
#include "social/pages/forums/ZDForumThreadListController.h"
#include "social/pages/gametab/ZDFanClubCell.h"
#include "social/pages/gametab/ZDFanClubController.h"
#include "social/pages/gametab/ZDFavoriteThisGameController.h"
#include "social/pages/gametab/ZDHelpController.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/invitations/ZDInviteService.h"
#include "tests/social/session/ZDForumPagesFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace forum_test {
namespace {

// The id is also written out in kReviewPath and in the path reviewGets() asks for, so the three
// must change together.
constexpr const char* kOtherGame = "77";
constexpr const char* kReviewPath = "/client_applications/77/users/review.xml";
constexpr const char* kNotFavoriteText =
    "Love the game? Press the star below to make it a Favorite. You'll help support the developer and share "
    "your Favorites with your friends.";
// Holds the name that inNamedGame() gives the game, so the comparison also proves that the page
// puts the name into its text.
constexpr const char* kFavoriteText =
    "You've added Penalty Kings to your Favorites. From now on when your friends view your list of games, "
    "this "
    "one will be marked with a star. Press the star again to remove it from your Favorites.";

using session_test::imageName;

// Both values go into the XML as they are, without escaping, so callers must pass text free of
// markup characters. A player without any record is resources("") instead.
std::string reviewRecord(const std::string& favorite, const std::string& review) {
  return resources("<client_application_user><favorite>" + favorite + "</favorite><review>" + review +
                   "</review></client_application_user>");
}

class FanClubPages : public ForumPages {
 protected:
  // The two services start after the base fixture and TearDown shuts them down in the opposite
  // order, once the base fixture has taken its own state down.
  void SetUp() override {
    ForumPages::SetUp();
    ZDClientApplicationService::initializeService();
    ZDInviteService::initializeService();
  }

  void TearDown() override {
    // The keyboard and the recorded animations outlive a single page, so both are settled before
    // the base fixture is torn down and cannot leak into the next test.
    ui_test::settleKeyboard();
    ui::Animations::shared().clear();
    ZuraDuzav::setDashboardOrientation(1);
    ForumPages::TearDown();
    ZDInviteService::shutdownService();
    ZDClientApplicationService::shutdownService();
  }

  // The tab's context becomes the game of that id, named "Penalty Kings".
  void inNamedGame(const std::string& id) {
    auto game = ns::make<ZDGameProfilePageInfo>();
    game->setResourceId(id);
    game->setName("Penalty Kings");
    game->setSuggestionsForumId("610");
    tab_->changeGameContext(game);
  }

  // The favourite page loaded by name and pushed in the other game, its review answered.
  ns::Ref<ZDFavoriteThisGameController> shownFavoritePage() {
    // The reply to the review request must be scripted before this is called, since pushing the
    // page is what sends it. A null result has already been recorded as a failure, and callers
    // stop on it with ASSERT_TRUE.
    inNamedGame(kOtherGame);
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FavoriteThisGame");
    ns::Ref<ZDFavoriteThisGameController> page(dynamic_cast<ZDFavoriteThisGameController*>(loaded.get()));
    EXPECT_TRUE(page) << "\"FavoriteThisGame\" loads the favourite page";
    if (!page) return nullptr;
    // Counting the earlier requests lets one test open the page repeatedly: on the third opening
    // two are already recorded, so the wait ends only at the third.
    const size_t asked = reviewGets().size();
    push(page);
    // The recorded request alone is not enough, since it is seen before its answer is handled; the
    // loading screen going away marks that.
    EXPECT_TRUE(waitFor([&] { return reviewGets().size() > asked && idle(); }));
    settle();
    return page;
  }

  // Lets replies arrive and the review area's animations end.
  void settle() {
    // The order matters: a reply handled while pumping may start an animation, which the advance
    // then carries to its end.
    pumpFor(0.3);
    advance(0.5);
  }

  static std::string starImage(ZDFavoriteThisGameController& page) {
    return imageName(page.favoriteButton()->imageForState(ui::ControlState::Normal));
  }

  static std::string submitTitle(ZDFavoriteThisGameController& page) {
    // An empty result means that there is no button, while "?" means a button without a title, so
    // the two cannot be confused in shownState().
    ui::BarButtonItem* button = page.navigationItem().rightBarButtonItem();
    return button != nullptr ? button->title().value_or("?") : "";
  }

  // The page's shown state in one line: favourite flag, star, area alpha and touches, bar button.
  static std::string shownState(ZDFavoriteThisGameController& page) {
    // Only an alpha of exactly 1 counts as "area", so a fade still under way reads as "no-area";
    // call settle() first. A favourite at rest reads "favourite ZDButtonStarFilled.png area
    // touchable [Submit]".
    return std::string(page.isFavorite() ? "favourite " : "not-favourite ") + starImage(page) +
           (page.reviewArea()->alpha() == 1 ? " area" : " no-area") +
           (page.reviewArea()->isUserInteractionEnabled() ? " touchable" : " untouchable") + " [" +
           submitTitle(page) + "]";
  }

  // The dashboard closed and opened again in the orientation (it turns only while closed).
  void inOrientation(int orientation) {
    ZuraDuzav::dismissDashboard();
    advance(1);
    ZuraDuzav::setDashboardOrientation(orientation);
    ZuraDuzav::launchDashboard();
    advance(1);
    // The navigation controller is fetched again after the relaunch, because the pointer taken
    // earlier belongs to the dashboard that was dismissed. The ASSERT below leaves only this
    // helper, not the calling test.
    tab_ = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
    ASSERT_NE(tab_, nullptr);
  }

  // The seconds of the last animation block of the name; none when there was none.
  static std::optional<double> animationSeconds(const std::string& name) {
    const auto& blocks = ui::Animations::shared().blocks();
    // Searches from the newest block backwards, so an earlier animation of the same name does not
    // hide the latest. Callers that care about one action clear the list before it.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
      if (block->name == name) return block->duration;
    }
    return std::nullopt;
  }

  // Counts run from the start of the test or the last clearRequests(), so a loop that expects
  // exactly one post must clear between its passes.
  std::vector<standin::RecordedRequest> reviewPosts() const { return requestsTo("POST", kReviewPath); }
  std::vector<standin::RecordedRequest> reviewGets() const {
    return requestsTo("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml");
  }
  // The answer of the last request has arrived: the loading screen is gone.
  bool idle() const { return tab_->loadingController() == nullptr; }

  // Replaces the local game's whole record, so anything set on it before is dropped. Call it
  // before opening the fan club, as the rows are read from the page once it is shown.
  void setFlags(bool iPurchase, bool userContent, bool featured) {
    auto local = ns::make<ZDGameProfilePageInfo>();
    local->setResourceId(std::string(kLocalGame));
    local->setHasiPurchase(iPurchase ? "1" : "0");
    local->setHasFeaturedApplication(featured ? "1" : "0");
    ZuraDuzav::setLocalGameProfileInfo(local);
    // User content has no flag on the game record; it is driven by the logged-in player's chat
    // setting.
    ZuraDuzav::setLoggedInUserHasChatEnabled(userContent);
    // The login names the suggestions forum, so user content offers "Suggest a Feature".
    ZuraDuzav::setSuggestionsForumId("610");
  }

  // Returns as soon as the page is pushed, without waiting for its visit report; a test that needs
  // the report waits for it itself. A page that fails to load is recorded as a failure and
  // returned as null.
  ns::Ref<ZDFanClubController> shownFanClub() {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FanClub");
    ns::Ref<ZDFanClubController> page(dynamic_cast<ZDFanClubController*>(loaded.get()));
    EXPECT_TRUE(page) << "\"FanClub\" loads the fan club";
    if (page) push(page);
    return page;
  }

  static ZDFanClubCell* row(ZDFanClubController& page, int index) {
    // Null both when the table gives no cell for the index and when the cell is of another type,
    // since the cast of a null pointer is null too.
    return dynamic_cast<ZDFanClubCell*>(page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }

  static std::vector<std::string> rowTitles(ZDFanClubController& page) {
    std::vector<std::string> titles;
    for (int index = 0; index < page.tableView().numberOfRowsInSection(0); ++index) {
      ZDFanClubCell* cell = row(page, index);
      // Title and icon name are joined by a space, so one comparison checks both. A missing cell
      // becomes "?" and keeps its place, so the rows after it still line up with the expected
      // list.
      titles.push_back(
          cell != nullptr ? cell->titleLabel()->text() + " " + imageName(cell->iconView()->image()) : "?");
    }
    return titles;
  }

  // Taps the row titled so.
  void tap(ZDFanClubController& page, const std::string& title) {
    for (int index = 0; index < page.tableView().numberOfRowsInSection(0); ++index) {
      ZDFanClubCell* cell = row(page, index);
      if (cell != nullptr && cell->titleLabel()->text() == title) {
        // Calls the table's selection handler directly instead of sending a touch, then gives the
        // pushed page half a second to finish its transition.
        page.tableViewDidSelectRowAtIndexPath(page.tableView(), ui::IndexPath{0, index});
        advance(0.5);
        return;
      }
    }
    // Records a failure without ending the test, so the caller's next check on the top page fails
    // as well when the title is wrong.
    ADD_FAILURE() << "no row " << title;
  }
};

// ---- Favourite ----

TEST_F(FanClubPages, TheReviewRecordChoosesTheFavouriteState) {
  struct Case {
    const char* name;
    int status;
    std::string reply;
    const char* state;
    const char* description;
    const char* review;
  };
  // In the second case the record holds "Meh", yet the field is expected to be empty: a stored
  // review is shown only along with a favourite.
  const std::vector<Case> cases = {
      {"no record", 200, resources(""), "not-favourite ZDButtonStarEmpty.png no-area untouchable []",
       kNotFavoriteText, ""},
      {"not a favourite", 200, reviewRecord("false", "Meh"),
       "not-favourite ZDButtonStarEmpty.png no-area untouchable []", kNotFavoriteText, ""},
      {"a favourite", 200, reviewRecord("true", "Great game"),
       "favourite ZDButtonStarFilled.png area touchable [Submit]", kFavoriteText, "Great game"},
      // The page keeps what its layout shows.
      {"failed", 500, "", "not-favourite ZDButtonStarEmpty.png no-area untouchable []", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripted anew on each pass, before the page is opened, because the page asks for the record
    // when it is pushed.
    script("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml", c.status,
           c.reply);
    ns::Ref<ZDFavoriteThisGameController> page = shownFavoritePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(shownState(*page), c.state);
    EXPECT_EQ(page->descriptionLabel()->text(), c.description);
    EXPECT_EQ(page->reviewTextField()->text(), c.review);
    EXPECT_EQ(tab_->loadingController(), nullptr) << "the loading screen is gone";
    // The page is removed before the next case so that each case starts from a freshly loaded page
    // and not from the state of the last one.
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
}

TEST_F(FanClubPages, TheStarMakesAFavouriteWithoutTextAndAFailedPressLeavesIt) {
  script("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml", 200,
         resources(""));
  ns::Ref<ZDFavoriteThisGameController> page = shownFavoritePage();
  ASSERT_TRUE(page);
  // Text is put into the field first so that the missing review parameter below proves the star
  // does not send it, and not merely that there was nothing to send.
  page->reviewTextField()->setText("Typed before the star");

  ASSERT_TRUE(page->favoriteButton()->sendTouchUpInside());
  ASSERT_TRUE(waitFor([&] { return reviewPosts().size() == 1 && idle(); }));
  settle();
  // The value sent is the state wanted after the press, not the current one: "1" while the game is
  // not yet a favourite, "0" later when it is.
  EXPECT_EQ(reviewPosts()[0].parameter("client_application_user[favorite]"), std::optional<std::string>("1"));
  EXPECT_EQ(reviewPosts()[0].parameter("client_application_user[review]"), std::nullopt) << "no review text";
  EXPECT_EQ(shownState(*page), "favourite ZDButtonStarFilled.png area touchable [Submit]");
  EXPECT_EQ(page->descriptionLabel()->text(), kFavoriteText);

  // Each failed press asks again to remove the favourite, and the page stays a favourite.
  for (size_t posts : {2u, 3u}) {
    // The values are running totals: the first press made one post, so the two failing ones bring
    // the count to 2 and then 3.
    SCOPED_TRACE(posts);
    // Scripted once for each press. The fourth press below has no failure scripted and goes
    // through.
    script("POST", kReviewPath, 500, "");
    ASSERT_TRUE(page->favoriteButton()->sendTouchUpInside());
    ASSERT_TRUE(waitFor([&] { return reviewPosts().size() == posts && idle(); }));
    settle();
    EXPECT_EQ(reviewPosts().back().parameter("client_application_user[favorite]"),
              std::optional<std::string>("0"));
    // Had the flag flipped in spite of the failure, the next press would send "1" instead of "0".
    EXPECT_TRUE(page->isFavorite());
    EXPECT_EQ(shownState(*page), "favourite ZDButtonStarFilled.png area touchable [Submit]");
  }

  // The same request as the two that failed, now accepted, so the page falls back to the empty
  // star and hides both the review area and Submit.
  ASSERT_TRUE(page->favoriteButton()->sendTouchUpInside());
  ASSERT_TRUE(waitFor([&] { return reviewPosts().size() == 4 && idle(); }));
  settle();
  EXPECT_EQ(reviewPosts()[3].parameter("client_application_user[favorite]"), std::optional<std::string>("0"));
  EXPECT_EQ(shownState(*page), "not-favourite ZDButtonStarEmpty.png no-area untouchable []");
  EXPECT_EQ(page->descriptionLabel()->text(), kNotFavoriteText);
}

TEST_F(FanClubPages, SubmitRefusesAnEmptyReviewAndSendsTextKeepingTheFavourite) {
  // A favourite with an empty review: Submit is there from the start while the field has no text,
  // which the first refusal below needs.
  script("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml", 200,
         reviewRecord("true", ""));
  ns::Ref<ZDFavoriteThisGameController> page = shownFavoritePage();
  ASSERT_TRUE(page);
  // The form keeps the field above the keyboard by scrolling the content, not the field itself.
  EXPECT_EQ(page->scrollContainerView(), page->reviewArea()->superview());
  ui::BarButtonItem* submit = page->navigationItem().rightBarButtonItem();
  ASSERT_NE(submit, nullptr);
  EXPECT_EQ(submit->style(), ui::BarButtonItemStyle::Plain);

  // What looks blank is empty; a review past its bound is the form's alert.
  const std::pair<std::string, std::vector<std::string>> refused[] = {
      {"", {"", "You must enter a comment before submitting.", "OK"}},
      {"\u3000\n\u2060", {"", "You must enter a comment before submitting.", "OK"}},
      {std::string(4001, 'r'),
       {"Oops! There was a problem:", "- review: is too long (at most 4000 characters)\n", "Ok"}},
  };
  // The second text is an ideographic space, a newline and a word joiner, so trimming plain spaces
  // would not be enough to refuse it. The third has 4001 characters, one over the limit of 4000.
  // The blank texts and the long one lead to different alerts, down to the spelling of the button.
  for (const auto& [review, alert] : refused) {
    page->reviewTextField()->setText(review);
    // The field takes the focus first, so that the check after the alert shows that Submit gave it
    // up even though the review was refused.
    page->reviewTextField()->becomeFirstResponder();
    ASSERT_TRUE(submit->sendAction());
    EXPECT_EQ(lastAlert(), alert);
    EXPECT_FALSE(page->reviewTextField()->isFirstResponder());
    // Clears the alert so that the next pass reads its own, and so that the wait for the success
    // alert further down cannot end on an old one.
    dismissAlerts();
  }
  // Gives a request sent by mistake the time to reach the server; without the pause the check for
  // none could pass too early.
  pumpFor(0.2);
  EXPECT_TRUE(reviewPosts().empty()) << "nothing is sent";

  page->reviewTextField()->setText("Best walls in any game");
  ASSERT_TRUE(submit->sendAction());
  ASSERT_TRUE(waitFor([&] { return !lastAlert().empty(); }));
  EXPECT_EQ(lastAlert(), (std::vector<std::string>{"", "Your comment has been submitted.", "OK"}));
  ASSERT_EQ(reviewPosts().size(), 1u);
  EXPECT_EQ(reviewPosts()[0].parameter("client_application_user[review]"),
            std::optional<std::string>("Best walls in any game"));
  // The favourite flag travels with the text, so submitting a review does not take the star away.
  EXPECT_EQ(reviewPosts()[0].parameter("client_application_user[favorite]"), std::optional<std::string>("1"));
  settle();
  EXPECT_EQ(shownState(*page), "favourite ZDButtonStarFilled.png area touchable [Submit]");
  EXPECT_EQ(tab_->loadingController(), nullptr);
}

TEST_F(FanClubPages, TheReviewAreaFadesInPortraitAndSlidesBesideTheStarInLandscape) {
  struct Case {
    const char* name;
    int orientation;
    const char* animation;
  };
  for (const Case& c : {Case{"portrait", 1, "fadingIn"}, Case{"landscape", 3, "slidingIn"}}) {
    SCOPED_TRACE(c.name);
    // Turning the dashboard replaces tab_, so it must come before the page is opened and pushed.
    inOrientation(c.orientation);
    script("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml", 200,
           resources(""));
    ns::Ref<ZDFavoriteThisGameController> page = shownFavoritePage();
    ASSERT_TRUE(page);
    ui::View& area = *page->reviewArea();
    ui::Button& star = *page->favoriteButton();
    const double width = page->view().frame().size.width;
    // The resting frame before the press. Portrait must end with the very same one, which shows
    // that only the alpha changed.
    const ui::Rect portraitArea = area.frame();
    if (c.orientation == 3) {
      EXPECT_DOUBLE_EQ(star.center().x, width / 2);
      EXPECT_DOUBLE_EQ(area.frame().origin.x, width) << "waits just outside the right edge";
    }
    // Drops the blocks recorded while the page was opening, so the duration found below belongs to
    // the press on the star.
    ui::Animations::shared().clear();
    ASSERT_TRUE(star.sendTouchUpInside());
    ASSERT_TRUE(waitFor([&] { return reviewPosts().size() == 1 && idle(); }));
    settle();
    // The helper returns no value when no block has the name, and that never equals a number, so a
    // missing animation fails here too.
    EXPECT_EQ(animationSeconds(c.animation), ZDFavoriteThisGameController::kReviewAreaSeconds);
    if (c.orientation == 3) {
      // The star is centred in the left 30 per cent of the page and the area begins where that
      // ends. For a width of 480 the star's centre moves from 240 to 72 and the area's left edge
      // from 480 to 144.
      EXPECT_DOUBLE_EQ(star.center().x, 0.3 * width / 2);
      EXPECT_DOUBLE_EQ(area.frame().origin.x, 0.3 * width) << "stands right of the star";
      EXPECT_LE(area.frame().maxX(), width);
      capture("favorite_landscape");
    } else {
      EXPECT_EQ(area.frame(), portraitArea) << "portrait only fades";
      EXPECT_EQ(area.alpha(), 1);
    }
    tab_->popViewControllerAnimated(false);
    advance(0.5);
    // Each pass waits for exactly one post; without clearing, the second pass would find the first
    // one's post and stop waiting before its own.
    server_.clearRequests();
  }
}

TEST_F(FanClubPages, TheFavouritePageAsAPlayerSeesIt) {
  for (const auto& [name, record] :
       {std::pair{"favorite_not", resources("")},
        std::pair{"favorite_yes", reviewRecord("true", "Best walls in any game")}}) {
    // An empty record gives the page with only the star, while the favourite record adds the
    // review area with its text. Appearance is left to the captures; the test itself only requires
    // that the page opens.
    script("GET", "/client_applications/77/users/" + std::string(scores_test::kUserId) + ".xml", 200, record);
    ns::Ref<ZDFavoriteThisGameController> page = shownFavoritePage();
    ASSERT_TRUE(page);
    capture(name);
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
}

// ---- Help ----

TEST_F(FanClubPages, HelpIsTheServicesHelpPageTitledHelp) {
  standin::ScriptedReply page;
  page.path = "/help.iphone";
  page.headers = {{"Content-Type", "text/html"}};
  page.body = "<html><body><p>Swipe from the ball to the goal.</p></body></html>";
  // A full reply is built here instead of using script(), because the web view needs the HTML
  // content type.
  server_.scriptReply(page);
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("Help");
  // A plain pointer into the page that loaded owns, so loaded must stay in scope until the last
  // check.
  auto* help = dynamic_cast<ZDHelpController*>(loaded.get());
  ASSERT_NE(help, nullptr) << "\"Help\" loads the help page";
  push(loaded);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/help.iphone").empty(); }));
  EXPECT_EQ(requestsTo("GET", "/help.iphone")[0].signatureOutcome, "ok");
  EXPECT_EQ(help->title(), "Help");
  // A page address alone may be present while loading goes on, so the wait also asks for loading
  // to have ended.
  EXPECT_TRUE(waitFor([&] { return help->webView().pageURL().has_value() && !help->webView().isLoading(); }));
}

// ---- Fan club ----

TEST_F(FanClubPages, RowsFollowTheGamesFlags) {
  // Each string is a row's title and icon name joined by a space, the form rowTitles() returns.
  const std::string favorite = "Add Game as Favorite ZDFanClubIconStar.png";
  const std::string invite = "Invite a Friend to Play ZDFanClubIconSendInvite.png";
  const std::string announcements = "Developer Announcements ZDFanClubIconDevAnnouncements.png";
  const std::string newsletter = "Subscribe to Newsletter ZDFanClubIconNewsLetter.png";
  const std::string suggest = "Suggest a Feature ZDFanClubIconIdea.png";
  const std::string more = "More Games ZDFanClubIconMoreGames.png";
  struct Case {
    const char* name;
    bool iPurchase, userContent, featured;
    std::vector<std::string> rows;
  };
  // Three rows are there in every case, and each flag adds one at a fixed place: the invitation
  // after the favourite, the suggestion after the newsletter, more games last. Turning on one flag
  // at a time ties each row to its flag, and the last case checks the order of all six.
  const std::vector<Case> cases = {
      {"none", false, false, false, {favorite, announcements, newsletter}},
      {"in-app purchase", true, false, false, {favorite, invite, announcements, newsletter}},
      {"user content", false, true, false, {favorite, announcements, newsletter, suggest}},
      {"featured application", false, false, true, {favorite, announcements, newsletter, more}},
      {"all", true, true, true, {favorite, invite, announcements, newsletter, suggest, more}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags are set before the page is loaded, and each pass loads a new page, so no rows
    // carry over from the case before.
    setFlags(c.iPurchase, c.userContent, c.featured);
    ns::Ref<ZDFanClubController> page = shownFanClub();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Fan Club");
    EXPECT_EQ(rowTitles(*page), c.rows);
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
}

TEST_F(FanClubPages, TheVisitIsReportedOncePerPage) {
  inNamedGame(kOtherGame);
  ns::Ref<ZDFanClubController> page = shownFanClub();
  ASSERT_TRUE(page);
  // The report is sent as the page is shown and shownFanClub() does not wait for it, so the test
  // must.
  ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/client_application_users/fan_club").empty(); }));
  EXPECT_EQ(requestsTo("GET", "/client_application_users/fan_club")[0].parameter("client_application_id"),
            std::optional<std::string>(kOtherGame));
  EXPECT_TRUE(page->hasReportedVisit());

  // Shown again after a page above it went.
  tap(*page, "Add Game as Favorite");
  // Makes sure a page really covered the fan club, otherwise the pop below would remove the fan
  // club itself.
  ASSERT_NE(tab_->topViewController(), page.get());
  tab_->popViewControllerAnimated(false);
  advance(0.5);
  // A further appearance on top of the one the pop brings; neither may send a second report.
  page->viewWillAppear(false);
  // Time for an unwanted second report to arrive before the count is checked.
  pumpFor(0.3);
  EXPECT_EQ(requestsTo("GET", "/client_application_users/fan_club").size(), 1u);

  tab_->popViewControllerAnimated(false);
  advance(0.5);
  // The mark of a reported visit belongs to the page object, so a newly loaded page for the same
  // game brings the count to two.
  ASSERT_TRUE(shownFanClub());
  EXPECT_TRUE(waitFor([&] { return requestsTo("GET", "/client_application_users/fan_club").size() == 2; }))
      << "a new page reports its own visit";
}

TEST_F(FanClubPages, TheAnnouncementBadgeIsSetOnlyForTheLocalGame) {
  // Set once for both cases, so the badge of the other game stays at "0" although there are four
  // unseen announcements.
  ZDAnnouncementService::sharedInstance()->setUnseenAnnouncementCount(4);
  struct Case {
    const char* name;
    const char* game;
    const char* badge;
    bool hidden;
  };
  for (const Case& c :
       {Case{"the running game", kLocalGame, "4", false}, Case{"another game", kOtherGame, "0", true}}) {
    SCOPED_TRACE(c.name);
    inNamedGame(c.game);
    ns::Ref<ZDFanClubController> page = shownFanClub();
    ASSERT_TRUE(page);
    // The announcements are at index 1 only while there is no invitation row above them. The
    // controller name is asserted so that a shifted row stops the test instead of checking the
    // wrong badge.
    ZDFanClubCell* announcements = row(*page, 1);
    ASSERT_NE(announcements, nullptr);
    ASSERT_EQ(announcements->controllerName(), "AnnouncementBrowser");
    EXPECT_EQ(announcements->badgeView()->label()->text(), c.badge);
    EXPECT_EQ(announcements->badgeView()->isHidden(), c.hidden);
    for (int other : {0, 2}) EXPECT_TRUE(row(*page, other)->badgeView()->isHidden());
    // Compared as strings, because comparing the two character pointers would compare addresses.
    // Only the case with a visible badge is captured.
    if (c.game == std::string(kLocalGame)) capture("fan_club");
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
}

TEST_F(FanClubPages, RowsOpenTheirPagesOrRunTheirActions) {
  // All three flags are on so that every row tapped below exists.
  setFlags(true, true, true);
  inNamedGame(kOtherGame);
  ns::Ref<ZDFanClubController> page = shownFanClub();
  ASSERT_TRUE(page);

  tap(*page, "Add Game as Favorite");
  EXPECT_NE(dynamic_cast<ZDFavoriteThisGameController*>(tab_->topViewController()), nullptr);
  tab_->popViewControllerAnimated(false);

  tap(*page, "Developer Announcements");
  EXPECT_NE(dynamic_cast<ZDAnnouncementBrowserController*>(tab_->topViewController()), nullptr);
  tab_->popViewControllerAnimated(false);

  tap(*page, "Invite a Friend to Play");
  auto* invite = dynamic_cast<ZDSelectInviteTypeController*>(tab_->topViewController());
  ASSERT_NE(invite, nullptr) << "the invitation flow";
  EXPECT_EQ(invite->inviteId(), std::nullopt) << "the default invitation";
  // The page stays on the stack under the invitation flow, so its selection must be cleared or the
  // row would still be highlighted on return.
  EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value());
  tab_->popViewControllerAnimated(false);
  advance(0.5);

  tap(*page, "Suggest a Feature");
  auto* suggestions = dynamic_cast<ZDForumThreadListController*>(tab_->topViewController());
  ASSERT_NE(suggestions, nullptr);
  ASSERT_NE(suggestions->topic(), nullptr);
  // Both the game's record and the login name forum 610 here, so this does not tell which of them
  // was used; the next test separates them.
  EXPECT_EQ(suggestions->topic()->resourceId(), std::optional<std::string>("610"));
  EXPECT_EQ(suggestions->topic()->title(), "Suggestions");
  tab_->popViewControllerAnimated(false);
  advance(0.5);
}

TEST_F(FanClubPages, SuggestAFeatureIsOfferedOnlyWhereASuggestionsForumIsKnown) {
  const struct {
    const char* name;
    std::optional<std::string> gamesForum;
    std::optional<std::string> loginsForum;
    std::optional<std::string> opened;  // the forum "Suggest a Feature" opens; none: no such row
  } cases[] = {
      {"the game's own", "610", "620", "610"},
      {"the login's", std::nullopt, "620", "620"},
      {"an empty one: the login's", "", "620", "620"},
      {"none", std::nullopt, std::nullopt, std::nullopt},
      {"empty and the placeholder", "", "0", std::nullopt},
  };
  // User content stays on for every case, so only the forum ids decide whether the row appears.
  // This call also sets the login's forum, which each pass then overwrites.
  setFlags(false, true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    inNamedGame(kOtherGame);
    tab_->currentGameContext()->setSuggestionsForumId(c.gamesForum.value_or(""));
    // An empty id and no id are different cases: the first is an empty string on the named game,
    // the second a fresh game record on which no forum was ever set.
    if (!c.gamesForum) tab_->changeGameContext(ns::make<ZDGameProfilePageInfo>());
    ZuraDuzav::setSuggestionsForumId(c.loginsForum);
    // Limits the wait for the discussions and the path check below to this case's own requests.
    server_.clearRequests();
    ns::Ref<ZDFanClubController> page = shownFanClub();
    ASSERT_TRUE(page);
    const std::vector<std::string> rows = rowTitles(*page);
    const bool offered =
        std::find(rows.begin(), rows.end(), "Suggest a Feature ZDFanClubIconIdea.png") != rows.end();
    EXPECT_EQ(offered, c.opened.has_value());
    // Where no row is offered the page must report no forum at all, not an empty string or the
    // placeholder "0".
    EXPECT_EQ(page->suggestionsForumId(), c.opened);
    if (c.opened) {
      tap(*page, "Suggest a Feature");
      auto* suggestions = dynamic_cast<ZDForumThreadListController*>(tab_->topViewController());
      ASSERT_NE(suggestions, nullptr);
      // Looks at the request really sent, so the chosen id is followed from the row to the server:
      // "620" must lead to /topics/620/discussions.xml.
      ASSERT_TRUE(
          waitFor([&] { return !requestsTo("GET", "/topics/" + *c.opened + "/discussions.xml").empty(); }));
      tab_->popViewControllerAnimated(false);
      advance(0.5);
    }
    // An empty id put into a path leaves two slashes together, as in /topics//discussions.xml, so
    // this catches one in any request of the case, not only in the suggestions.
    for (const standin::RecordedRequest& request : server_.requests())
      EXPECT_EQ(request.path.find("//"), std::string::npos) << request.path;
    tab_->popViewControllerAnimated(false);
    advance(0.5);
  }
  // The last guard behind the hidden row: even when asked directly, a topic with an empty id
  // yields no controller.
  EXPECT_FALSE(ZDForumThreadListController::threadBrowser(ZDForumTopic::suggestionsTopic(std::string())))
      << "no thread list for a topic without an id";
}

TEST_F(FanClubPages, MoreGamesOpensTheDevelopersPicksTitledMoreGames) {
  // Only the featured flag is on, which is what adds the "More Games" row.
  setFlags(false, false, true);
  ns::Ref<ZDFanClubController> page = shownFanClub();
  ASSERT_TRUE(page);
  tap(*page, "More Games");
  auto* played = dynamic_cast<ZDPlayedGameController*>(tab_->topViewController());
  ASSERT_NE(played, nullptr) << "the played-games page is pushed";
  // The title matches the row that was tapped, while the scope and target page name below show
  // that the shared played-games page was set up for the developer's picks.
  EXPECT_EQ(played->title(), "More Games");
  EXPECT_EQ(played->scope(), 2);
  EXPECT_EQ(played->targetDiscoveryPageName(), "developers_picks");
}

}  // namespace
}  // namespace forum_test
