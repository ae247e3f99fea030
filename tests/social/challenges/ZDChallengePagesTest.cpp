// The challenge list and detail pages with their header, description block and cells, as the
// layouts build them: the requests each list type makes, tabs, titles and no-data texts, what a row
// push opens, the rows' texts and icons, the unviewed count, the start button and the header's
// height, and accepting a challenge (one-shot warning and data download in either order, a failed
// download). Pictures of the list and detail pages are written under the build folder.
#include <gtest/gtest.h>

#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/challenges/ZDChallengeDefinitionStatsCell.h"
#include "social/pages/challenges/ZDChallengeDetailHeaderController.h"
#include "social/pages/challenges/ZDChallengeToUserCell.h"
#include "tests/social/challenges/ZDChallengePagesFixture.h"

namespace challenge_test {
namespace {

// ---- The list ----

TEST_F(ChallengePages, EachListTypeAsksForItsListWithTheComparedUser) {
  // The order of these names is the order of the entries in `expected`. For type 0 compared with
  // user 9 the request has to carry incomplete 1, page 1 and compared_user_id 9, while
  // challenge_definition_stats stays at "-".
  const std::vector<std::string> names{"incomplete", "challenge_definition_stats", "page",
                                       "compared_user_id"};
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
    // The server's request log outlives a round and two cases in a row share a path, so without
    // this the count of 1 below would include the previous case's request.
    server_.clearRequests();
    auto list = load<ZDChallengeListController>("ChallengeList");
    // The type and the compared user have to be in place by the time the page appears, because the
    // push sets off the load whose parameters are checked.
    list->setListType(c.type);
    push(list, c.compared);
    // `sections()` is an empty optional until an answer has been worked into the table, so a value
    // here means that the request has been sent and answered.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return list->sections().has_value(); })) << c.path;
    EXPECT_EQ(requestsTo(c.path).size(), 1u) << c.path;
    EXPECT_EQ(lastParameters(c.path, names), c.expected) << c.path << " type " << c.type;
  }
}

// Walks one list object through two of its types and then on to a second list object. The first
// load uses the type a fresh controller starts with, since none is set here.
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

  // Scripted before the tab is switched, because the switch itself sends the request that takes
  // this answer.
  script(
      "GET", "/challenge_definitions.xml", 200,
      "<resources><challenge_definition_stats><id>5</id><challenge_definition><id>5</id><name>Curler</name>"
      "</challenge_definition><local_users_wins>3</local_users_wins></challenge_definition_stats></"
      "resources>");
  // Calls the tab bar's delegate method directly in place of a tap. The tab is identified by its
  // name, so the string has to match the one in the list checked above.
  tabs->tabBarDidSelectTabNamed(*tabs->tabBar(), "History");
  EXPECT_EQ(list->listType(), ZDChallengeListController::kTypes);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
      [&] { return requestsTo("/challenge_definitions.xml").size() == 1; }));
  // Waiting for `has_value()` would not do here: the sections of the pending list may still be in
  // place and would end the wait at once. The new title shows that the types have replaced them.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    return list->sections() &&
           list->sections()->front()->title() == std::optional<std::string>("Challenge Types");
  }));
  // The types' own section header view, with the title at tag 1.
  ns::Ref<ui::View> header = list->tableViewViewForHeaderInSection(list->tableView(), 0);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(tagText(*header, 1), "Challenge Types");
  EXPECT_EQ(list->createPlainTableSectionHeader(1), nullptr) << "past the last section";

  // Set on the types list alone; the row push has to hand it on, which the history's own id and
  // its request parameter confirm further down.
  list->setClientApplicationId(std::string("12"));
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, 0});
  auto* history = dynamic_cast<ZDChallengeListController*>(stack_->topViewController());
  ASSERT_NE(history, nullptr);
  // The history page is of the same class as the page that opened it, so the cast above would also
  // succeed if nothing had been pushed. This comparison proves that there is a new page.
  ASSERT_NE(history, list.get());
  // This page was pushed by the row and not by the fixture's `push`, so the test sends it the
  // appearance calls itself before waiting for its load.
  history->viewWillAppear(false);
  history->viewDidAppear(false);
  EXPECT_EQ(history->listType(), ZDChallengeListController::kTypeHistory);
  EXPECT_EQ(history->clientApplicationId(), std::optional<std::string>("12"));
  // The row hands over its whole record, not just an id: the name can be read from it straight
  // away, and the request checked below is narrowed to definition 5.
  ASSERT_NE(history->challengeDefinitionStats(), nullptr);
  EXPECT_EQ(history->challengeDefinitionStats()->challengeDefinition()->title(), "Curler");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return history->sections().has_value(); }));
  EXPECT_EQ(history->tableHeaderController(), nullptr) << "no tabs on a type's history";
  EXPECT_EQ(lastParameters("/challenges_users.xml",
                           {"history", "challenge_definition_id", "client_application_id"}),
            (std::vector<std::string>{"1", "5", "12"}));
  EXPECT_EQ(history->sections()->front()->title(), "Challenge History");
}

