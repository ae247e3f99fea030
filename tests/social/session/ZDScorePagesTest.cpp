// The leaderboard and score pages against the stand-in: the requests they send, the two-part score
// load (a tab chosen during a load, a failed load's late half), offline scores, and the score rows.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/plat/input/LocationSource.h"
#include "platform/ui/alerts/AlertView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/scores/ZDHighScoreCell.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using session_test::SessionFixture;

// Requests are matched by this path twice: scriptScores() binds replies to it and scoreRequests()
// picks the recorded score loads by it, so both sides have to use the same text.
constexpr const char* kScorePagesPath = "/client_applications/@me/high_scores.xml";
constexpr const char* kScorePagesBoardId = "11";

// One score of user 9<n> named after the tag, ranked n.
std::string scoresReply(const std::string& tag, int count) {
  std::string body = "<?xml version=\"1.0\"?><resources>";
  for (int n = 1; n <= count; ++n) {
    // Scores fall as ranks rise: with the tag "Friend", n = 1 gives score 999, rank 1, user id 91
    // and the name "Friend 1". A count of 0 leaves an empty resources element.
    body += "<high_score><id>" + std::to_string(n) + "</id><score>" + std::to_string(1000 - n) +
            "</score><rank>" + std::to_string(n) + "</rank><user><id>9" + std::to_string(n) + "</id><name>" +
            tag + " " + std::to_string(n) + "</name></user></high_score>";
  }
  return body + "</resources>";
}

// The parameters a request carried besides the road's own.
std::map<std::string, std::string> pageParameters(const standin::RecordedRequest& request) {
  std::map<std::string, std::string> result;
  for (const auto& [name, value] : request.parameters) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test; a
    // parameter with "info_" further inside its name is kept.
    const bool road = name.rfind("oauth_", 0) == 0 || name.rfind("info_", 0) == 0 || name == "session_id";
    // A name sent twice keeps only its last value, so the map can show that a parameter is present
    // but not that it was repeated.
    if (!road) result[name] = value;
  }
  return result;
}

// The names of the scorers a page's sections hold (a score without a user by its score), nested
// sections included.
void collectNames(const ZDPaginatedSeries* series, std::multiset<std::string>& names) {
  if (series == nullptr) return;
  for (const ns::Ref<ns::Object>& object : *series) {
    // Sections are tried before scores because a page can hold either, and a section's own page is
    // walked the same way. Objects of other types add no name.
    if (auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get())) {
      collectNames(section->page(), names);
    } else if (auto* score = dynamic_cast<ZDHighScore*>(object.get())) {
      // The multiset keeps duplicates, which the tests rely on: the same scorer delivered by both
      // halves of a load counts as 2, and a count of 1 means that one half is absent.
      names.insert(score->user() ? score->user()->name() : "score " + std::to_string(score->score()));
    }
  }
}

