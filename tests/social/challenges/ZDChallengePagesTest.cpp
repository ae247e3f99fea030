// The challenge list and detail pages with their header, description block and cells, as the
// layouts build them: the requests each list type makes, tabs, titles and no-data texts, what a row
// push opens, the rows' texts and icons, the unviewed count, the start button and the header's
// height, and accepting a challenge (one-shot warning and data download in either order, a failed
// download). Pictures of the list and detail pages are written under the build folder.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "ZDChallengeFixture.h"
#include "platform/ui/UiTestSupport.h"
#include "core/ZDDelegatesContainer.h"
#include "core/ZDImageLoader.h"
#include "pages/ZDChallengeDefinitionStatsCell.h"
#include "pages/ZDChallengeDetailController.h"
#include "pages/ZDChallengeDetailHeaderController.h"
#include "pages/ZDChallengeListController.h"
#include "pages/ZDChallengeToUserCell.h"
#include "pages/ZDDashboardPagesRegistration.h"
#include "services/ZDChallenge.h"
#include "services/ZDChallengeDefinitionService.h"
#include "services/ZDChallengeDefinitionStats.h"
#include "services/ZDChallengeService.h"
#include "support/RunLoopPump.h"
#include "ui/AlertView.h"
#include "ui/Compositor.h"
#include "ui/Label.h"
#include "ui/PngEncoder.h"
#include "ui/Window.h"
#include "ui/ZDControllerLoader.h"
#include "ui/ZDFramedNavigationController.h"
#include "ui/ZDTabbedPageHeaderController.h"