// Which text is chosen depends on the list type, the compared user and the application set on the
// page, so the cases vary all three.
TEST_F(ChallengePages, NoDataTextsFollowTheComparisonAndTheGame) {
  struct Case {
    int type;
    ns::Ref<ZDUser> compared;
    std::optional<std::string> application;
    std::string text;
  };
  // Taken from the facade, so that the expected texts follow whatever name the game is set up
  // with.
  const std::string game = ZuraDuzav::applicationDisplayName();
  // With a compared user, each of the three types has its own text. Without one, a foreign
  // application such as "12" gives one text for type 0 and another shared by types 1 and 2. This
  // game's own id and no id at all end in the same text, even for type 2 in the last case.
  const Case cases[] = {
      {0, user("9", "Rival"), std::nullopt, "There are no pending challenges between you and Rival."},
      {1, user("9", "Rival"), std::nullopt, "There have not been any challenges between you and Rival."},
      {2, user("9", "Rival"), std::nullopt,
       "There are no available challenge types for " + game + " at this moment."},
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
    // Asked for right after the push, with no wait for an answer: the text has to follow from the
    // page's settings alone and not from a finished load.
    EXPECT_EQ(list->getNoDataFoundMessage(), c.text);
  }
}

TEST_F(ChallengePages, ARowPushesTheDetailOfItsChallenge) {
  // A plain `ZDChallenge` stands for itself, so its own resource id "c9" is the one the detail
  // page gets. The other kind of row wraps a challenge, and there the page gets the id of the
  // challenge inside, "c1".
  auto sent = ns::make<ZDChallenge>();
  sent->setResourceId("c9");
  sent->setChallengeDefinition(definition("Curler", true));
  struct Case {
    int type;
    ns::Ref<ns::Object> row;
    // Empty where selecting the row must not open a detail page.
    std::optional<std::string> detailId;
  };
  // The history (type 1) has to accept both kinds of record. The pending list (type 0) opens a
  // `ZDChallengeToUser` but ignores a plain `ZDChallenge`, so the last case expects no page.
  const Case cases[] = {{0, challengeToUser({}), "c1"},
                        {1, challengeToUser({}), "c1"},
                        {1, sent, "c9"},
                        {0, sent, std::nullopt}};
  for (const Case& c : cases) {
    auto list = shownList(c.type, {c.row});
    list->setClientApplicationId(std::string("12"));
    // The list is given one record, and taking the last row finds it even if the table places
    // other rows ahead of it.
    const int row = list->tableView().numberOfRowsInSection(0) - 1;
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), ui::IndexPath{0, row});
    auto* detail = dynamic_cast<ZDChallengeDetailController*>(stack_->topViewController());
    // If nothing was pushed, the top of the stack is not a detail page and the cast gives null.
    // The comparison therefore catches a page that is missing as well as one that should not have
    // opened.
    EXPECT_EQ(detail != nullptr, c.detailId.has_value()) << "type " << c.type;
    if (detail == nullptr || !c.detailId) continue;
    EXPECT_EQ(detail->challengeId(), *c.detailId);
    EXPECT_EQ(detail->clientApplicationId(), std::optional<std::string>("12"));
  }
}

