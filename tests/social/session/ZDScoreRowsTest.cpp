// The score rows ("HighScore" cells) as the layouts build them: the texts online and offline, Game
// Center rows, the download button by leaderboard, and the attached data reaching the game or an
// alert.
#include <gtest/gtest.h>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/pages/scores/ZDHighScoreCell.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using session_test::SessionFixture;

// The game's delegate, recording the data it is handed.
class BlobDelegate final : public ns::Object, public ZuraDuzavDelegate {
 public:
  // The bytes are copied into a string of the blob's length, so zero bytes survive and nothing
  // depends on the data after the call. Both lists grow together: the same index holds a blob and
  // the score it came with.
  void userDownloadedBlob(const ns::Data& blob, ZDHighScore& highScore) override {
    blobs.push_back(std::string(reinterpret_cast<const char*>(blob.bytes()), blob.length()));
    scores.push_back(highScore.score());
  }
  std::vector<std::string> blobs;
  std::vector<long long> scores;
};

// An absent user name leaves the score without a user, which the rows treat differently from a
// user with a name. The display text starts as the plain number; tests of other texts replace it
// afterwards.
ns::Ref<ZDHighScore> score(int rank, long long value, const std::optional<std::string>& userName) {
  auto made = ns::make<ZDHighScore>();
  made->setRank(rank);
  made->setScore(value);
  made->setDisplayText(std::to_string(value));
  if (userName) {
    auto user = ns::make<ZDUser>();
    user->setResourceId("77");
    user->setName(*userName);
    made->setUser(user);
  }
  return made;
}

ns::Ref<ZDGameProfilePageInfo> game(const std::string& id) {
  auto info = ns::make<ZDGameProfilePageInfo>();
  info->setResourceId(id);
  info->setName("Game " + id);
  return info;
}

// Rows are built from the real cell layout and filled with changeResource(), without a table
// around them. SetUp() leaves the connection alone, so each test picks it with setOnline() before
// it fills a cell.
class ScoreRows : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ns::RunLoop::main().setClock(nullptr);
    withAccount();
    // Game "5" is the local game for all these tests. The download button compares against it, so
    // a page of game "6" stands for another game's board.
    ZuraDuzav::setLocalGameProfileInfo(game("5"));
    ZDCloudStorageService::initializeService();
  }

  void TearDown() override {
    dismissAlerts();
    // The aliases, the local game and the storage service are shared by the whole process. They
    // are put back before the base fixture ends the session, or the next test would start with
    // them.
    gk::GameCenterRecords::shared().reset();
    stack_ = nullptr;
    ZuraDuzav::setLocalGameProfileInfo(nullptr);
    ZDCloudStorageService::shutdownService();
    SessionFixture::TearDown();
  }

  void setOnline(bool online) {
    if (online) {
      goOnline();
    } else {
      // Both flags are needed to go offline; the check below stops a test's expectations from
      // resting on the wrong connection.
      setReachable(false);
      ZuraDuzav::setSuccessfullyBootstrapped(false);
    }
    ASSERT_EQ(ZuraDuzav::isOnline(), online);
  }

  static ns::Ref<ZDHighScoreCell> cell() {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("HighScore");
    return ns::Ref<ZDHighScoreCell>(dynamic_cast<ZDHighScoreCell*>(loaded.get()));
  }

  // A scores page of the game's board (shown on a stack, offline so that it loads nothing).
  ns::Ref<ZDHighScoreController> pageOf(const std::string& gameId) {
    auto page = ns::Ref<ZDHighScoreController>(
        dynamic_cast<ZDHighScoreController*>(ZDControllerLoader::load("HighScore").get()));
    // The game is set before the view is made. Only view() is called, without the appearance calls
    // that show a page, and a second call replaces the stack of the page before it.
    page->setGameProfileInfo(game(gameId));
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::Ref<ui::ViewController>(page));
    page->view();
    return page;
  }

  ns::Ref<ZDNavigationController> stack_;
};