namespace {

using challenge_test::ChallengeFixture;
using challenge_test::RecordingGame;

constexpr const char* kThisGame = "3";
constexpr const char* kDataPath = "/challenges/77/data.blob";

ns::Ref<ZDUser> user(const std::string& id, const std::string& name) {
  auto made = ns::make<ZDUser>();
  made->setResourceId(id);
  made->setName(name);
  return made;
}

ns::Ref<ZDChallengeDefinition> definition(const std::string& title, bool multiAttempt,
                                          const std::string& application = kThisGame) {
  auto made = ns::make<ZDChallengeDefinition>();
  made->setResourceId("5");
  made->setTitle(title);
  made->setMultiAttempt(multiAttempt);
  made->setClientApplicationId(application);
  return made;
}

struct ChallengeSpec {
  std::string id = "1";
  ns::Ref<ZDUser> challenger = user("8", "Sender");
  ns::Ref<ZDUser> recipient = user(challenge_test::kLocalUserId, "Player");
  bool completed = false;
  int result = 0;
  bool viewed = false;
  bool multiAttempt = false;
  std::string application = kThisGame;
  std::optional<std::string> message = std::nullopt;
};

ns::Ref<ZDChallengeToUser> challengeToUser(const ChallengeSpec& spec) {
  auto sent = ns::make<ZDChallenge>();
  sent->setResourceId("c" + spec.id);
  sent->setChallengeDefinition(definition("Curler", spec.multiAttempt, spec.application));
  sent->setChallenger(spec.challenger);
  sent->setChallengeDescription("Beat my curler");
  sent->setUserMessage(spec.message);
  auto made = ns::make<ZDChallengeToUser>();
  made->setResourceId(spec.id);
  made->setChallenge(sent);
  made->setRecipient(spec.recipient);
  made->setIsCompleted(spec.completed);
  made->setResult(spec.result);
  made->setHasBeenViewed(spec.viewed ? "1" : "0");
  made->setResultDescription("%@ scored");
  return made;
}

ns::Ref<ZDChallengeDefinitionStats> stats(const std::string& wins, const std::string& losses,
                                          const std::optional<std::string>& comparedWins) {
  auto made = ns::make<ZDChallengeDefinitionStats>();
  made->setResourceId("5");
  made->setChallengeDefinition(definition("Curler", true));
  made->setLocalUsersWins(wins);
  made->setLocalUsersLosses(losses);
  made->setLocalUsersTies("2");
  if (comparedWins) made->setComparedUsersWins(*comparedWins);
  return made;
}

// A challenge as the server sends it: challenge 77 of type 5 "Curler".
struct ChallengeXml {
  std::string id = "1";
  std::string challengerId = "8";
  std::string recipientId = challenge_test::kLocalUserId;
  std::string recipientName = "Player";
  std::string result = "";  // the wire word; "" while open
  bool multiAttempt = false;
  std::string application = kThisGame;
  std::string message = "Hi";
  bool viewed = true;
};

std::string challengeXml(const ChallengeXml& c) {
  const auto user = [](const std::string& userId, const std::string& name) {
    return "<user><id>" + userId + "</id><name>" + name + "</name></user>";
  };
  const std::string challengerName = c.challengerId == challenge_test::kLocalUserId ? "Player" : "Sender";
  return "<challenges_user><id>" + c.id + "</id><result_text>%@ scored</result_text><result>" + c.result +
         "</result><completed_at>" + (c.result.empty() ? "" : "2026-12-01T10:00:00Z") + "</completed_at><viewed>" +
         (c.viewed ? "true" : "") + "</viewed><attempts>2</attempts><challenge><id>77</id>"
         "<description>Beat my curler</description><user_message>" + c.message +
         "</user_message><user_data_url>/empty.blob</user_data_url><challenge_definition><id>5</id>"
         "<name>Curler</name><client_application_id>" + c.application + "</client_application_id><multi_attempt>" +
         (c.multiAttempt ? "1" : "0") + "</multi_attempt></challenge_definition>" +
         user(c.challengerId, challengerName) + "</challenge>" + user(c.recipientId, c.recipientName) +
         "</challenges_user>";
}

std::string resourcesXml(const std::vector<ChallengeXml>& challenges) {
  std::string body = "<resources>";
  for (const ChallengeXml& c : challenges) body += challengeXml(c);
  return body + "</resources>";
}

std::string fileName(const ns::Ref<ui::Image>& image) {
  return image ? std::filesystem::path(image->name()).filename().string() : "";
}

class ChallengePages : public ChallengeFixture {
 protected:
  void SetUp() override {
    ChallengeFixture::SetUp();
    ZDChallengeDefinitionService::initializeService();
    ZDRegisterDashboardPages();
    ZuraDuzav::setClientApplicationId(std::string(kThisGame));
    game_ = ns::make<RecordingGame>();
    ZuraDuzav::setDelegates(ZDDelegatesContainer::containerWithZuraDuzavDelegate(nullptr, game_, nullptr));
    ZuraDuzav::setUnviewedChallengesCount(0);
    // The game bundle's images, so that the pages show what a player sees; drawn stand-ins for the
    // ones the tests read when the bundle has not been built.
    const std::filesystem::path built = std::filesystem::path(TEST_BINARY_DIR) / "game" / "bundle";
    if (std::filesystem::exists(built)) {
      for (const auto& entry : std::filesystem::directory_iterator(built)) {
        if (entry.path().extension() == ".png")
          std::filesystem::copy_file(entry.path(), folder_ / "bundle" / entry.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
      }
    }
    for (const char* name : {"ZDChallengeIconWon.png", "ZDChallengeIconLost.png", "ZDChallengeIconTied.png",
                             "ZDChallengeIconNew.png", "ZDChallengeWinnerIcon.png"}) {
      const std::filesystem::path path = folder_ / "bundle" / name;
      if (std::filesystem::exists(path)) continue;
      const std::optional<ns::Data> png =
          ui::encodePng(ui_test::paintedPixels(14, 14, [](int, int) { return std::array<std::uint8_t, 4>{200, 40, 40, 255}; }));
      ASSERT_TRUE(png);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    }
    window_ = ns::make<ui::Window>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
    window_->makeKeyAndVisible();
  }

  void TearDown() override {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->view().removeFromSuperview();
    stack_ = nullptr;
    window_ = nullptr;
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ZuraDuzav::setDelegates(nullptr);
    game_ = nullptr;
    ZDChallengeDefinitionService::shutdownService();
    ChallengeFixture::TearDown();
  }

  template <typename Page>
  static ns::Ref<Page> load(const char* name) {
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(name);
    return ns::Ref<Page>(dynamic_cast<Page*>(loaded.get()));
  }

  // The page pushed on a framed stack in the window, compared with the user (none for null).
  void push(const ns::Ref<ui::ViewController>& page, const ns::Ref<ZDUser>& compared = nullptr) {
    if (stack_) stack_->view().removeFromSuperview();
    stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
    stack_->view().setFrame(ui::Rect::make(0, 0, 320, 480));
    window_->addSubview(ns::Ref<ui::View>(&stack_->view()));
    if (compared) {
      stack_->pushViewControllerInContextOfLocalUserComparedTo(page, false, compared);
    } else {
      stack_->pushViewController(page, false);
    }
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
  }

  // A list of the type on a stack, with its rows shown.
  ns::Ref<ZDChallengeListController> shownList(int type, ZDPaginatedSeries::Objects rows,
                                               const ns::Ref<ZDUser>& compared = nullptr) {
    auto list = load<ZDChallengeListController>("ChallengeList");
    list->setListType(type);
    push(list, compared);
    list->onDataLoaded(ZDPaginatedSeries::paginatedSeriesFromArray(std::move(rows)), false);
    stack_->view().layoutIfNeeded();
    list->tableView().layoutIfNeeded();
    return list;
  }

  template <typename Cell>
  static ns::Ref<Cell> cellFor(const char* name, ns::Object& resource) {
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell(name);
    auto cell = ns::Ref<Cell>(dynamic_cast<Cell*>(loaded.get()));
    if (cell) cell->changeResource(ns::Ref<ns::Object>(&resource));
    return cell;
  }

  static std::string tagText(ui::View& view, int tag) {
    auto* label = dynamic_cast<ui::Label*>(view.viewWithTag(tag));
    return label != nullptr ? label->text() : "<none>";
  }
  static bool tagShown(ui::View& view, int tag) {
    ui::View* found = view.viewWithTag(tag);
    return found != nullptr && !found->isHidden();
  }
  static std::string tagImage(ui::View& view, int tag) {
    auto* image = dynamic_cast<ui::ImageView*>(view.viewWithTag(tag));
    return image != nullptr ? fileName(image->image()) : "<none>";
  }

  // Of the last request to the path, the named parameters' values ("-" for an absent one).
  std::vector<std::string> lastParameters(const std::string& path, const std::vector<std::string>& names) const {
    const std::vector<standin::RecordedRequest> found = requestsTo(path);
    std::vector<std::string> values;
    for (const std::string& name : names)
      values.push_back(found.empty() ? "no request" : found.back().parameter(name).value_or("-"));
    return values;
  }

  // A detail page pushed and loaded from the stand-in: challenge 77 for the local player, of the
  // one-shot type 6 of this game, with data.
  ns::Ref<ZDChallengeDetailController> loadedDetail() {
    auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
    detail->setChallengeId("77");
    push(detail);
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return detail->userChallenge() != nullptr; }));
    return detail;
  }

  void scriptData(double delay, int status = 200) {
    standin::ScriptedReply data;
    data.path = kDataPath;
    data.body = "kick record";
    data.status = status;
    data.delaySeconds = delay;
    data.requireSignature = false;
    server_.scriptReply(data);
  }

  static ns::Ref<ui::AlertView> visibleAlert(const std::string& title) {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) {
      if (alert->title() == title) return alert;
    }
    return nullptr;
  }

  // Draws the window and writes it to the build folder.
  void capture(const std::string& name) {
    ui::Compositor compositor(320, 480, 1.0);
    compositor.compose(window_.get());
    std::optional<ns::Data> png = compositor.pngScreenshot();
    ASSERT_TRUE(png);
    std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
    EXPECT_FALSE(compositor.isEmpty());
  }

  ns::Ref<RecordingGame> game_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ZDFramedNavigationController> stack_;
};

