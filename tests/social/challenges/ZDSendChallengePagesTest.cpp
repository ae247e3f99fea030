// The send page and the result pages as the challenge service opens them: the friends checklist,
// the send with its alerts and what the game hears, the header's definition, the stalled refresh,
// and the result of a played challenge (sent back, tried again or closed).
#include <gtest/gtest.h>

#include <functional>

#include "platform/plat/time/ManualClock.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/pages/challenges/ZDCompletedChallengeHeaderController.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/pages/challenges/ZDSendChallengeHeaderController.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "tests/social/challenges/ZDChallengePagesFixture.h"

namespace challenge_test {
namespace {

// The text that goes out when the message field shows nothing. It is compared with the sent
// request, so it has to match the page's own placeholder letter for letter.
constexpr const char* kPlaceholder = "Think you can beat this?";

// User 8 is also the challenger in played(), so a result page opened with this list has a row for
// it. The order here is the row order that checkedNames() reports.
std::string usersXml() {
  return "<resources><user><id>8</id><name>Sender</name></user><user><id>11</id><name>Ann</name></user>"
         "<user><id>12</id><name>Bo</name></user></resources>";
}

// The data of the request's multipart parts of the name, in order.
std::vector<std::string> partValues(const standin::RecordedRequest& request, const std::string& name) {
  // A name that no part carries gives an empty list, which the tests use to prove that a field was
  // left out of the request.
  std::vector<std::string> values;
  for (const standin::RecordedPart& part : request.parts) {
    if (part.name == name) values.push_back(part.data);
  }
  return values;
}

// The tests open pages through the challenge service, then take the controller from the dashboard
// with shownSendPage(). openSendPage() does both for a new challenge; the result tests open their
// own modal first. What the game hears is read from game_->calls, and what the server got from the
// recorded requests.
class SendChallengePages : public ChallengePages {
 protected:
  // The page on top of the dashboard's modal stack, shown and with its friends in.
  ns::Ref<ZDSendChallengeController> shownSendPage() {
    // Each step down from the root allows for null, so a page that did not open gives a recorded
    // failure and a null result, not a crash.
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    auto* framed =
        root != nullptr ? dynamic_cast<ZDFramedNavigationController*>(root->contentController()) : nullptr;
    auto* top =
        framed != nullptr ? dynamic_cast<ZDSendChallengeController*>(framed->topViewController()) : nullptr;
    // EXPECT is used because ASSERT can't return from a function with a result; the callers assert
    // on the returned reference.
    EXPECT_NE(top, nullptr);
    if (top == nullptr) return nullptr;
    // The strong reference keeps the page valid while the loop is pumped, even if the dashboard
    // lets go of it.
    ns::Ref<ZDSendChallengeController> page(top);
    // The view must exist before the appearance calls, which are made by hand in their usual
    // order.
    page->view();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->tableHeaderController() != nullptr; }));
    // The friends scripted for it have loaded: the header shows before they do.
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return page->sections().has_value(); }));
    return page;
  }

  ns::Ref<ZDSendChallengeController> openSendPage() {
    // The reply is scripted before the modal opens, so it is ready when the page asks for its
    // friends.
    script("GET", "/users.xml", 200, usersXml());
    // Definition 5, this description and this data come back in the tests as parts of the sent
    // challenge.
    ZDChallengeService::displaySendChallengeModal("5", "Beat this", ns::Data::fromString("kick"));
    return shownSendPage();
  }

  // A played challenge 55 from user 8 for the local player, with its result.
  static ns::Ref<ZDChallengeToUser> played(bool multiAttempt, int result) {
    ns::Ref<ZDChallengeToUser> challenge = challengeToUser({.id = "55", .multiAttempt = multiAttempt});
    challenge->setResult(result);
    return challenge;
  }

  // Reads the ticks from the cells and not from the page's selection, so it shows what the player
  // sees: names come in row order, and a selected user without a row would not be listed.
  std::vector<std::string> checkedNames(ZDSendChallengeController& page) {
    std::vector<std::string> names;
    ui::TableView& table = page.tableView();
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
      auto* cell = dynamic_cast<ZDSelectableUserCell*>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
      auto* shown = cell != nullptr ? dynamic_cast<ZDUser*>(cell->resource()) : nullptr;
      if (shown != nullptr && cell->checked()) names.push_back(shown->name());
    }
    return names;
  }
};