// ---- The rows ----

TEST_F(ChallengePages, AChallengeRowShowsTheOtherSideAndTheResultFromTheLocalPlayersSide) {
  // Using the local user's id is what makes this user the player on the device. The same result
  // number then reads as won or lost depending on which side this user is put on.
  const ns::Ref<ZDUser> me = user(kLocalUserId, "Player");
  const ns::Ref<ZDUser> friendUser = user("8", "Sender");
  struct Case {
    ChallengeSpec spec;
    std::string name;
    bool sentMark;
    std::string status;  // "" for hidden
    std::string message;
  };
  // The stored result is seen from the recipient: 1 shows as won when the local player received
  // the challenge and as lost when they sent it, 2 is a win for a local sender, and 3 is a tie.
  // While a challenge is not completed, an unviewed received one shows the new icon, and a viewed
  // one or a sent one shows none. Cases without a message get the fixture's default text.
  const Case cases[] = {
      {{.challenger = friendUser, .recipient = me, .viewed = true},
       "From Sender",
       false,
       "",
       "Beat my curler"},
      {{.challenger = friendUser, .recipient = me, .completed = true, .result = 1, .message = "Go"},
       "From Sender",
       false,
       "ZDChallengeIconWon.png",
       "Go"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 1},
       "To Sender",
       true,
       "ZDChallengeIconLost.png",
       "Beat my curler"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 2},
       "To Sender",
       true,
       "ZDChallengeIconWon.png",
       "Beat my curler"},
      {{.challenger = me, .recipient = friendUser, .completed = true, .result = 3},
       "To Sender",
       true,
       "ZDChallengeIconTied.png",
       "Beat my curler"},
      {{.challenger = me, .recipient = friendUser}, "To Sender", true, "", "Beat my curler"},
      {{.challenger = friendUser, .recipient = me},
       "From Sender",
       false,
       "ZDChallengeIconNew.png",
       "Beat my curler"},
  };
  for (const Case& c : cases) {
    ns::Ref<ZDChallengeToUser> challenge = challengeToUser(c.spec);
    auto cell = cellFor<ZDChallengeToUserCell>("ChallengeToUser", *challenge);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kNameTag), c.name);
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kTitleTag), "Curler");
    EXPECT_EQ(tagText(*cell, ZDChallengeToUserCell::kMessageTag), c.message);
    EXPECT_EQ(tagShown(*cell, ZDChallengeToUserCell::kSentIndicatorTag), c.sentMark) << c.name;
    // A hidden icon view may still hold a picture, so its image is read only when it is shown;
    // hidden is turned into "" to match the table of cases.
    const bool statusShown = tagShown(*cell, ZDChallengeToUserCell::kStatusIconTag);
    EXPECT_EQ(statusShown ? tagImage(*cell, ZDChallengeToUserCell::kStatusIconTag) : "", c.status) << c.name;
  }
}

