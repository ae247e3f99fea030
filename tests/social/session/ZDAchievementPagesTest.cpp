// The achievement list and its two cells as the layouts build them: the cell chosen by the
// comparison, secret texts, the progress bar, the comparison icons; and pictures of the score and
// achievement pages written under the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/drawing/Compositor.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/pages/achievements/ZDAchievementCompareListCell.h"
#include "social/pages/achievements/ZDAchievementListController.h"
#include "social/pages/achievements/ZDAchievementProgressionList.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Builds one achievement row without a server. The percent is the local user's own progress, so
// the tests pass 100 for unlocked and 0 for untouched. An empty comparedId stands for no
// comparison. The flags go in as the texts "true" and "false" because the setters used here take
// strings.
ns::Ref<ZDAchievement> achievement(const std::string& title, double percent, bool secret = false,
                                   const std::string& comparedId = "", bool unlockedByCompared = false) {
  auto made = ns::make<ZDAchievement>();
  made->setTitle(title);
  made->setDescription("Do " + title);
  made->setGamerscore(20);
  // The loopback host keeps any fetch of the icon on this machine. The tests only ask whether an
  // icon view holds a URL, not whether a picture arrived.
  made->setIconUrl("http://127.0.0.1:9/icon.png");
  made->setPercentComplete(percent);
  made->setIsSecretFromString(secret ? "true" : "false");
  made->setComparedToUserId(comparedId);
  made->setIsUnlockedByComparedToUserFromString(unlockedByCompared ? "true" : "false");
  return made;
}

using session_test::player;

// The file name of the view's default image, "" without one.
std::string defaultImageName(const ZDImageView& view) {
  // A view without a default image gives "", so a missing image fails as a readable text mismatch
  // instead of a null dereference. Only the last path component is compared, which keeps the
  // expectations independent of the art folder.
  if (!view.defaultImage()) return "";
  return std::filesystem::path(view.defaultImage()->name()).filename().string();
}

// Shared ground for the tests: an account, the game art, and one navigation stack that keeps the
// page under test in place. Cells can be tested without any stack, so stack_ may still be null at
// the end.
class AchievementPages : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    useGameArt();
  }

  void TearDown() override {
    // The view may hang in the window after capture(), so it is detached while the stack still
    // exists and before the base fixture tears down.
    if (stack_) stack_->view().removeFromSuperview();
    stack_ = nullptr;
    SessionFixture::TearDown();
  }

  // Loads a cell by its layout name and narrows it to the expected type. If the layout builds
  // another type, the cast gives null and so does the result, which callers check with ASSERT_NE
  // before using the cell.
  template <typename Cell>
  static ns::Ref<Cell> cell(const std::string& name) {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name);
    return ns::Ref<Cell>(dynamic_cast<Cell*>(loaded.get()));
  }

  // The page pushed on a framed stack, compared with the user (none for null), then told it was pushed.
  ns::Ref<ZDAchievementListController> pushedList(const ns::Ref<ZDUser>& compared) {
    // The temporary returned by load() lives until the end of this statement, so the raw pointer
    // is still valid when the typed reference is made from it.
    auto page = ns::Ref<ZDAchievementListController>(
        dynamic_cast<ZDAchievementListController*>(ZDControllerLoader::load("AchievementList").get()));
    page->setApplicationName("Free Kick");
    page->setApplicationId("5");
    // Every call starts a new stack and replaces stack_, so a test can call this repeatedly, once
    // for each comparison.
    stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
    if (compared) {
      stack_->pushViewControllerInContextOfLocalUserComparedTo(page, false, compared);
    } else {
      stack_->pushViewController(page, false);
    }
    // Called by hand, after the name, id and any comparison are in place. Callers read the cell
    // name and load data only after this step.
    page->postPushAchievementListController();
    return page;
  }

  // Draws the stack in the key window and writes it to the build folder.
  void capture(const std::string& fileName) {
    // The frame matches the compositor's 320 by 480 size at scale 1.0, so one point is one pixel
    // and the page fills the picture.
    stack_->view().setFrame(ui::Rect::make(0, 0, 320, 480));
    window_->addSubview(ns::Ref<ui::View>(&stack_->view()));
    ui::Compositor compositor(320, 480, 1.0);
    compositor.compose(window_.get());
    std::optional<ns::Data> png = compositor.pngScreenshot();
    // Guards the dereference below. A failure here leaves capture() only; the calling test carries
    // on with its next page.
    ASSERT_TRUE(png);
    std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    // The only check on the drawn content: something was painted. No reference picture is
    // compared, so layout changes must be judged by eye.
    EXPECT_FALSE(compositor.isEmpty());
  }

  ns::Ref<ZDFramedNavigationController> stack_;
};