// ---- The list ----

TEST_F(ChallengePages, EachListTypeAsksForItsListWithTheComparedUser) {
  const std::vector<std::string> names{"incomplete", "challenge_definition_stats", "page", "compared_user_id"};
  struct Case {
    int type;
    ns::Ref<ZDUser> compared;
    std::string path;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, nullptr, "/challenges_users.xml", {"1", "-", "1", "-"}},
      {0, user("9", "Rival"), "/challenges_users.xml", {"1", "-", "1", "9"}},
      {2, nullptr, "/challenge_definitions.xml", {"-", "1", "1", "-"}},
      {2, user("9", "Rival"), "/challenge_definitions.xml", {"-", "1", "1", "9"}},
  };
  for (const Case& c : cases) {
    server_.clearRequests();
    auto list = load<ZDChallengeListController>("ChallengeList");
    list->setListType(c.type);
    push(list, c.compared);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return list->sections().has_value(); })) << c.path;
    EXPECT_EQ(requestsTo(c.path).size(), 1u) << c.path;
    EXPECT_EQ(lastParameters(c.path, names), c.expected) << c.path << " type " << c.type;
  }
}

TEST_F(ChallengePages, TheTabsSwitchBetweenPendingAndTheTypesAndATypeRowOpensItsHistory) {
  auto list = load<ZDChallengeListController>("ChallengeList");
  push(list);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return list->sections().has_value(); }));
  auto* tabs = dynamic_cast<ZDTabbedPageHeaderController*>(list->tableHeaderController());
  ASSERT_NE(tabs, nullptr);
  std::vector<std::string> names;
  for (const auto& item : tabs->tabBar()->items()) names.push_back(item->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Pending", "History"}));
  EXPECT_EQ(list->sections()->front()->title(), "Pending Challenges");

  script("GET", "/challenge_definitions.xml", 200,
         "<resources><challenge_definition_stats><id>5</id><challenge_definition><id>5</id><name>Curler</name>"
         "</challenge_definition><local_users_wins>3</local_users_wins></challenge_definition_stats></resources>");
  tabs->tabBarDidSelectTabNamed(*tabs->tabBar(), "History");
  EXPECT_EQ(list->listType(), ZDChallengeListController::kTypes);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo("/challenge_definitions.xml").size() == 1; }));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    return list->sections() && list->sections()->front()->title() == std::optional<std::string>("Challenge Types");
  }));
  // The types' own section header view, with the title at tag 1.
  ns::Ref<ui::View> header = list->tableViewViewForHeaderInSection(list->tableView(), 0);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(tagText(*header, 1), "Challenge Types");
  EXPECT_EQ(list->createPlainTableSectionHeader(1), nullptr) << "past the last section";

  list->setClientApplicationId(std::string("12"));
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 0});
  auto* history = dynamic_cast<ZDChallengeListController*>(stack_->topViewController());
  ASSERT_NE(history, nullptr);
  ASSERT_NE(history, list.get());
  history->viewWillAppear(false);
  history->viewDidAppear(false);
  EXPECT_EQ(history->listType(), ZDChallengeListController::kTypeHistory);
  EXPECT_EQ(history->clientApplicationId(), std::optional<std::string>("12"));
  ASSERT_NE(history->challengeDefinitionStats(), nullptr);
  EXPECT_EQ(history->challengeDefinitionStats()->challengeDefinition()->title(), "Curler");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return history->sections().has_value(); }));
  EXPECT_EQ(history->tableHeaderController(), nullptr) << "no tabs on a type's history";
  EXPECT_EQ(lastParameters("/challenges_users.xml", {"history", "challenge_definition_id", "client_application_id"}),
            (std::vector<std::string>{"1", "5", "12"}));
  EXPECT_EQ(history->sections()->front()->title(), "Challenge History");
}