// Common ground for the page tests: an online session with an account and one board. Replies are
// scripted before the page is shown, the run loop is pumped until a condition holds, and then the
// recorded requests and the page's sections are compared with what was expected.
class ScorePages : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ns::RunLoop::main().setClock(nullptr);
    withAccount();
    goOnline();
    defineBoard(kScorePagesBoardId);
  }

  // The stack is dropped while the session is still up, and the location answer, which is static
  // and would outlive the test, goes back to its default so that a fix set by one test does not
  // reach the next.
  void TearDown() override {
    dismissAlerts();
    stack_ = nullptr;
    plat::LocationSource::setAnswer({});
    SessionFixture::TearDown();
  }

  // For a request of any interval, or only of the one given.
  void scriptScores(const std::string& body, double delay = 0, int status = 200, const char* interval = nullptr) {
    standin::ScriptedReply reply;
    // Without an interval the reply carries no query condition and fits whichever score request
    // comes next. With one, it waits for a request with that interval, whatever the order of
    // arrival.
    if (interval != nullptr) reply.query = {{"interval", interval}};
    reply.path = kScorePagesPath;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = body;
    reply.delaySeconds = delay;
    // One call provides one reply. A score load sends two requests, one for each half, so the
    // tests call this twice for every load they expect.
    server_.scriptReply(reply);
  }

  // Shows the page as the root of a page stack.
  void show(ui::ViewController& page) {
    // The page is drawn and told of its appearance by hand. Replacing stack_ also releases the
    // stack of a page shown earlier, so a test that still needs that page must hold its own
    // reference.
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::Ref<ui::ViewController>(&page));
    page.view();
    page.viewWillAppear(false);
    page.viewDidAppear(false);
  }

  // The board is set before the page is shown, since the title and the first load depend on it.
  // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
  // value.
  ns::Ref<ZDHighScoreController> scoresPage() {
    auto page = ns::Ref<ZDHighScoreController>(
        dynamic_cast<ZDHighScoreController*>(ZDControllerLoader::load("HighScore").get()));
    EXPECT_NE(page, nullptr);
    if (page) page->setLeaderboard(ZDLeaderboardService::getLeaderboard(kScorePagesBoardId));
    return page;
  }

  // The result is in order of arrival and covers the whole test so far, not just the latest load:
  // after loadedPage() it already holds two entries, and the next load's requests sit at indexes 2
  // and 3.
  std::vector<std::map<std::string, std::string>> scoreRequests() const {
    std::vector<std::map<std::string, std::string>> found;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path == kScorePagesPath && request.method == "GET")
        found.push_back(pageParameters(request));
    }
    return found;
  }

  static std::multiset<std::string> shownNames(ZDHighScoreController& page) {
    std::multiset<std::string> names;
    // Before the first load is in there may be no sections at all. That reads as an empty set,
    // which lets the waiting conditions poll this from the start.
    if (!page.sections()) return names;
    for (const auto& section : *page.sections()) collectNames(section->page(), names);
    return names;
  }

  // Calls the header's tab callback directly, as a tap on the bar would. A failed ASSERT leaves
  // only this helper, and the calling test carries on.
  static void chooseTab(ZDHighScoreController& page, const std::string& name) {
    auto* header = dynamic_cast<ZDTabbedPageHeaderController*>(page.tableHeaderController());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->tabBar(), nullptr);
    header->tabBarDidSelectTabNamed(*header->tabBar(), name);
  }

  static std::vector<std::string> tabNames(ZDHighScoreController& page) {
    std::vector<std::string> names;
    auto* header = dynamic_cast<ZDTabbedPageHeaderController*>(page.tableHeaderController());
    if (header == nullptr || header->tabBar() == nullptr) return names;
    for (const auto& item : header->tabBar()->items()) names.push_back(item->name());
    return names;
  }

  // A scores page shown with its first load (all time, "First" scores) in.
  ns::Ref<ZDHighScoreController> loadedPage() {
    // Both halves get the same body, so it does not matter which request arrives first. The wait
    // below ends when "First 1" is there twice, that is, when both halves are shown.
    scriptScores(scoresReply("First", 1));
    scriptScores(scoresReply("First", 1));
    ns::Ref<ZDHighScoreController> page = scoresPage();
    show(*page);
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return shownNames(*page).count("First 1") == 2; }));
    return page;
  }

  // Keeps the shown page's stack alive for the test, and gives access to whatever page is pushed
  // on top of it.
  ns::Ref<ZDNavigationController> stack_;
};