TEST_F(SendChallengePages, TheTickedFriendsGetTheShotWithThePlaceholderAndTheGameHearsInOrder) {
  // The same send runs against a game that answers only the required call and one that answers the
  // optional ones too. The first hears just "sent 2"; the second also hears "sent" before it and
  // "send closed" after it.
  for (const bool answersAll : {false, true}) {
    server_.clearRequests();
    game_->calls.clear();
    // Set before the page opens, so the whole run is made with one kind of game.
    game_->answersOptionalCalls = answersAll;
    ns::Ref<ZDSendChallengeController> page = openSendPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "Challenge Friends");
    EXPECT_EQ(page->sections()->front()->title(), "Friends To Challenge");
    const std::vector<standin::RecordedRequest> friends = requestsTo("/users.xml");
    // The requests were cleared at the top of the loop, so one means that this page asked for its
    // friends once.
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].parameter("scope"), "people-of-interest");
    // A new challenge has no challenger to name. The result page does pass one.
    EXPECT_EQ(friends[0].parameter("challenger_user_id"), std::nullopt);
    // Bo is ticked before Ann, and user 99 has no row. The checklist reads Ann, Bo in row order,
    // while the request carries 12, 11 in the order of ticking, and 99 gets into neither.
    page->toggleSelectionOfUser(*user("12", "Bo"));
    page->toggleSelectionOfUser(*user("11", "Ann"));
    page->toggleSelectionOfUser(*user("99", "Nobody"));
    EXPECT_EQ(checkedNames(*page), (std::vector<std::string>{"Ann", "Bo"}));
    page->submitChallenge();
    const std::vector<std::string> expected = answersAll
                                                  ? std::vector<std::string>{"sent", "sent 2", "send closed"}
                                                  : std::vector<std::string>{"sent 2"};
    // The game hears, and the page closes, as the answer comes back.
    test_support::pumpMainRunLoopUntil(
        [&] { return game_->calls == expected && ZuraDuzav::getRootController() == nullptr; });
    EXPECT_EQ(game_->calls, expected);
    EXPECT_EQ(ZuraDuzav::getRootController(), nullptr) << "the page closed";
    const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges.xml");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(partValues(sent[0], "challenge_user_ids[]"), (std::vector<std::string>{"12", "11"}));
    // The message field was never touched, so the placeholder is sent as the message.
    EXPECT_EQ(partValues(sent[0], "challenge_user_message"), std::vector<std::string>{kPlaceholder});
    EXPECT_EQ(partValues(sent[0], "challenge_definition_id"), std::vector<std::string>{"5"});
    EXPECT_EQ(partValues(sent[0], "challenge_description"), std::vector<std::string>{"Beat this"});
    EXPECT_EQ(partValues(sent[0], "challenge_user_data"), std::vector<std::string>{"kick"});
    // This challenge answers no other, so the part is left out altogether.
    EXPECT_TRUE(partValues(sent[0], "challenge_response_to_challenge_id").empty());
  }
}

TEST_F(SendChallengePages, NobodyTickedOrNoServerShowsItsAlertAndSendsNothing) {
  ns::Ref<ZDSendChallengeController> page = openSendPage();
  ASSERT_NE(page, nullptr);
  page->submitChallenge();
  ns::Ref<ui::AlertView> alert = visibleAlert("No Friends Selected");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "You must select at least one friend to challenge.");
  // The first alert is closed without animation, so it is out of the way when the page is
  // submitted again.
  alert->dismissWithClickedButtonIndex(0, false);

  // Someone has to be ticked now, or the missing selection would stop the send before the
  // connection matters.
  page->toggleSelectionOfUser(*user("11", "Ann"));
  setReachable(false);
  page->submitChallenge();
  alert = visibleAlert("No internet connection");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "You must have an internet connection to submit challenges.");
  pumpFor(0.2);
  EXPECT_TRUE(requestsTo("/challenges.xml").empty());
  EXPECT_TRUE(game_->calls.empty());
}