TEST_F(ChallengePages, NoDataTextsFollowTheComparisonAndTheGame) {
  struct Case {
    int type;
    ns::Ref<ZDUser> compared;
    std::optional<std::string> application;
    std::string text;
  };
  const std::string game = ZuraDuzav::applicationDisplayName();
  const Case cases[] = {
      {0, user("9", "Rival"), std::nullopt, "There are no pending challenges between you and Rival."},
      {1, user("9", "Rival"), std::nullopt, "There have not been any challenges between you and Rival."},
      {2, user("9", "Rival"), std::nullopt, "There are no available challenge types for " + game + " at this moment."},
      {0, nullptr, std::string("12"), "You have no pending challenges for this game."},
      {1, nullptr, std::string("12"), "You have not sent or received any challenges of this type."},
      {2, nullptr, std::string("12"), "You have not sent or received any challenges of this type."},
      {0, nullptr, std::string(kThisGame), "You don't have any pending challenges for " + game + "."},
      {2, nullptr, std::nullopt, "You don't have any pending challenges for " + game + "."},
  };
  for (const Case& c : cases) {
    auto list = load<ZDChallengeListController>("ChallengeList");
    list->setListType(c.type);
    list->setClientApplicationId(c.application);
    push(list, c.compared);
    EXPECT_EQ(list->getNoDataFoundMessage(), c.text);
  }
}