TEST_F(ScorePages, TheFirstLoadAsksForBothHalvesOfAllTimeAndShowsThemOnceBothAreIn) {
  scriptScores(scoresReply("Friend", 2));
  scriptScores(scoresReply("Friend", 2));
  ns::Ref<ZDHighScoreController> page = scoresPage();
  show(*page);
  EXPECT_EQ(page->title(), "Board 11");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !page->loadingInProcess(); }));
  EXPECT_EQ(tabNames(*page), (std::vector<std::string>{"All Time", "Today", "This week"}));
  const auto requests = scoreRequests();
  ASSERT_EQ(requests.size(), 2u);
  // The two requests may arrive in either order, so the loop counts the friends half instead of
  // expecting it at an index. Each request adds 0 or 1, and a sum of exactly 1 means one friends
  // half and one general half.
  int friendHalves = 0;
  for (const auto& parameters : requests) {
    EXPECT_EQ(parameters.at("page"), "1");
    EXPECT_EQ(parameters.at("page_size"), "25");
    EXPECT_EQ(parameters.count("interval"), 0u) << "all time sends no interval";
    EXPECT_EQ(parameters.count("compared_user_id"), 0u) << "no comparison on the stack";
    EXPECT_EQ(parameters.count("uses_gc"), 1u);
    friendHalves += parameters.count("friends_leaderboard");
    if (parameters.count("friends_leaderboard") != 0) {
      EXPECT_EQ(parameters.count("follower_id"), 1u);
    }
  }
  EXPECT_EQ(friendHalves, 1);
  EXPECT_EQ(shownNames(*page).count("Friend 1"), 2u) << "each half's score";
}

// The tab chosen while a load is out gets one load of its own after it, and the first load's
// scores never show under it.
TEST_F(ScorePages, ATabChosenDuringALoadGetsOneLoadAfterIt) {
  ns::Ref<ZDHighScoreController> page = loadedPage();
  // The delay keeps this load out while the tabs are changed below. The replies for the week have
  // none, so their scores show as soon as the following load asks.
  scriptScores(scoresReply("Today", 1), 0.4);
  scriptScores(scoresReply("Today", 1), 0.4);
  scriptScores(scoresReply("Week", 1));
  scriptScores(scoresReply("Week", 1));
  chooseTab(*page, "Today");
  // Two requests came from loadedPage() and two from this tab. Waiting for all four makes sure
  // that the "Today" requests have taken the "Today" replies, which are not bound to an interval,
  // before another tab is chosen.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return scoreRequests().size() == 4; }));
  // Three changes during one load, ending on a tab other than the one being loaded. Only the last
  // choice may lead to a request; a page that queued each change would send more than the six
  // counted below.
  chooseTab(*page, "This week");
  chooseTab(*page, "Today");
  chooseTab(*page, "This week");
  // Well short of the 0.4 s delay, so the "Today" load is still out when the count is checked.
  pumpFor(0.1);
  EXPECT_EQ(scoreRequests().size(), 4u) << "never two loads at once";
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return shownNames(*page).count("Week 1") == 2; }));
  EXPECT_EQ(shownNames(*page).count("Today 1"), 0u);
  const auto requests = scoreRequests();
  ASSERT_EQ(requests.size(), 6u);
  // Indexes 0 and 1 belong to the all-time load. "Today" sends interval 1 for both halves and
  // "This week" sends 7, so this order also shows that the second load started after the first.
  EXPECT_EQ(requests[2].at("interval"), "1");
  EXPECT_EQ(requests[3].at("interval"), "1");
  EXPECT_EQ(requests[4].at("interval"), "7");
  EXPECT_EQ(requests[5].at("interval"), "7");
  EXPECT_FALSE(page->loadingInProcess());
}

// A load whose first half failed: its other half arrives after the next load and is dropped.
TEST_F(ScorePages, AFailedLoadsLateHalfNeverReachesTheNextLoad) {
  ns::Ref<ZDHighScoreController> page = loadedPage();
  // By interval: on a loaded machine a request of the failed load may reach the stand-in after the
  // next load's.
  scriptScores("", 0, 500, "1");
  // This half is still on its way when the other has failed with status 500. Either half may draw
  // either reply, and the outcome is the same.
  scriptScores(scoresReply("Stale", 1), 0.6, 200, "1");
  scriptScores(scoresReply("Fresh", 1), 0, 200, "7");
  scriptScores(scoresReply("Fresh", 1), 0, 200, "7");
  chooseTab(*page, "Today");
  // The load ends with the first failure and does not wait for the half that is still out, which
  // is what lets the next tab start its load at once.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !page->loadingInProcess(); }));
  EXPECT_EQ(shownNames(*page).count("First 1"), 2u) << "a failed load leaves the table as it was";
  chooseTab(*page, "This week");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return shownNames(*page).count("Fresh 1") == 2; }));
  // The late half is answered 0.6 s after its request.
  pumpFor(1.0);
  // The whole set is compared, so a leftover "First 1" fails here just as a "Stale 1" would.
  EXPECT_EQ(shownNames(*page), (std::multiset<std::string>{"Fresh 1", "Fresh 1"}));
  EXPECT_EQ(scoreRequests().back().at("interval"), "7");
}