// The message field follows the forms' rule: what shows nothing goes as the placeholder the player
// saw, and what the field cannot show or hold is kept back with its reason.
TEST_F(SendChallengePages, TheMessageIsSentAsTheFormsRuleSays) {
  struct Case {
    std::string typed;
    std::string sent;     // "" when nothing is sent
    std::string refusal;  // the alert's text when kept back
  };
  // Wide and no-break spaces, a lone NUL, and a tab with a zero-width space all show nothing, so
  // the placeholder goes out. A NUL inside visible text, a line break, and 256 letters against a
  // limit of 255 are refused. The strings with a NUL give their length, 1 and 6, because a plain
  // literal would be cut at the NUL.
  const Case cases[] = {
      {"Your turn", "Your turn", ""},
      {"\u3000\u00a0 ", kPlaceholder, ""},
      {std::string("\0", 1), kPlaceholder, ""},
      {"\t\u200b", kPlaceholder, ""},
      {std::string("go\0 on", 6), "", "- message: has a character that can't be shown\n"},
      {"go\non", "", "- message: must be on one line\n"},
      {std::string(256, 'a'), "", "- message: is too long (at most 255 characters)\n"},
  };
  for (const Case& c : cases) {
    // Twelve characters keep the long case readable, and PrintToString escapes the ones that don't
    // print.
    SCOPED_TRACE(testing::PrintToString(c.typed.substr(0, 12)));
    server_.clearRequests();
    game_->calls.clear();
    ns::Ref<ZDSendChallengeController> page = openSendPage();
    ASSERT_NE(page, nullptr);
    auto* header = dynamic_cast<ZDSendChallengeHeaderController*>(page->tableHeaderController());
    ASSERT_NE(header, nullptr);
    // The message belongs to the header's field, not to the page, so the test needs the header
    // before it can submit.
    header->userMessageTextField()->setText(c.typed);
    page->toggleSelectionOfUser(*user("11", "Ann"));
    page->submitChallenge();
    // An empty expectation marks a refused message: the alert must give the reason, and no request
    // may follow.
    if (c.sent.empty()) {
      ns::Ref<ui::AlertView> alert = visibleAlert("Oops! There was a problem:");
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->message(), c.refusal);
      alert->dismissWithClickedButtonIndex(0, false);
      pumpFor(0.2);
      EXPECT_TRUE(requestsTo("/challenges.xml").empty());
      // A refusal leaves the page open, so the dashboard is taken down by hand before the next
      // case opens its own.
      ZuraDuzav::destroyDashboard();
      continue;
    }
    // Sent, the page closes, before the next case opens another.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] { return !game_->calls.empty() && ZuraDuzav::getRootController() == nullptr; }));
    const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges.xml");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(partValues(sent[0], "challenge_user_message"), std::vector<std::string>{c.sent});
  }
}

TEST_F(SendChallengePages, AFailedSendKeepsThePageAndItsSelection) {
  ns::Ref<ZDSendChallengeController> page = openSendPage();
  ASSERT_NE(page, nullptr);
  page->toggleSelectionOfUser(*user("11", "Ann"));
  // The friends have already loaded, so only the send itself meets the server error.
  script("POST", "/challenges.xml", 500, "<errors/>");
  page->submitChallenge();
  ASSERT_TRUE(
      test_support::pumpMainRunLoopUntil([&] { return visibleAlert("An error occurred") != nullptr; }));
  EXPECT_EQ(visibleAlert("An error occurred")->message(),
            "Your challenge was not submitted. Please try again.");
  // The game hears of a challenge only when the send succeeds, and the page stays up for another
  // try.
  EXPECT_TRUE(game_->calls.empty());
  EXPECT_NE(ZuraDuzav::getRootController(), nullptr);
  // The selection is checked twice, in the page's own list and in the cells, since the two could
  // drift apart after a failure.
  ASSERT_EQ(page->selectedUsers().size(), 1u);
  EXPECT_EQ(page->selectedUsers()[0]->name(), "Ann");
  EXPECT_EQ(checkedNames(*page), std::vector<std::string>{"Ann"});
}