TEST_F(ScoreRows, TheTextsFollowRankScoreDistanceAndConnection) {
  struct Case {
    bool online;
    int rank;
    long long value;
    std::optional<std::string> user;
    std::string distance;
    int unit;
    std::string name;
    std::string scoreText;
    std::string distanceText;
  };
  // Rank -1 means unranked: a score of 0 then reads "Not Ranked", while 50 shows with "99.999+".
  // The distance is held in miles, so "3" is 3.00 miles under unit 2 and 3 x 1.609 = 4.83 kms
  // under unit 0. Offline, the distance is left out, and a score without a user shows no rank.
  const Case cases[] = {
      {true, -1, 0, "Ann", "", 2, "Ann", "Not Ranked", ""},
      {true, -1, 50, "Ann", "", 2, "99.999+ Ann", "50", ""},
      {true, 3, 1200, "Ann", "", 2, "3. Ann", "1200", ""},
      {true, 3, 1200, "Ann", "3", 2, "3. Ann", "1200", "3.00 miles away"},
      {true, 3, 1200, "Ann", "3", 0, "3. Ann", "1200", "4.83 kms away"},
      {false, 2, 900, "Ann", "3", 2, "2. Ann", "900", ""},
      {false, 1, 900, std::nullopt, "", 2, "Unregistered User", "900", ""},
  };
  for (const Case& c : cases) {
    setOnline(c.online);
    ZuraDuzav::setUserDistanceUnit(c.unit);
    ns::Ref<ZDHighScore> row = score(c.rank, c.value, c.user);
    if (!c.distance.empty()) row->setDistanceText(c.distance);
    // A new cell for each case, so that no text or hidden flag of the previous case can make a
    // check pass.
    ns::Ref<ZDHighScoreCell> shown = cell();
    ASSERT_NE(shown, nullptr);
    shown->changeResource(row);
    const std::string label = c.name + " / " + c.scoreText;
    EXPECT_EQ(shown->nameLabel()->text(), c.name) << label;
    EXPECT_EQ(shown->scoreLabel()->text(), c.scoreText) << label;
    EXPECT_EQ(shown->distLabel()->text(), c.distanceText) << label;
    EXPECT_EQ(shown->distLabel()->isHidden(), c.distanceText.empty()) << label;
    EXPECT_EQ(shown->disclosureIndicator()->isHidden(), !c.online) << label;
    EXPECT_TRUE(shown->isUserInteractionEnabled()) << label;
  }
}

// A name is cut only where the score's text begins: "Unregistered User" and a ranked long name fit
// beside a short score, and never run under a long one.
TEST_F(ScoreRows, TheNameTakesTheRoomTheScoreLeaves) {
  struct Case {
    bool online;
    std::optional<std::string> user;
    long long value;
    bool whole;
  };
  const Case cases[] = {
      {false, std::nullopt, 900, true},
      {false, "Kicker With A Long Name", 900, false},
      {true, "Kicker 1001", 1200, true},
      {true, "Kicker 1001", 123456789012345, false},
  };
  for (const Case& c : cases) {
    setOnline(c.online);
    ns::Ref<ZDHighScoreCell> shown = cell();
    ASSERT_NE(shown, nullptr);
    shown->changeResource(score(12, c.value, c.user));
    ui::Label& name = *shown->nameLabel();
    ui::Label& scoreLabel = *shown->scoreLabel();
    const std::string label = name.text() + " / " + scoreLabel.text();
    // The text's own width is measured with the label's font and compared with the width the
    // layout gave the label. If the text is wider, the name is cut.
    const double nameText = ui::sizeWithFont(name.text(), name.font()).width;
    const double scoreText = ui::sizeWithFont(scoreLabel.text(), scoreLabel.font()).width;
    EXPECT_EQ(nameText <= name.frame().size.width, c.whole) << label;
    // The score's text sits at the right end of its label, so it begins its own width left of that
    // end: a label ending at 300 with a text 40 wide begins at 260, and the name must end there or
    // earlier. The minimum covers a score wider than its label, which can fill no more than the
    // frame.
    EXPECT_LE(name.frame().maxX(), scoreLabel.frame().maxX() - std::min(scoreText, scoreLabel.frame().size.width))
        << label;
  }
}

TEST_F(ScoreRows, PercentEscapesInTheDisplayTextAreReplaced) {
  setOnline(true);
  ns::Ref<ZDHighScore> row = score(1, 1200, "Ann");
  // %2C is an escaped comma and %20 an escaped space, so the label must read "1,200 pts".
  row->setDisplayText("1%2C200%20pts");
  ns::Ref<ZDHighScoreCell> shown = cell();
  shown->changeResource(row);
  EXPECT_EQ(shown->scoreLabel()->text(), "1,200 pts");
}