TEST_F(ScorePages, OfflineOneTabShowsTheStoredScoresOrTheOfflineMessage) {
  // SetUp() went online, so both the reachability and the bootstrapped flag have to be taken back
  // before isOnline() turns false.
  setReachable(false);
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ASSERT_FALSE(ZuraDuzav::isOnline());
  ns::Ref<ZDHighScoreController> page = scoresPage();
  show(*page);
  EXPECT_EQ(tabNames(*page), (std::vector<std::string>{"My Scores"}));
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr) << "no map button offline";
  EXPECT_EQ(page->getNoDataFoundMessage(),
            "All of your high scores for Board 11 will show up here. You have not posted any yet.");
  // Both no sections and an empty list of them count as having nothing to show.
  EXPECT_FALSE(page->sections() && !page->sections()->empty());
  EXPECT_TRUE(scoreRequests().empty());

  ASSERT_TRUE(post(kScorePagesBoardId, 300));
  // A new page is made because the first one read the stored scores before the post. The posted
  // score has no user, so collectNames() lists it as "score 300".
  ns::Ref<ZDHighScoreController> second = scoresPage();
  show(*second);
  EXPECT_EQ(shownNames(*second), (std::multiset<std::string>{"score 300"}))
      << "the stored score, without a user";
}

TEST_F(ScorePages, TheMapButtonShowsOnlineWithALocationAndSharingOn) {
  struct Case {
    bool online;
    bool location;
    int unit;
    bool shown;
  };
  // The case without a location must come first, since a fix, once in, stays for the cases after
  // it. With a location, units 2 and 0 show the button and unit 1 hides it; being offline hides it
  // whatever the rest.
  for (const Case& c : {Case{true, false, 2, false}, Case{true, true, 2, true}, Case{true, true, 0, true},
                        Case{true, true, 1, false}, Case{false, true, 2, false}}) {
    if (c.location && !ZuraDuzav::getUserLocation()) {
      plat::LocationSource::Answer answer{plat::LocationSource::Outcome::Fix, plat::Location(48.85, 2.35)};
      plat::LocationSource::setAnswer(answer);
      ZuraDuzav::setUserDistanceUnit(2);
      ZuraDuzav::startLocationManagerIfAllowed();
      ASSERT_TRUE(
          test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::getUserLocation().has_value(); }));
    }
    setReachable(c.online);
    ZuraDuzav::setSuccessfullyBootstrapped(c.online);
    // Set after the fix is in, because getting the fix above uses unit 2 and would otherwise
    // overwrite the unit this case is about.
    ZuraDuzav::setUserDistanceUnit(c.unit);
    scriptScores(scoresReply("Any", 1));
    scriptScores(scoresReply("Any", 1));
    ns::Ref<ZDHighScoreController> page = scoresPage();
    show(*page);
    EXPECT_EQ(page->navigationItem().rightBarButtonItem() != nullptr, c.shown)
        << "online " << c.online << " location " << c.location << " unit " << c.unit;
    // Lets this page's load finish before the next case changes the connection and scripts its own
    // replies. The result is not checked, as the load is not what is tested here.
    test_support::pumpMainRunLoopUntil([&] { return !page->loadingInProcess(); });
  }
}