TEST_F(SendChallengePages, TheHeaderShowsTheDefinitionOrKeepsLoadingAfterAFailure) {
  ns::Ref<ZDSendChallengeController> page = openSendPage();
  ASSERT_NE(page, nullptr);
  auto* header = dynamic_cast<ZDSendChallengeHeaderController*>(page->tableHeaderController());
  ASSERT_NE(header, nullptr);
  // The header is there before its definition, so its labels are read only once the download has
  // finished.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return header->finishedDownloadingChallenge(); }));
  EXPECT_EQ(header->titleLabel()->text(), "Curler");
  // The description is the one handed over when the page was opened.
  EXPECT_EQ(header->descriptionLabel()->text(), "Beat this");
  EXPECT_TRUE(header->tryAgainButton()->isHidden()) << "the game takes no new recording";
  // With the try-again button hidden, the header ends 20 points below the message field. When the
  // button shows, in the second half, the same margin is measured from the button, so the header's
  // height depends on what the game can do.
  EXPECT_DOUBLE_EQ(header->view().frame().size.height, header->userMessageTextField()->frame().maxY() + 20);
  ZuraDuzav::destroyDashboard();

  // Answering the optional calls is what makes the try-again button appear, so this is set before
  // the second page opens.
  game_->answersOptionalCalls = true;
  script("GET", "/challenge_definitions/5.xml", 500, "<errors/>");
  page = openSendPage();
  ASSERT_NE(page, nullptr);
  header = dynamic_cast<ZDSendChallengeHeaderController*>(page->tableHeaderController());
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return visibleAlert("Error Occurred") != nullptr; }));
  EXPECT_EQ(visibleAlert("Error Occurred")->message(),
            "ZuraDuzav failed downloading data. Please check your connection and try again.");
  // The failure raises an alert but leaves the loading text in place, as there is no title to
  // show.
  EXPECT_EQ(header->titleLabel()->text(), "Loading...");
  EXPECT_FALSE(header->tryAgainButton()->isHidden());
  EXPECT_DOUBLE_EQ(header->view().frame().size.height, header->tryAgainButton()->frame().maxY() + 20);
  // The game is told to start a new recording first, and the send page closes after that.
  header->createStrongerChallenge();
  EXPECT_EQ(game_->calls, (std::vector<std::string>{"restarted create", "send closed"}));
}

TEST_F(SendChallengePages, AfterTheFirstLoadARefreshWaitsFiveSeconds) {
  ns::Ref<ZDSendChallengeController> page = openSendPage();
  ASSERT_NE(page, nullptr);
  // The clock goes in after the page has loaded, so only the refresh depends on it. The starting
  // value has no meaning; just the differences count.
  auto clock = std::make_shared<plat::ManualClock>(100.0);
  ns::RunLoop::main().setClock(clock);
  script("GET", "/users.xml", 200, usersXml());
  page->reloadDataFromServer();
  // At 4.9 s the refresh must still be waiting, so the pump finds only the first request. The
  // further 0.2 s makes 5.1 s, past the limit, and the second request follows.
  clock->advance(4.9);
  pumpFor(0.2);
  EXPECT_EQ(requestsTo("/users.xml").size(), 1u) << "refreshed before 5 s";
  clock->advance(0.2);
  // The outcome is stored and checked later, so the manual clock is off the shared main loop
  // before the result is judged.
  const bool refreshed =
      test_support::pumpMainRunLoopUntil([&] { return requestsTo("/users.xml").size() == 2; });
  ns::RunLoop::main().setClock(nullptr);
  EXPECT_TRUE(refreshed);
}

// ---- Results ----