// Follows the facade's unviewed count while rows are built, first through a real table and then
// through single cells. The mark that a challenge has been counted is kept on the record, not on
// the cell, which is why showing the same record again changes nothing.
TEST_F(ChallengePages, OnlyRowsTheTableShowsLowerTheUnviewedCountOncePerChallengeAndThisGamesOnly) {
  // Has to be more than fit on the screen, or no row would be left to show that hidden rows are
  // not counted. The assertion on `shown` guards this.
  constexpr int kRows = 20;
  ZDPaginatedSeries::Objects rows;
  // Each row is a record of its own with its own id, so each one that is shown may lower the count
  // by one.
  for (int n = 0; n < kRows; ++n) rows.push_back(challengeToUser({.id = std::to_string(n)}));
  // Has to come before the list is shown, since showing it is what lowers the count. With 8 rows
  // visible, for example, 20 has to drop to 12.
  ZuraDuzav::setUnviewedChallengesCount(kRows);
  auto list = shownList(0, rows);
  ui::TableView& table = list->tableView();
  // Asked of the table, so the expected count does not depend on the row height or the screen
  // size.
  const size_t shown = table.indexPathsForVisibleRows().size();
  ASSERT_GT(shown, 0u);
  ASSERT_LT(shown, static_cast<size_t>(kRows)) << "the test needs rows below the screen";
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), kRows - static_cast<int>(shown))
      << "rows measured for their height but never shown were counted as viewed";

  // Shown again (a reload of the same records): not counted twice.
  table.reloadData();
  // Forces the reloaded rows to be laid out now, so that the check below runs after they have been
  // shown a second time.
  table.layoutIfNeeded();
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), kRows - static_cast<int>(shown));

  // Never below 0, and another game's challenges leave the count alone.
  ZuraDuzav::setUnviewedChallengesCount(0);
  ns::Ref<ZDChallengeToUser> fresh = challengeToUser({.id = "30"});
  cellFor<ZDChallengeToUserCell>("ChallengeToUser", *fresh);
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 0);
  // The record is marked even though the count was already 0 and could not drop, so it will not
  // lower a later, higher count.
  EXPECT_TRUE(fresh->hasDecrementedChallengeCount());
  // Raised above 0 first: at 0 a wrongly counted challenge would go unnoticed, because the count
  // stops there anyway.
  ZuraDuzav::setUnviewedChallengesCount(4);
  ns::Ref<ZDChallengeToUser> other = challengeToUser({.id = "31", .application = "12"});
  auto otherCell = cellFor<ZDChallengeToUserCell>("ChallengeToUser", *other);
  // The row of another game's challenge still looks new to the player; it is just the count that
  // it leaves alone.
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
  // Without a comparison the two columns hold the local player's wins and losses. In a comparison
  // the first holds the compared player's wins and the second the local player's, and the losses
  // are not shown: 3 wins and 1 loss against 5 wins gives "5" and "3" with the first column
  // leading. Equal wins leave no leader, as in the last case.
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
    // The ties count takes no part in the comparison, so its colour serves as the reference for a
    // column that is not leading.
    const ui::Colour plain = cell->tiesLabel()->textColour();
    const ui::Colour green = ZDChallengeDefinitionStatsCell::winnerColour();
    EXPECT_EQ(cell->winsLabel()->textColour(), c.leader == 1 ? green : plain) << label;
    EXPECT_EQ(cell->lossesOrComparisonLabel()->textColour(), c.leader == 2 ? green : plain) << label;
    // With no leader there is no icon to make room for, so the header stays centred over its count
    // and the icon's position is not checked.
    if (c.leader == 0) {
      EXPECT_DOUBLE_EQ(cell->winsHeader()->center().x, cell->winsLabel()->center().x);
      continue;
    }
    // Picks the header and count of the leading column, so that the same sums can be checked for
    // either side.
    ui::Label& header = c.leader == 1 ? *cell->winsHeader() : *cell->lossesOrComparisonHeader();
    ui::Label& count = c.leader == 1 ? *cell->winsLabel() : *cell->lossesOrComparisonLabel();
    // Half the icon's width, rounded, plus 3. For an icon 13 wide this is 7 + 3 = 10: the header's
    // centre moves 8 to the right of the count's, and the icon's centre lies 20 to the left of the
    // header's, so 12 to the left of the count's.
    const double half = std::round(cell->winnerIcon()->image()->size().width / 2) + 3;
    EXPECT_DOUBLE_EQ(header.center().x, count.center().x + half - 2) << label;
    EXPECT_DOUBLE_EQ(cell->winnerIcon()->center().x, header.center().x - 2 * half) << label;
  }
}

// ---- The detail page ----