TEST_F(ScorePages, TheLeaderboardListAsksWithoutAComparisonAndPushesTheScoresPage) {
  server_.setLeaderboards({{{"id", kScorePagesBoardId}, {"name", "Board 11"}}});
  ns::Ref<ZDLeaderboardController> page = ns::Ref<ZDLeaderboardController>(
      dynamic_cast<ZDLeaderboardController*>(ZDControllerLoader::load("Leaderboard").get()));
  ASSERT_NE(page, nullptr);
  page->setGameProfileInfo(ZuraDuzav::localGameProfileInfo());
  show(*page);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->sections().has_value(); }));
  std::optional<standin::RecordedRequest> list;
  for (const standin::RecordedRequest& request : server_.requests()) {
    // Later matches overwrite earlier ones, so the request examined is the last one for the list.
    if (request.path.find("/leaderboards.xml") != std::string::npos) list = request;
  }
  ASSERT_TRUE(list);
  EXPECT_EQ(pageParameters(*list).count("compared_user_id"), 0u);
  ASSERT_FALSE(page->sections()->empty());
  // The index path leads to the board behind the row, not to a cell view. The reference is held in
  // a variable because board is a plain pointer into the same object.
  ns::Ref<ns::Object> first = page->getCellAtIndexPath(ui::IndexPath{0, 0});
  auto* board = dynamic_cast<ZDLeaderboard*>(first.get());
  ASSERT_NE(board, nullptr);
  page->onCellWasClicked(board, ui::IndexPath{0, 0});
  auto* scores = dynamic_cast<ZDHighScoreController*>(stack_->topViewController());
  ASSERT_NE(scores, nullptr);
  // Pointers are compared: the pushed page has to work on the very board that was clicked, with
  // the list's game profile handed on.
  EXPECT_EQ(scores->leaderboard(), board);
  EXPECT_EQ(scores->gameProfileInfo(), page->gameProfileInfo());
}

// Compared with another player (the framed stack's compared user), the lists and both score halves
// name that player.
TEST_F(ScorePages, ComparingSendsTheComparedUserOnEveryRequest) {
  server_.setLeaderboards({{{"id", kScorePagesBoardId}, {"name", "Board 11"}}});
  auto rival = ns::make<ZDUser>();
  rival->setResourceId("77");
  rival->setName("Rival");
  auto framed = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  ns::Ref<ZDLeaderboardController> boards = ns::Ref<ZDLeaderboardController>(
      dynamic_cast<ZDLeaderboardController*>(ZDControllerLoader::load("Leaderboard").get()));
  // show() would put the page on a stack without a compared user, so here the page is pushed on
  // the framed stack and its appearance calls are made by hand.
  framed->pushViewControllerInContextOfLocalUserComparedTo(boards, false, rival);
  boards->viewWillAppear(false);
  boards->viewDidAppear(false);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return boards->sections().has_value(); }));
  EXPECT_TRUE(boards->isComparison());
  std::optional<standin::RecordedRequest> list;
  for (const standin::RecordedRequest& request : server_.requests()) {
    if (request.path.find("/leaderboards.xml") != std::string::npos) list = request;
  }
  ASSERT_TRUE(list);
  // The index operator yields an empty string for an absent parameter, so a request without the
  // comparison fails the check instead of throwing as at() would.
  EXPECT_EQ(pageParameters(*list)["compared_user_id"], "77");

  scriptScores(scoresReply("Any", 1));
  scriptScores(scoresReply("Any", 1));
  ns::Ref<ZDHighScoreController> scores = scoresPage();
  // The comparison is given again with this push, so the scores page is compared with the same
  // player as the list beneath it.
  framed->pushViewControllerInContextOfLocalUserComparedTo(scores, false, rival);
  scores->viewWillAppear(false);
  scores->viewDidAppear(false);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return scoreRequests().size() == 2; }));
  for (const auto& parameters : scoreRequests()) EXPECT_EQ(parameters.at("compared_user_id"), "77");
  test_support::pumpMainRunLoopUntil([&] { return !scores->loadingInProcess(); });
}

}  // namespace