TEST_F(SendChallengePages, AWonMultiAttemptResultSendsTheAttemptBackToTheTickedChallenger) {
  game_->answersOptionalCalls = true;
  script("GET", "/users.xml", 200, usersXml());
  // The challenge was won and allows more attempts, which leads to the send page with a result
  // header. The data passed here is the player's own attempt, to be sent back.
  ZDChallengeService::displayChallengeCompletedModal(
      played(true, ZDChallengeResultWon), ns::Data::fromString("my go"), "%@ scored", "Beat my score");
  ns::Ref<ZDSendChallengeController> page = shownSendPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "Challenge Result");
  // The friends request names the challenger, unlike the one for a new challenge.
  EXPECT_EQ(requestsTo("/users.xml").at(0).parameter("challenger_user_id"), "8");
  auto* header = dynamic_cast<ZDCompletedChallengeHeaderController*>(page->tableHeaderController());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->actionButton()->title(), "Send Result As Challenge");
  EXPECT_FALSE(header->userMessageTextField()->isHidden());
  // Nothing was toggled in this test: the page itself ticked user 8.
  EXPECT_EQ(checkedNames(*page), std::vector<std::string>{"Sender"}) << "the challenger, whose row is in";
  header->userMessageTextField()->setText("Your turn");
  // On this page the header's button does the submitting, so the test does not call
  // submitChallenge().
  header->onActionButtonPressed();
  // The number is how many friends the challenge went to: one here, two in the test that ticks Ann
  // and Bo.
  const std::vector<std::string> expected{"sent", "sent 1", "send closed"};
  test_support::pumpMainRunLoopUntil([&] { return game_->calls == expected; });
  EXPECT_EQ(game_->calls, expected);
  const std::vector<standin::RecordedRequest> sent = requestsTo("/challenges.xml");
  ASSERT_EQ(sent.size(), 1u);
  // The new attempt is sent as the data, and the challenge it answers goes along as 55, so the
  // reply is tied to the original.
  EXPECT_EQ(partValues(sent[0], "challenge_user_data"), std::vector<std::string>{"my go"});
  EXPECT_EQ(partValues(sent[0], "challenge_response_to_challenge_id"), std::vector<std::string>{"55"});
  EXPECT_EQ(partValues(sent[0], "challenge_user_message"), std::vector<std::string>{"Your turn"});
  EXPECT_EQ(partValues(sent[0], "challenge_user_ids[]"), std::vector<std::string>{"8"});
}

TEST_F(SendChallengePages, TheChallengerIsTickedOnlyWhenItsRowIsAlreadyIn) {
  // The list holds Ann but not user 8, so there is no row to tick and the page starts with nobody
  // selected.
  script("GET", "/users.xml", 200, "<resources><user><id>11</id><name>Ann</name></user></resources>");
  ZDChallengeService::displayChallengeCompletedModal(
      played(true, ZDChallengeResultWon), ns::Data::fromString("my go"), "%@ scored", "Beat my score");
  ns::Ref<ZDSendChallengeController> page = shownSendPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->selectedUsers().empty());
  EXPECT_TRUE(checkedNames(*page).empty());
}

TEST_F(SendChallengePages, AnotherResultOffersTryAgainOrOK) {
  struct Case {
    bool multiAttempt;
    int result;
    std::string button;
    std::vector<std::string> calls;
  };
  // Losing and tying both offer another go if the challenge allows several attempts. A
  // single-attempt challenge gets OK, won or lost. The win with several attempts is missing here
  // because it opens the send page instead.
  const Case cases[] = {{true, ZDChallengeResultLost, "Try Again", {"restarted", "result closed"}},
                        {true, ZDChallengeResultTied, "Try Again", {"restarted", "result closed"}},
                        {false, ZDChallengeResultWon, "OK", {"result closed"}},
                        {false, ZDChallengeResultLost, "OK", {"result closed"}}};
  game_->answersOptionalCalls = true;
  for (const Case& c : cases) {
    game_->calls.clear();
    ZDChallengeService::displayChallengeCompletedModal(played(c.multiAttempt, c.result), std::nullopt,
                                                       "%@ missed", "");
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    ASSERT_NE(root, nullptr);
    auto* framed = dynamic_cast<ZDFramedNavigationController*>(root->contentController());
    ASSERT_NE(framed, nullptr);
    // Here the result header is itself the page on top of the stack, not the header of a friends
    // table, so there is no send controller and no message to write.
    auto* header = dynamic_cast<ZDCompletedChallengeHeaderController*>(framed->topViewController());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->sendChallengeController(), nullptr);
    EXPECT_EQ(header->actionButton()->title(), c.button);
    EXPECT_TRUE(header->userMessageTextField()->isHidden());
    EXPECT_TRUE(header->personalMessageLabel()->isHidden());
    const ZDChallengeDetailFrame& frame = *header->challengeDescriptionContainer();
    // The bubble's frame is relative to its container, so the container's own origin is added
    // before the 20-point gap is compared with the button's position.
    EXPECT_DOUBLE_EQ(header->actionButton()->frame().origin.y,
                     frame.frame().origin.y + frame.speechBubble()->frame().maxY() + 20);
    // The %@ in the description stands for the player: "%@ missed" reads "You missed".
    EXPECT_EQ(frame.resultLabel()->text(), "You missed");
    header->onActionButtonPressed();
    // Checked right after the press without pumping the loop, so the game must be told and the
    // dashboard closed before the button's action returns.
    EXPECT_EQ(game_->calls, c.calls) << c.button;
    EXPECT_EQ(ZuraDuzav::getRootController(), nullptr);
  }
}