TEST_F(ChallengePages, ARowPushesTheDetailOfItsChallenge) {
  auto sent = ns::make<ZDChallenge>();
  sent->setResourceId("c9");
  sent->setChallengeDefinition(definition("Curler", true));
  struct Case {
    int type;
    ns::Ref<ns::Object> row;
    std::optional<std::string> detailId;
  };
  const Case cases[] = {{0, challengeToUser({}), "c1"},
                        {1, challengeToUser({}), "c1"},
                        {1, sent, "c9"},
                        {0, sent, std::nullopt}};
  for (const Case& c : cases) {
    auto list = shownList(c.type, {c.row});
    list->setClientApplicationId(std::string("12"));
    const int row = list->tableView().numberOfRowsInSection(0) - 1;
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, row});
    auto* detail = dynamic_cast<ZDChallengeDetailController*>(stack_->topViewController());
    EXPECT_EQ(detail != nullptr, c.detailId.has_value()) << "type " << c.type;
    if (detail == nullptr || !c.detailId) continue;
    EXPECT_EQ(detail->challengeId(), *c.detailId);
    EXPECT_EQ(detail->clientApplicationId(), std::optional<std::string>("12"));
  }
}

// ---- The rows ----

TEST_F(ChallengePages, AChallengeRowShowsTheOtherSideAndTheResultFromTheLocalPlayersSide) {
  const ns::Ref<ZDUser> me = user(challenge_test::kLocalUserId, "Player");
  const ns::Ref<ZDUser> friendUser = user("8", "Sender");
  struct Case {
    ChallengeSpec spec;
    std::string name;
    bool sentMark;
    std::string status;  // "" for hidden
    std::string message;
  };
  const Case cases[] = {
      {{.challenger = friendUser, .recipient = me, .viewed = true}, "From Sender", false, "", "Beat my curler"},
      {{.challenger = friendUser, .recipient = me, .completed = true, .result = 1, .message = "Go"},
       "From Sender", false, "ZDChallengeIconWon.png", "Go"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 1}, "To Sender", true,
       "ZDChallengeIconLost.png", "Beat my curler"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 2}, "To Sender", true,
       "ZDChallengeIconWon.png", "Beat my curler"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 3}, "To Sender", true,
       "ZDChallengeIconTied.png", "Beat my curler"},
      {{.challenger = me, .recipient = friendUser}, "To Sender", true, "", "Beat my curler"},
      {{.challenger = friendUser, .recipient = me}, "From Sender", false, "ZDChallengeIconNew.png", "Beat my curler"},
  };
  for (const Case& c : cases) {
    ns::Ref<ZDChallengeToUser> challenge = challengeToUser(c.spec);
    auto cell = cellFor<ZDChallengeToUserCell>("ChallengeToUser", *challenge);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kNameTag), c.name);
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kTitleTag), "Curler");
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kMessageTag), c.message);
    EXPECT_EQ(tagShown(*cell, ZDChallengeToUserCell::kSentIndicatorTag), c.sentMark) << c.name;
    const bool statusShown = tagShown(*cell, ZDChallengeToUserCell::kStatusIconTag);
    EXPECT_EQ(statusShown ? tagImage(*cell, ZDChallengeToUserCell::kStatusIconTag) : "", c.status) << c.name;
  }
}