TEST_F(ChallengePages, TheStartButtonIsOnlyForThisGamesOpenChallengeOfTheLocalPlayer) {
  const std::string me = kLocalUserId;
  struct Case {
    std::string challenger, recipient, result, application;
    bool start;
  };
  // The first case meets all the conditions: received by the local player, no result yet, and of
  // this game. Each of the others breaks exactly one of them, so a button that shows wrongly
  // points to the condition that was missed.
  const Case cases[] = {{"8", me, "", kThisGame, true},
                        {me, "8", "", kThisGame, false},
                        {"8", me, "lose", kThisGame, false},
                        {"8", me, "", "12", false}};
  for (const Case& c : cases) {
    const std::string label = c.challenger + " to " + c.recipient + " " + c.result + " of " + c.application;
    // The answer has to be in place before the push, which starts the load. Scripting it in each
    // round gives each new page the challenge of its own case.
    script("GET", "/challenges_users.xml", 200,
           resourcesXml({{.challengerId = c.challenger,
                          .recipientId = c.recipient,
                          .result = c.result,
                          .application = c.application}}));
    auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
    detail->setChallengeId("77");
    push(detail);
    // The page has no header until its challenge has arrived, so the header's presence is the sign
    // that the load is done.
    ASSERT_TRUE(
        test_support::pumpMainRunLoopUntil([&] { return detail->tableHeaderController() != nullptr; }));
    auto* header = dynamic_cast<ZDChallengeDetailHeaderController*>(detail->tableHeaderController());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(detail->userChallenge(), nullptr);
    EXPECT_EQ(!header->startChallengeButton()->isHidden(), c.start) << label;
    EXPECT_EQ(header->challengeDescriptionContainer()->titleLabel()->text(), "Curler");
    EXPECT_EQ(header->challengeDescriptionContainer()->challengerUserMessageLabel()->text(), "Hi");
    // The height: the button's bottom edge, or else the bubble's, plus 20.
    const ui::View& frame = *header->challengeDescriptionContainer();
    // The button's frame is used as it is, but the bubble's is relative to the description block,
    // so the block's own offset is added. A block at 10 whose bubble ends at 90 puts the bottom at
    // 100, and the header has to be 120 high.
    const double bottom = c.start
                              ? header->startChallengeButton()->frame().maxY()
                              : frame.frame().origin.y +
                                    header->challengeDescriptionContainer()->speechBubble()->frame().maxY();
    EXPECT_DOUBLE_EQ(header->view().frame().size.height, bottom + 20) << label;
    EXPECT_EQ(detail->title(), "Challenge");
  }
}

TEST_F(ChallengePages, TheBubbleShowsOnlyWithAMessageAndTheChallengersNameClearsThePicturesFrame) {
  // The empty message comes last on purpose: the picture taken after the loop shows the page left
  // by the final round.
  for (const std::string message : {"Bend it round the wall, if you can", ""}) {
    script("GET", "/challenges_users.xml", 200, resourcesXml({{.message = message}}));
    auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
    detail->setChallengeId("77");
    push(detail);
    ASSERT_TRUE(
        test_support::pumpMainRunLoopUntil([&] { return detail->tableHeaderController() != nullptr; }));
    // Frames are compared below, so the layout has to be finished first.
    stack_->view().layoutIfNeeded();
    auto* header = dynamic_cast<ZDChallengeDetailHeaderController*>(detail->tableHeaderController());
    ASSERT_NE(header, nullptr);
    const ZDChallengeDetailFrame& frame = *header->challengeDescriptionContainer();
    EXPECT_EQ(frame.challengerUserMessageLabel()->text(), message);
    // The three views are of different classes; the casts give the braced list the single element
    // type it needs.
    for (const ui::View* view : {static_cast<const ui::View*>(frame.speechBubble()),
                                 static_cast<const ui::View*>(frame.speechBubbleArrow()),
                                 static_cast<const ui::View*>(frame.challengerUserMessageLabel())}) {
      EXPECT_EQ(view->isHidden(), message.empty()) << "message \"" << message << "\"";
    }
    // The picture's frame hangs outside the picture; none of it may cover the name under it.
    const ui::Label& name = *frame.challengerNameLabel();
    EXPECT_EQ(name.text(), "Sender");
    const ZDImageView& picture = *frame.challengerProfilePictureView();
    // Without subviews the loop below would pass without having checked anything.
    ASSERT_FALSE(picture.subviews().empty());
    for (const ns::Ref<ui::View>& part : picture.subviews()) {
      // Each part is measured in the description block's coordinates, so that it can be compared
      // with the name's frame. An intersection of height 0 means no overlap; edges that just touch
      // are allowed.
      const ui::Rect drawn = part->convertRectToView(part->bounds(), &frame);
      EXPECT_EQ(drawn.intersection(name.frame()).size.height, 0) << "message \"" << message << "\"";
    }
    // Moving the name clear of the picture must not push it out of the bottom of the block.
    EXPECT_LE(name.frame().maxY(), frame.bounds().size.height);
  }
  capture("i75_challenge_detail_without_message.png");
}