TEST_F(SendChallengePages, TheCloseButtonOfTheSendAndResultPagesEndsThemThroughTheirCancel) {
  game_->answersOptionalCalls = true;
  // The top page of the modal stack and its close button.
  auto closeButton = [] {
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    auto* framed = root != nullptr ? dynamic_cast<ZDFramedNavigationController*>(root->contentController()) : nullptr;
    ui::ViewController* top = framed != nullptr ? framed->topViewController() : nullptr;
    return top != nullptr ? top->navigationItem().rightBarButtonItem() : nullptr;
  };
  struct Case {
    const char* page;
    // A function, because the two pages need different steps to open, and the steps use the
    // fixture.
    std::function<void()> open;
    std::string call;
  };
  const Case cases[] = {
      {"send",
       [&] {
         ns::Ref<ZDSendChallengeController> page = openSendPage();
         ASSERT_NE(page, nullptr);
         // The header holds the page until its definition has come.
         auto* header = dynamic_cast<ZDSendChallengeHeaderController*>(page->tableHeaderController());
         ASSERT_NE(header, nullptr);
         ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return header->finishedDownloadingChallenge(); }));
       },
       "send closed"},
      {"result", [&] {
         ZDChallengeService::displayChallengeCompletedModal(played(false, ZDChallengeResultWon), std::nullopt, "", "");
       }, "result closed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    game_->calls.clear();
    c.open();
    ui::BarButtonItem* close = closeButton();
    ASSERT_NE(close, nullptr);
    close->sendAction();
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::getRootController() == nullptr; }))
        << "the dashboard closed";
    // The log has exactly one entry: closing the send page reports no send, and closing the result
    // page reports no restart.
    EXPECT_EQ(game_->calls, std::vector<std::string>{c.call});
  }
}

TEST_F(SendChallengePages, PicturesOfTheSendAndResultPages) {
  ns::Ref<ZDSendChallengeController> page = openSendPage();
  ASSERT_NE(page, nullptr);
  // One ticked friend, so the picture shows both kinds of row.
  page->toggleSelectionOfUser(*user("11", "Ann"));
  // Waiting for the definition keeps the loading text out of the picture.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    auto* header = dynamic_cast<ZDSendChallengeHeaderController*>(page->tableHeaderController());
    return header != nullptr && header->finishedDownloadingChallenge();
  }));
  // The dashboard's slide-in takes 0.5 s.
  pumpFor(0.8);
  capture("i75_send_challenge.png");

  // The first page must be gone before the result opens, since shownSendPage() takes whatever is
  // on top.
  ZuraDuzav::destroyDashboard();
  script("GET", "/users.xml", 200, usersXml());
  ZDChallengeService::displayChallengeCompletedModal(
      played(true, ZDChallengeResultWon), ns::Data::fromString("my go"), "%@ scored", "Beat my score");
  ASSERT_NE(shownSendPage(), nullptr);
  // The same wait as before, as the second dashboard slides in anew.
  pumpFor(0.8);
  // The test asserts only that the pages come up; it makes no check on the pictures themselves.
  capture("i75_challenge_result.png");
}

}  // namespace
}  // namespace challenge_test