// Two choices are checked separately. Comparing with another player switches to the comparison
// cell, while comparing with oneself keeps the progression cell. The leading cell appears in both
// of those cases and is absent only without a comparison.
TEST_F(AchievementPages, TheCellFollowsTheComparisonAndTheLeadingCellAnyComparison) {
  struct Case {
    ns::Ref<ZDUser> compared;
    std::string cellName;
    bool leading;
  };
  const Case cases[] = {{nullptr, "AchievementProgressionList", false},
                        {player("77", "Rival"), "AchievementCompareList", true},
                        {player(scores_test::kUserId, "Me"), "AchievementProgressionList", true}};
  for (const Case& c : cases) {
    ns::Ref<ZDAchievementListController> page = pushedList(c.compared);
    EXPECT_EQ(page->achievementCellName(), c.cellName);
    page->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray({achievement("Curler", 50)}), false);
    ui::TableView& table = page->tableView();
    const int rows = table.numberOfRowsInSection(0);
    // One achievement is loaded, so the count is 1, plus 1 for the leading cell when there is one.
    EXPECT_EQ(rows, c.leading ? 2 : 1) << c.cellName;
    // Without a comparison, row 0 is the achievement itself, so this cast is expected to give
    // null.
    auto* leading = dynamic_cast<ZDDefaultLeadingCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, 0}));
    EXPECT_EQ(leading != nullptr, c.leading);
    if (leading != nullptr) {
      EXPECT_EQ(leading->headerLabel()->text(), "Free Kick");
    }
    // The achievement is the last row either way: index 1 below a leading cell, index 0 alone.
    ui::TableViewCell* row = table.cellForRowAtIndexPath(ui::IndexPath{0, rows - 1});
    EXPECT_EQ(row != nullptr ? row->reuseIdentifier().value_or("") : "none", c.cellName);
  }
  EXPECT_EQ(pushedList(nullptr)->getNoDataFoundMessage(), "There are no achievements for Free Kick");
}

// The edges matter here: 0.5 still counts as no progress, and 99.5 shows "99%", cut down rather
// than rounded up to 100.
TEST_F(AchievementPages, TheProgressBarShowsBetweenOneAndNinetyNinePercent) {
  struct Case {
    double percent;
    bool barShown;
    std::string bubble;
  };
  for (const Case& c : {Case{0, false, ""}, Case{100, false, ""}, Case{0.5, false, ""}, Case{50, true, "50%"},
                        Case{99.5, true, "99%"}}) {
    ns::Ref<ZDAchievementProgressionList> row =
        cell<ZDAchievementProgressionList>("AchievementProgressionList");
    ASSERT_NE(row, nullptr);
    row->changeResource(achievement("Curler", c.percent));
    // Frames are read below, so pending layout has to run first.
    row->layoutIfNeeded();
    EXPECT_EQ(!row->progressBar()->isHidden(), c.barShown) << c.percent;
    EXPECT_EQ(!row->progressBackground()->isHidden(), c.barShown) << c.percent;
    EXPECT_EQ(!row->progressionBubbleContainer()->isHidden(), c.barShown) << c.percent;
    if (c.barShown) {
      const ui::Rect bar = row->progressBar()->frame();
      const ui::Rect background = row->progressBackground()->frame();
      // The width follows the exact percent, not the whole number in the bubble. On a background
      // 200 wide, 99.5 percent gives a bar of 199 while the bubble says 99%.
      EXPECT_DOUBLE_EQ(bar.size.width, background.size.width * c.percent / 100) << c.percent;
      EXPECT_EQ(row->progressAmountBubbleLabel()->text(), c.bubble);
      const ui::Rect bubble = row->progressionBubbleContainer()->frame();
      EXPECT_DOUBLE_EQ(bubble.midX(), bar.maxX()) << "the bubble stands over the bar's end";
      EXPECT_DOUBLE_EQ(row->titleLabel()->frame().origin.y, 5);
    } else {
      EXPECT_DOUBLE_EQ(row->titleLabel()->frame().origin.y, row->unlockedIcon()->frame().origin.y)
          << "the title moves up to the icon's top";
      EXPECT_DOUBLE_EQ(row->descriptionLabel()->frame().origin.y, row->titleLabel()->frame().maxY());
    }
  }
}