TEST_F(ChallengePages, ADetailWithoutAnApplicationAsksForItsRecipientsAndOpensTheirProfiles) {
  auto detail = loadedDetail();
  ASSERT_EQ(requestsTo("/challenges_users.xml").size(), 1u);
  // No application was set on the page, so the request has to fall back to this game's id.
  EXPECT_EQ(lastParameters("/challenges_users.xml", {"challenge_id", "client_application_id", "page"}),
            (std::vector<std::string>{"77", kThisGame, "1"}));
  EXPECT_EQ(detail->userChallenge()->recipient()->name(), "Player");
  EXPECT_EQ(detail->sections()->front()->title(), "People Who Received This Challenge");
  // The long title shrinks to show whole on a phone.
  ns::Ref<ui::View> header = detail->tableViewViewForHeaderInSection(detail->tableView(), 0);
  ASSERT_NE(header, nullptr);
  auto* title = dynamic_cast<ui::Label*>(header->viewWithTag(1));
  ASSERT_NE(title, nullptr);
  // Measures the whole title in the font the label has shrunk it to. Measured in the label's
  // full-size font, the text could be wider than the frame even though it is drawn whole.
  EXPECT_LE(ui::sizeWithFont(title->text(), title->fittedFont()).width, title->frame().size.width);
  auto* row = detail->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 0});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(tagText(*row, 2), "Player");
  EXPECT_EQ(tagText(*row, 5), "Challenge not completed yet.");
  EXPECT_FALSE(tagShown(*row, 7)) << "a one-shot challenge counts no tries";
}

// The start waits for two events, the closed warning and the arrived data, which can come in
// either order. Each round holds one of them back and checks that the other alone does not start
// the game.
TEST_F(ChallengePages, AOneShotChallengeStartsOnceTheWarningIsGoneAndTheDataIsInEitherWay) {
  for (const bool warningFirst : {true, false}) {
    // The recording game is shared by both rounds; a call left from the first would end the second
    // round's wait too early.
    game_->calls.clear();
    // With the warning closed first, the answer is held back for 0.4 seconds so that the data is
    // surely still missing at that point. In the other round it comes at once.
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
      // Nothing runs the main loop between the press and this check, so the delayed answer cannot
      // have been handled yet.
      EXPECT_TRUE(game_->calls.empty()) << "started before the data came";
    } else {
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo(kDataPath).size() == 1; }));
      // Gives the downloaded data time to arrive and be handled. An empty call list after that
      // shows that the open warning is what holds the start back.
      pumpFor(0.3);
      EXPECT_TRUE(game_->calls.empty()) << "started under the warning";
      ASSERT_TRUE(warning->pressButton(0));
    }
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !game_->calls.empty(); }));
    // Comparing the whole list also proves that the game was started once and not once per event.
    // The text ends with the downloaded data, so the start got that data along with the challenge.
    EXPECT_EQ(game_->calls,
              std::vector<std::string>{"launched " + detail->userChallenge()->resourceId().value_or("") +
                                       " kick record"})
        << warningFirst;
    // The page lets go of the warning once it has been answered.
    EXPECT_EQ(detail->oneShotAlert(), nullptr);
  }
}

TEST_F(ChallengePages, AMultiAttemptChallengeWithoutDataStartsAtOnce) {
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  push(detail);
  ns::Ref<ZDChallengeToUser> own = challengeToUser({.multiAttempt = true});
  // The challenge is handed over directly, so this test needs no scripted answer and no wait for a
  // load.
  detail->setUserChallenge(own);
  detail->acceptChallenge();
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  // Checked without running the main loop: with no warning to close and no data to fetch, the
  // start has to happen inside `acceptChallenge()` itself.
  EXPECT_EQ(game_->calls, std::vector<std::string>{"launched 1 no data"});
}