TEST_F(ChallengePages, OnlyRowsTheTableShowsLowerTheUnviewedCountOncePerChallengeAndThisGamesOnly) {
  constexpr int kRows = 20;
  ZDPaginatedSeries::Objects rows;
  for (int n = 0; n < kRows; ++n) rows.push_back(challengeToUser({.id = std::to_string(n)}));
  ZuraDuzav::setUnviewedChallengesCount(kRows);
  auto list = shownList(0, rows);
  ui::TableView& table = list->tableView();
  const size_t shown = table.indexPathsForVisibleRows().size();
  ASSERT_GT(shown, 0u);
  ASSERT_LT(shown, static_cast<size_t>(kRows)) << "the test needs rows below the screen";
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), kRows - static_cast<int>(shown))
      << "rows measured for their height but never shown were counted as viewed";

  // Shown again (a reload of the same records): not counted twice.
  table.reloadData();
  table.layoutIfNeeded();
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), kRows - static_cast<int>(shown));

  // Never below 0, and another game's challenges leave the count alone.
  ZuraDuzav::setUnviewedChallengesCount(0);
  ns::Ref<ZDChallengeToUser> fresh = challengeToUser({.id = "30"});
  cellFor<ZDChallengeToUserCell>("ChallengeToUser", *fresh);
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 0);
  EXPECT_TRUE(fresh->hasDecrementedChallengeCount());
  ZuraDuzav::setUnviewedChallengesCount(4);
  ns::Ref<ZDChallengeToUser> other = challengeToUser({.id = "31", .application = "12"});
  auto otherCell = cellFor<ZDChallengeToUserCell>("ChallengeToUser", *other);
  EXPECT_EQ(tagImage(*otherCell, ZDChallengeToUserCell::kStatusIconTag), "ZDChallengeIconNew.png");
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 4);
}

TEST_F(ChallengePages, TheTypeRowMarksTheLeadingSideOnlyInAComparison) {
  struct Case {
    std::string wins, losses;
    std::optional<std::string> comparedWins;
    std::string first, secondHeader, second;
    int leader;  // 0 none, 1 the compared player's column, 2 the local player's
  };
  const Case cases[] = {{"3", "1", std::nullopt, "3", "Losses", "1", 0},
                        {"3", "1", std::string("5"), "5", "Wins", "3", 1},
                        {"3", "1", std::string("1"), "1", "Wins", "3", 2},
                        {"3", "1", std::string("3"), "3", "Wins", "3", 0}};
  for (const Case& c : cases) {
    ns::Ref<ZDChallengeDefinitionStats> record = stats(c.wins, c.losses, c.comparedWins);
    auto cell = cellFor<ZDChallengeDefinitionStatsCell>("ChallengeDefinitionStats", *record);
    ASSERT_NE(cell, nullptr);
    const std::string label = c.first + " against " + c.second;
    EXPECT_EQ(cell->titleLabel()->text(), "Curler");
    EXPECT_EQ(cell->winsLabel()->text(), c.first) << label;
    EXPECT_EQ(cell->lossesOrComparisonHeader()->text(), c.secondHeader) << label;
    EXPECT_EQ(cell->lossesOrComparisonLabel()->text(), c.second) << label;
    EXPECT_EQ(cell->tiesLabel()->text(), "2");
    EXPECT_EQ(!cell->winnerIcon()->isHidden(), c.leader != 0) << label;
    const ui::Colour plain = cell->tiesLabel()->textColour();
    const ui::Colour green = ZDChallengeDefinitionStatsCell::winnerColour();
    EXPECT_EQ(cell->winsLabel()->textColour(), c.leader == 1 ? green : plain) << label;
    EXPECT_EQ(cell->lossesOrComparisonLabel()->textColour(), c.leader == 2 ? green : plain) << label;
    if (c.leader == 0) {
      EXPECT_DOUBLE_EQ(cell->winsHeader()->center().x, cell->winsLabel()->center().x);
      continue;
    }
    ui::Label& header = c.leader == 1 ? *cell->winsHeader() : *cell->lossesOrComparisonHeader();
    ui::Label& count = c.leader == 1 ? *cell->winsLabel() : *cell->lossesOrComparisonLabel();
    const double half = std::round(cell->winnerIcon()->image()->size().width / 2) + 3;
    EXPECT_DOUBLE_EQ(header.center().x, count.center().x + half - 2) << label;
    EXPECT_DOUBLE_EQ(cell->winnerIcon()->center().x, header.center().x - 2 * half) << label;
  }
}