// The two cells reveal a secret at different points. At 30 percent the progression cell already
// shows "Curler", while the comparison cell keeps title and description hidden until 100.
TEST_F(AchievementPages, SecretTextsHideUntilProgressOrUnlock) {
  constexpr const char* kSecret = "Secret";
  struct Case {
    double percent;
    std::string progressionTitle;
    std::string comparisonTitle;
  };
  for (const Case& c :
       {Case{0, kSecret, kSecret}, Case{30, "Curler", kSecret}, Case{100, "Curler", "Curler"}}) {
    ns::Ref<ZDAchievement> secret = achievement("Curler", c.percent, true, "77");
    ns::Ref<ZDAchievementProgressionList> alone =
        cell<ZDAchievementProgressionList>("AchievementProgressionList");
    alone->changeResource(secret);
    EXPECT_EQ(alone->titleLabel()->text(), c.progressionTitle) << c.percent;
    ns::Ref<ZDAchievementCompareListCell> compared =
        cell<ZDAchievementCompareListCell>("AchievementCompareList");
    compared->changeResource(secret);
    EXPECT_EQ(compared->titleLabel()->text(), c.comparisonTitle) << c.percent;
    // The left side is a std::string, so this compares the text and not two pointers.
    const std::string description = c.comparisonTitle == kSecret
                                        ? "You must unlock this achievement to view its description."
                                        : "Do Curler";
    EXPECT_EQ(compared->descriptionLabel()->text(), description) << c.percent;
  }
}

TEST_F(AchievementPages, TheComparisonIconsShowEachPlayersState) {
  constexpr const char* kLocked = "ZDLockedAchievementIcon.png";
  constexpr const char* kUnlocked = "ZDUnlockedAchievementIconNotSquare.png";
  // With a second icon shown, the first one stands for the compared player and the second for the
  // local user. For "77", mine false and theirs true give unlocked first and locked second. The
  // first icon has a URL only if it shows unlocked and the local user has the achievement too.
  struct Case {
    std::string comparedId;
    bool mine;
    bool theirs;
    bool secondShown;
    std::string first;
    bool firstHasUrl;
    std::string second;
  };
  const Case cases[] = {
      {"", true, false, false, kUnlocked, true, ""},
      {"", false, false, false, kLocked, false, ""},
      {scores_test::kUserId, true, true, false, kUnlocked, true, ""},
      {"77", true, true, true, kUnlocked, true, kUnlocked},
      {"77", false, true, true, kUnlocked, false, kLocked},
      {"77", true, false, true, kLocked, false, kUnlocked},
      {"77", false, false, true, kLocked, false, kLocked},
  };
  for (const Case& c : cases) {
    ns::Ref<ZDAchievementCompareListCell> row = cell<ZDAchievementCompareListCell>("AchievementCompareList");
    ASSERT_NE(row, nullptr);
    row->changeResource(achievement("Curler", c.mine ? 100 : 0, false, c.comparedId, c.theirs));
    const std::string label = "compared '" + c.comparedId + "' mine " + std::to_string(c.mine) + " theirs " +
                              std::to_string(c.theirs);
    EXPECT_EQ(!row->secondIconContainer()->isHidden(), c.secondShown) << label;
    EXPECT_EQ(defaultImageName(*row->firstUnlockedIcon()), c.first) << label;
    EXPECT_EQ(row->firstUnlockedIcon()->imageUrl().has_value(), c.firstHasUrl) << label;
    if (c.secondShown) {
      EXPECT_EQ(defaultImageName(*row->secondUnlockedIcon()), c.second) << label;
    }
    // The score container ends 5 points left of whichever icon container is its neighbour: the
    // second when shown, otherwise the parent of the first icon. If that neighbour starts at 270,
    // the score ends at 265.
    const ui::View& last =
        c.secondShown ? *row->secondIconContainer() : *row->firstUnlockedIcon()->superview();
    EXPECT_DOUBLE_EQ(row->gamerScoreContainer()->frame().maxX(), last.frame().origin.x - 5) << label;
  }
}