TEST_F(ChallengePages, AFailedDownloadShowsItsErrorAndStartsNothing) {
  // The data request is answered at once, with status 404.
  scriptData(0, 404);
  auto detail = loadedDetail();
  detail->acceptChallenge();
  // Closing the warning first takes away the other thing the start waits for, so from here on the
  // failed download alone keeps the game from starting.
  ASSERT_TRUE(visibleAlert("One Shot Challenge")->pressButton(0));
  ASSERT_TRUE(
      test_support::pumpMainRunLoopUntil([&] { return visibleAlert("Error downloading data") != nullptr; }));
  ns::Ref<ui::AlertView> error = visibleAlert("Error downloading data");
  EXPECT_EQ(error->message(), "Please try again.");
  EXPECT_EQ(error->buttonTitleAtIndex(0), "OK");
  // A little more time, so that a start coming late, after the error is shown, would be caught
  // too.
  pumpFor(0.2);
  EXPECT_TRUE(game_->calls.empty());
  EXPECT_EQ(stack_->topViewController(), detail.get()) << "the page stays";
}

TEST_F(ChallengePages, WithoutAChallengeDelegateNothingStartsAndTheDashboardStays) {
  ZuraDuzav::setDelegates(nullptr);
  // A dashboard has to be open beforehand, or the last check could not tell whether accepting the
  // challenge had closed it.
  ZuraDuzav::launchDashboard();
  ASSERT_NE(ZuraDuzav::getRootController(), nullptr);
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  push(detail);
  // Allowing several attempts keeps the one-shot warning out of the way, so accepting goes
  // straight on to the missing delegate.
  detail->setUserChallenge(challengeToUser({.multiAttempt = true}));
  detail->acceptChallenge();
  EXPECT_NE(ZuraDuzav::getRootController(), nullptr);
  // The fixture still holds the recording game although it is no longer a delegate, so its call
  // list can be read.
  EXPECT_TRUE(game_->calls.empty());
}

TEST_F(ChallengePages, PicturesOfTheListAndTheDetail) {
  const std::string me = kLocalUserId;
  // Four rows for one picture: a new received challenge, a won one with an empty message, a sent
  // one still open and a sent one with a result.
  script(
      "GET", "/challenges_users.xml", 200,
      resourcesXml(
          {{.id = "1", .message = "Top corner, no dip", .viewed = false},
           {.id = "2", .result = "win", .message = ""},
           {.id = "3", .challengerId = me, .recipientId = "9", .recipientName = "Rival"},
           {.id = "4", .challengerId = me, .recipientId = "9", .recipientName = "Rival", .result = "win"}}));
  auto list = load<ZDChallengeListController>("ChallengeList");
  push(list);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return list->tableHeaderController() != nullptr; }));
  stack_->view().layoutIfNeeded();
  capture("i75_challenge_list.png");

  // Puts a row without the compared player's wins next to one with them, so both layouts of the
  // type row appear in one picture.
  shownList(2, {stats("3", "1", std::nullopt), stats("2", "4", std::string("5"))}, user("9", "Rival"));
  capture("i75_challenge_types.png");

  // Uses the same path as the list, so it is scripted only after the list has loaded its own rows.
  script("GET", "/challenges_users.xml", 200,
         resourcesXml({{.id = "1", .multiAttempt = true, .message = "Bend it round the wall, if you can"},
                       {.id = "2",
                        .recipientId = "9",
                        .recipientName = "Rival",
                        .result = "lose",
                        .multiAttempt = true,
                        .message = "Bend it round the wall, if you can"}}));
  auto detail = load<ZDChallengeDetailController>("ChallengeDetail");
  detail->setChallengeId("77");
  push(detail);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return detail->tableHeaderController() != nullptr; }));
  stack_->view().layoutIfNeeded();
  // The table is laid out as well, so that its rows are in place before the picture is taken.
  detail->tableView().layoutIfNeeded();
  capture("i75_challenge_detail.png");
}

}  // namespace
}  // namespace challenge_test