// ---- The detail page ----

TEST_F(ChallengePages, TheStartButtonIsOnlyForThisGamesOpenChallengeOfTheLocalPlayer) {
  const std::string me = challenge_test::kLocalUserId;
  struct Case {
    std::string challenger, recipient, result, application;
    bool start;
  };
  const Case cases[] = {{"8", me, "", kThisGame, true},
                        {me, "8", "", kThisGame, false},
                        {"8", me, "lose", kThisGame, false},
                        {"8", me, "", "12", false}};
  for (const Case& c : cases) {
    const std::string label = c.challenger + " to " + c.recipient + " " + c.result + " of " + c.application;
    script("GET", "/challenges_users.xml", 200,
           resourcesXml({{.challengerId = c.challenger, .recipientId = c.recipient, .result = c.result,
                          .application = c.application}}));
    auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
    detail->setChallengeId("77");
    push(detail);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return detail->tableHeaderController() != nullptr; }));
    auto* header = dynamic_cast<ZDChallengeDetailHeaderController*>(detail->tableHeaderController());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(detail->userChallenge(), nullptr);
    EXPECT_EQ(!header->startChallengeButton()->isHidden(), c.start) << label;
    EXPECT_EQ(header->challengeDescriptionContainer()->titleLabel()->text(), "Curler");
    EXPECT_EQ(header->challengeDescriptionContainer()->challengerUserMessageLabel()->text(), "Hi");
    // The height: the button's bottom edge, or else the bubble's, plus 20.
    const ui::View& frame = *header->challengeDescriptionContainer();
    const double bottom = c.start ? header->startChallengeButton()->frame().maxY()
                                  : frame.frame().origin.y +
                                        header->challengeDescriptionContainer()->speechBubble()->frame().maxY();
    EXPECT_DOUBLE_EQ(header->view().frame().size.height, bottom + 20) << label;
    EXPECT_EQ(detail->title(), "Challenge");
  }
}

TEST_F(ChallengePages, ADetailWithoutAnApplicationAsksForItsRecipientsAndOpensTheirProfiles) {
  auto detail = loadedDetail();
  ASSERT_EQ(requestsTo("/challenges_users.xml").size(), 1u);
  EXPECT_EQ(lastParameters("/challenges_users.xml", {"challenge_id", "client_application_id", "page"}),
            (std::vector<std::string>{"77", kThisGame, "1"}));
  EXPECT_EQ(detail->userChallenge()->recipient()->name(), "Player");
  EXPECT_EQ(detail->sections()->front()->title(), "People Who Received This Challenge");
  auto* row = detail->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 0});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(tagText(*row, 2), "Player");
  EXPECT_EQ(tagText(*row, 5), "Challenge not completed yet.");
  EXPECT_FALSE(tagShown(*row, 7)) << "a one-shot challenge counts no tries";
}