TEST_F(AchievementPages, PicturesOfTheScoreAndAchievementPages) {
  ns::Ref<ZDAchievementListController> alone = pushedList(nullptr);
  // The rows cover a finished, a half done, a secret untouched and a plain untouched achievement.
  alone->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray(
                          {achievement("Curler", 100), achievement("Wall Breaker", 50),
                           achievement("Top Corner", 0, true), achievement("Hat Trick", 0)}),
                      false);
  capture("i71a_achievements.png");

  ns::Ref<ZDAchievementListController> compared = pushedList(player("77", "Rival"));
  // The rows cover unlocked by both, unlocked by the rival only, and a secret that neither has.
  compared->onDataLoaded(
      ZDPaginatedSeries::paginatedSeriesFromArray({achievement("Curler", 100, false, "77", true),
                                                   achievement("Wall Breaker", 0, false, "77", true),
                                                   achievement("Top Corner", 0, true, "77", false)}),
      false);
  capture("i71a_achievements_compared.png");

  goOnline();
  // The board is defined before getLeaderboard() looks it up by the same id below.
  defineBoard("11");
  auto scores = ns::Ref<ZDHighScoreController>(
      dynamic_cast<ZDHighScoreController*>(ZDControllerLoader::load("HighScore").get()));
  scores->setLeaderboard(ZDLeaderboardService::getLeaderboard("11"));
  stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  stack_->pushViewController(scores, false);
  auto row = [](int rank, long long value, const std::string& name, const std::string& distance) {
    auto made = ns::make<ZDHighScore>();
    made->setRank(rank);
    made->setScore(value);
    made->setDisplayText(std::to_string(value));
    // The user id comes from the rank: rank 2 gives "902" and rank -1 gives "899". Equal ranks in
    // the two sections therefore share an id under different names.
    made->setUser(player(std::to_string(900 + rank), name));
    if (!distance.empty()) made->setDistanceText(distance);
    return made;
  };
  auto friends =
      ZDPaginatedSeries::paginatedSeriesFromArray({row(1, 4200, "Ann", "3"), row(2, 3100, "Bo", "")});
  auto everyone = ZDPaginatedSeries::paginatedSeriesFromArray(
      {row(1, 9900, "Cy", ""), row(2, 8800, "Di", "12"), row(-1, 0, "Ed", "")});
  // Here the outer series holds section descriptions, each with its own series of scores, whereas
  // the achievement pages get a flat series.
  scores->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray(
                           {ZDTableSectionDescription::sectionWithTitle("Friends", friends),
                            ZDTableSectionDescription::sectionWithTitle("Everyone", everyone)}),
                       false);
  capture("i71a_scores.png");

  auto boards = ns::Ref<ZDLeaderboardController>(
      dynamic_cast<ZDLeaderboardController*>(ZDControllerLoader::load("Leaderboard").get()));
  stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  stack_->pushViewController(boards, false);
  ZDPaginatedSeries::Objects list;
  for (const char* name : {"Classic", "Time Attack", "Target Practice"}) {
    auto board = ns::make<ZDLeaderboard>();
    board->setResourceId(name);
    board->setName(name);
    list.push_back(board);
  }
  boards->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray(list), false);
  capture("i71a_leaderboards.png");
}

}  // namespace