TEST_F(ScoreRows, AGameCenterRowShowsTheAliasWhenItArrivesAndTakesNoTouches) {
  setOnline(true);
  // The alias is known before the row asks for it, yet it is delivered through the run loop. That
  // is why the label still reads "Loading..." right after changeResource() and changes only once
  // the loop is pumped.
  gk::GameCenterRecords::shared().setAlias("G:7", "Ace");
  ns::Ref<ZDHighScore> row = score(4, 800, std::nullopt);
  row->setGameCenterId("G:7");
  ns::Ref<ZDHighScoreCell> shown = cell();
  shown->changeResource(row);
  EXPECT_EQ(shown->nameLabel()->text(), "Loading...");
  EXPECT_FALSE(shown->isUserInteractionEnabled());
  EXPECT_TRUE(shown->disclosureIndicator()->isHidden());
  EXPECT_TRUE(shown->downloadBlobButton()->isHidden());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return shown->nameLabel()->text() != "Loading..."; }));
  EXPECT_EQ(shown->nameLabel()->text(), "4. Ace");
  EXPECT_EQ(row->gameCenterName(), std::optional<std::string>("Ace")) << "kept for the next time";

  // The answer for a row the cell no longer shows leaves the label alone.
  ns::Ref<ZDHighScore> first = score(5, 700, std::nullopt);
  first->setGameCenterId("G:8");
  ns::Ref<ZDHighScore> second = score(6, 600, std::nullopt);
  second->setGameCenterId("G:9");
  // This score already has its name, so the row shows it at once without waiting for a lookup.
  second->setGameCenterName("Bee");
  // The first score's lookup is still open when the cell moves on to the second. If its answer
  // were applied to whatever the cell shows now, "6. Bee" would be overwritten during the pump
  // below.
  shown->changeResource(first);
  shown->changeResource(second);
  EXPECT_EQ(shown->nameLabel()->text(), "6. Bee");
  pumpFor(0.1);
  EXPECT_EQ(shown->nameLabel()->text(), "6. Bee");
}

TEST_F(ScoreRows, TheDownloadButtonShowsOnlyOnTheGamesOwnBoardsForAScoreWithData) {
  setOnline(false);
  struct Case {
    std::string gameId;
    bool hasBlob;
    bool shown;
  };
  for (const Case& c : {Case{"5", true, true}, Case{"6", true, false}, Case{"5", false, false}}) {
    ns::Ref<ZDHighScoreController> page = pageOf(c.gameId);
    ns::Ref<ZDHighScore> row = score(1, 100, "Ann");
    if (c.hasBlob) row->setBlob(ns::Data::fromString("kick"));
    ns::Ref<ZDHighScoreCell> shown = cell();
    // The owning page must be known before the row is filled, because the button depends on the
    // page's game as well as on the score's data.
    shown->setOwningTable(page.get());
    shown->changeResource(row);
    EXPECT_EQ(!shown->downloadBlobButton()->isHidden(), c.shown)
        << "game " << c.gameId << " blob " << c.hasBlob;
    // The score ends 10 points left of whatever stands beside it: the button if shown, otherwise
    // the disclosure indicator. Offline the indicator is hidden, but its frame still sets the
    // edge. The casts give both branches one common type.
    const ui::View& before = c.shown ? static_cast<const ui::View&>(*shown->downloadBlobButton())
                                     : static_cast<const ui::View&>(*shown->disclosureIndicator());
    EXPECT_EQ(shown->scoreLabel()->frame().maxX(), before.frame().origin.x - 10);
  }
}

TEST_F(ScoreRows, DownloadedDataReachesTheGameAndAFailedDownloadAlerts) {
  setOnline(false);
  auto game = ns::make<BlobDelegate>();
  ZuraDuzav::setDelegates(ZDDelegatesContainer::containerWithZuraDuzavDelegate(game, nullptr, nullptr));
  ns::Ref<ZDHighScoreController> page = pageOf("5");
  ns::Ref<ZDHighScore> row = score(1, 321, "Ann");
  // The data is attached to the score itself, so it can reach the delegate although the session is
  // offline.
  row->setBlob(ns::Data::fromString("kick data"));
  ns::Ref<ZDHighScoreCell> shown = cell();
  shown->setOwningTable(page.get());
  shown->changeResource(row);
  shown->downloadBlobClicked();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !game->blobs.empty(); }));
  EXPECT_EQ(game->blobs, (std::vector<std::string>{"kick data"}));
  EXPECT_EQ(game->scores, (std::vector<long long>{321}));

  ns::Ref<ZDHighScore> missing = score(2, 123, "Ann");
  missing->setBlobUrl(server_.baseUrl() + "blobs/missing.bin");
  shown->changeResource(missing);
  shown->downloadBlobClicked();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return !ui::AlertView::visibleAlerts().empty(); }));
  const auto alerts = ui::AlertView::visibleAlerts();
  EXPECT_EQ(alerts[0]->title(), "Error!");
  EXPECT_EQ(alerts[0]->message(),
            "There was a problem downloading the data for this high score. Please try again later.");
  EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
  // Still the one blob from before: a failed download raises the alert and does not call the game.
  EXPECT_EQ(game->blobs.size(), 1u);
  // The delegates are set for the whole process, so they are cleared here to keep this test's
  // recorder out of the following tests.
  ZuraDuzav::setDelegates(nullptr);
}

}  // namespace