TEST_F(ChallengePages, AOneShotChallengeStartsOnceTheWarningIsGoneAndTheDataIsInEitherWay) {
  for (const bool warningFirst : {true, false}) {
    game_->calls.clear();
    scriptData(warningFirst ? 0.4 : 0);
    auto detail = loadedDetail();
    detail->acceptChallenge();
    ns::Ref<ui::AlertView> warning = visibleAlert("One Shot Challenge");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->message(), "You only have one attempt to beat this challenge!");
    EXPECT_EQ(warning->numberOfButtons(), 1);
    EXPECT_EQ(warning->buttonTitleAtIndex(0), "OK");
    if (warningFirst) {
      ASSERT_TRUE(warning->pressButton(0));
      EXPECT_TRUE(game_->calls.empty()) << "started before the data came";
    } else {
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo(kDataPath).size() == 1; }));
      pumpFor(0.3);
      EXPECT_TRUE(game_->calls.empty()) << "started under the warning";
      ASSERT_TRUE(warning->pressButton(0));
    }
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !game_->calls.empty(); }));
    EXPECT_EQ(game_->calls,
              std::vector<std::string>{"launched " + detail->userChallenge()->resourceId().value_or("") + " kick record"})
        << warningFirst;
    EXPECT_EQ(detail->oneShotAlert(), nullptr);
  }
}

TEST_F(ChallengePages, AMultiAttemptChallengeWithoutDataStartsAtOnce) {
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  push(detail);
  ns::Ref<ZDChallengeToUser> own = challengeToUser({.multiAttempt = true});
  detail->setUserChallenge(own);
  detail->acceptChallenge();
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  EXPECT_EQ(game_->calls, std::vector<std::string>{"launched 1 no data"});
}

TEST_F(ChallengePages, AFailedDownloadShowsItsErrorAndStartsNothing) {
  scriptData(0, 404);
  auto detail = loadedDetail();
  detail->acceptChallenge();
  ASSERT_TRUE(visibleAlert("One Shot Challenge")->pressButton(0));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return visibleAlert("Error downloading data") != nullptr; }));
  ns::Ref<ui::AlertView> error = visibleAlert("Error downloading data");
  EXPECT_EQ(error->message(), "Please try again.");
  EXPECT_EQ(error->buttonTitleAtIndex(0), "OK");
  pumpFor(0.2);
  EXPECT_TRUE(game_->calls.empty());
  EXPECT_EQ(stack_->topViewController(), detail.get()) << "the page stays";
}

TEST_F(ChallengePages, WithoutAChallengeDelegateNothingStartsAndTheDashboardStays) {
  ZuraDuzav::setDelegates(nullptr);
  ZuraDuzav::launchDashboard();
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  push(detail);
  detail->setUserChallenge(challengeToUser({.multiAttempt = true}));
  detail->acceptChallenge();
  EXPECT_NE(ZuraDuzav::getRootController(), nullptr);
  EXPECT_TRUE(game_->calls.empty());
}

TEST_F(ChallengePages, PicturesOfTheListAndTheDetail) {
  const std::string me = challenge_test::kLocalUserId;
  script("GET", "/challenges_users.xml", 200,
         resourcesXml({{.id = "1", .message = "Top corner, no dip", .viewed = false},
                       {.id = "2", .result = "win", .message = ""},
                       {.id = "3", .challengerId = me, .recipientId = "9", .recipientName = "Rival"},
                       {.id = "4", .challengerId = me, .recipientId = "9", .recipientName = "Rival", .result = "win"}}));
  auto list = load<ZDChallengeListController>("ChallengeList");
  push(list);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return list->tableHeaderController() != nullptr; }));
  stack_->view().layoutIfNeeded();
  capture("i75_challenge_list.png");

  shownList(2, {stats("3", "1", std::nullopt), stats("2", "4", std::string("5"))}, user("9", "Rival"));
  capture("i75_challenge_types.png");

  script("GET", "/challenges_users.xml", 200,
         resourcesXml({{.id = "1", .multiAttempt = true, .message = "Bend it round the wall, if you can"},
                       {.id = "2", .recipientId = "9", .recipientName = "Rival", .result = "lose", .multiAttempt = true,
                        .message = "Bend it round the wall, if you can"}}));
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  detail->setChallengeId("77");
  push(detail);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return detail->tableHeaderController() != nullptr; }));
  stack_->view().layoutIfNeeded();
  detail->tableView().layoutIfNeeded();
  capture("i75_challenge_detail.png");
}

}  // namespace
