// The shot challenge end to end over the running game with the real client: player 1001 scores in
// the send-a-shot mode, the game opens the send page and two friends get the recorded shot; then
// player 11 logs in, the challenge's push opens the dashboard on its detail, and accepting it
// starts the game's challenge with the sender's bytes. The stand-in keeps no challenge, so the
// test serves the sent part back as the challenge's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "game/gameplay/kick/ExampleKicks.h"
#include "game/gameplay/modes/SendAShotChallenge.h"
#include "platform/ui/alerts/AlertView.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeListController.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/challenges/ChallengeSupport.h"
#include "tests/game/context/GoldenImage.h"

namespace {

using challenge_support::RecordingLauncher;

// Plays both ends of one challenge in one process: player 1001 scores and sends, then player 11
// receives, accepts and plays. The fixture's `challenges_` serves both halves, and `events_`
// records what the bridge's manager reports. The sending half has to run first, since it yields
// the level, the recorded shot and the compressed part that the receiving half serves back and
// compares with. Most steps end in a wait on `runUntil`, because replies and page changes come
// while the client runs.
constexpr const char* kToUserId = "501";
constexpr const char* kDataPath = "/challenges/77/data.blob";

// Challenge 77 of the game's one-shot shot definition from player 1001, to the user.
std::string challengeToUserXml(const std::string& id, const std::string& recipientId) {
  // The outer id is one recipient's copy of the challenge, while the inner 77 is the challenge
  // they share: 501 and 502 can both point at 77.
  return "<challenges_user><id>" + id +
         "</id><result_text></result_text><result></result><completed_at>"
         "</completed_at><viewed></viewed><attempts>0</attempts><challenge><id>77</id><description>Can you "
         "score this free kick?</description><user_message>Think you can beat this?</user_message>"
         "<user_data_url>" +
         std::string(kDataPath) + "</user_data_url><challenge_definition><id>" +
         ZubChallengeManager::kChallengeDefinitionId +
         "</id><name>Send a Shot</name><client_application_id>901</client_application_id><multi_attempt>0"
         "</multi_attempt></challenge_definition><user><id>1001</id><name>Kicker 1001</name></user>"
         "</challenge><user><id>" +
         recipientId + "</id><name>Kicker " + recipientId +
         "</name></user>"
         "</challenges_user>";
}

// Gathers the values in the order of the request's parts. A name may repeat, one part for each
// chosen friend, and a missing name gives an empty list, so comparing with a one-element list also
// proves the part was sent exactly once.
std::vector<std::string> partValues(const standin::RecordedRequest& request, const std::string& name) {
  std::vector<std::string> values;
  for (const standin::RecordedPart& part : request.parts) {
    if (part.name == name) values.push_back(part.data);
  }
  return values;
}

// Looks once, without waiting, and gives the first alert with that title or null, so the caller
// has to check the result.
ns::Ref<ui::AlertView> visibleAlert(const std::string& title) {
  for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) {
    if (alert->title() == title) return alert;
  }
  return nullptr;
}

// What the game hears from its delegate, and whether the dashboard still showed as a launch came.
struct ChallengeEvents {
  void Sent(int count) { sent.push_back(count); }
  void Launched(VyrZuraDuzavChallengeLaunch* launch) {
    launched.push_back(launch);
    // Sampled inside the callback, since by the time a waiting test looks, the dashboard may have
    // changed.
    dashboardShownAtLaunch = VyrZuraDuzav::GetDashboardFullyVisible();
  }
  std::vector<int> sent;
  std::vector<VyrZuraDuzavChallengeLaunch*> launched;
  // Means something only once `launched` has an entry: false is also the starting value.
  bool dashboardShownAtLaunch = false;
};

// Connects the game's challenge manager to the client's and listens to both of its events.
// `launcher_` is declared before `challenges_`, which is given its address, so it is destroyed
// after it.
class ShotChallengeOverGame : public ClientOverGame {
 protected:
  void SetUp() override {
    ClientOverGame::SetUp();
    challenges_.SetViewController(&launcher_);
    challenges_.OnZuraDuzavInitialised();
    manager_ = VyrZuraDuzav::GetChallengeManager();
    // Stopping here still runs TearDown, which is why that checks `manager_` for null.
    ASSERT_NE(manager_, nullptr);
    manager_->sent_event.AddMethod(&events_, &ChallengeEvents::Sent);
    manager_->launched_event.AddMethod(&events_, &ChallengeEvents::Launched);
  }
  void TearDown() override {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    // The receivers come off only if the manager they were added to is still the current one;
    // otherwise `manager_` may point at one that is gone. They hold the address of `events_`,
    // which dies with the fixture.
    if (manager_ != nullptr && manager_ == VyrZuraDuzav::GetChallengeManager()) {
      manager_->sent_event.RemoveMethod(&events_, &ChallengeEvents::Sent);
      manager_->launched_event.RemoveMethod(&events_, &ChallengeEvents::Launched);
    }
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ClientOverGame::TearDown();
  }

  // Plays the send-a-shot mode with the demonstration kicks until one scores.
  bool scoreAShot() {
    Start<SendAShotChallenge>(&challenges_);
    // Stops at the first goal, so the mode stays as that goal left it: if kick 0 misses and kick 1
    // scores, kick 2 is not taken. A kick that cannot be played ends the attempt with false, as
    // running out of kicks does.
    for (int kick = 0; kick < ExampleKicks::kCount; ++kick) {
      if (!KickExample(kick)) return false;
      if (Count("event GoalConverted") > 0) return true;
    }
    return false;
  }

  // The send page on top of the dashboard's stack, once its friends are in.
  static ZDSendChallengeController* shownSendPage() {
    ZDSendChallengeController* page = nullptr;
    // Each poll looks the page up afresh from the root, since the root, its stack and the top page
    // may each be absent or replaced between polls. The result is null if no send page was on top
    // at the last poll.
    runUntil([&] {
      ZDRootControllerBase* root = ZuraDuzav::getRootController();
      auto* stack =
          root != nullptr ? dynamic_cast<ZDFramedNavigationController*>(root->contentController()) : nullptr;
      page =
          stack != nullptr ? dynamic_cast<ZDSendChallengeController*>(stack->topViewController()) : nullptr;
      return page != nullptr && page->sections().has_value();
    });
    return page;
  }

  RecordingLauncher launcher_;
  ZubChallengeManager challenges_;
  ChallengeEvents events_;
  VyrZuraDuzavChallengeManager* manager_ = nullptr;
};

TEST_F(ShotChallengeOverGame, OnePlayersScoringShotReachesTwoFriendsAndStartsTheSecondPlayersChallenge) {
  // Sending, as player 1001.
  ASSERT_TRUE(scoreAShot()) << "no demonstration kick scored";
  // Read while the scoring mode is still the running one; both the sent record and the answered
  // challenge are held against it.
  const int level = static_cast<SendAShotChallenge&>(*mode_).GetLevel();
  ZDSendChallengeController* page = shownSendPage();
  ASSERT_NE(page, nullptr) << "the game opened no send page";
  EXPECT_EQ(page->title(), "Challenge Friends");
  EXPECT_EQ(page->challengeDefinitionId(), ZubChallengeManager::kChallengeDefinitionId);
  ASSERT_TRUE(page->challengeData().has_value());
  // Kept in a local because the page closes after sending, and the launch is compared with these
  // bytes at the very end.
  const ns::Data shot = *page->challengeData();
  // Reading the bytes with the game's own parser shows they form a valid record, which a mere
  // check for presence would not.
  const std::optional<ChallengeInfo> record = ChallengeInfo::FromBytes(shot.bytes(), shot.length());
  ASSERT_TRUE(record.has_value()) << "the page holds the game's record";
  EXPECT_EQ(record->level, level);
  const std::vector<standin::RecordedRequest> friends = environment().requestsTo("/users.xml");
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].parameter("scope"), "people-of-interest");
  // Two friends ticked as the player taps their rows.
  std::vector<std::string> ticked;
  for (int row = 0; row < 2; ++row) {
    const ui::IndexPath path{0, row};
    ns::Ref<ns::Object> friendRow = page->getCellAtIndexPath(path);
    auto* user = dynamic_cast<ZDUser*>(friendRow.get());
    ASSERT_NE(user, nullptr) << "row " << row;
    // Ids are kept in the order of ticking, and the sent ids are compared as a whole list, so
    // their order counts too.
    ticked.push_back(user->resourceId().value_or(""));
    page->onCellWasClicked(friendRow.get(), path);
  }
  ASSERT_EQ(page->selectedUsers().size(), 2u);
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "send_shot_challenge_over_game.png",
                         captureAfter(1));
  page->submitChallenge();
  ASSERT_TRUE(runUntil([&] { return !events_.sent.empty(); }));
  // One event carrying the count 2, not two events: a report per friend would give {1, 1} and
  // fail.
  EXPECT_EQ(events_.sent, std::vector<int>{2});
  const std::vector<standin::RecordedRequest> sent = environment().requestsTo("/challenges.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(partValues(sent[0], "challenge_user_ids[]"), ticked);
  EXPECT_EQ(partValues(sent[0], "challenge_user_message"),
            std::vector<std::string>{"Think you can beat this?"});
  EXPECT_EQ(partValues(sent[0], "challenge_definition_id"),
            std::vector<std::string>{ZubChallengeManager::kChallengeDefinitionId});
  // The shot goes compressed; its download comes back as the bytes the sender recorded.
  const std::vector<std::string> data = partValues(sent[0], "challenge_user_data");
  ASSERT_EQ(data.size(), 1u);
  // Only the header is checked here; that the contents survive is shown by the byte comparison
  // after the download.
  EXPECT_TRUE(data[0].starts_with("ZDZLHDR0"));
  // With the sender's dashboard gone, the one found later must have been opened by the push.
  EXPECT_TRUE(runUntil([] { return ZuraDuzav::getRootController() == nullptr; })) << "the page closed";

  // Receiving, as player 11.
  ZuraDuzav::invalidateBootstrap();
  ZuraDuzav::doBootstrap(false, std::optional<std::string>("11"), ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(runUntil([] {
    ns::Ref<ZDUser> local = ZuraDuzav::localUser();
    // The id is checked besides the online state, which alone does not tell whose login it is.
    return ZuraDuzav::isOnline() && local && local->resourceId() == "11";
  }));
  // The replies are put in place before the push is handed over, since opening the detail asks for
  // them.
  script(std::string("/challenges_users/") + kToUserId + ".xml",
         "<resources>" + challengeToUserXml(kToUserId, "11") + "</resources>");
  script(
      "/challenges_users.xml",
      "<resources>" + challengeToUserXml(kToUserId, "11") + challengeToUserXml("502", "12") + "</resources>",
      {{"challenge_id", "77"}});
  standin::ScriptedReply download;
  download.path = kDataPath;
  // Served exactly as it was sent, still compressed, so the receiving client has to unpack it
  // itself.
  download.body = data[0];
  // Long enough for the check 0.2 seconds after accepting to fall before the data's arrival at
  // 0.5.
  download.delaySeconds = 0.5;
  download.requireSignature = false;
  environment().server().scriptReply(download);
  ns::Dictionary push;
  push.setObject("challenge", "notification_type");
  // The push names the recipient's copy, 501; the detail page has to find challenge 77 through it.
  push.setObject(kToUserId, "resource_id");
  ns::Dictionary options;
  options.setObject(push, "UIApplicationLaunchOptionsRemoteNotificationKey");
  VyrZuraDuzav::RespondToLaunchOptions(options);

  ZDChallengeDetailController* detail = nullptr;
  ASSERT_TRUE(runUntil([&] {
    ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
    // At least two pages are needed before the one below the top can be read: with two,
    // `pages.size() - 2` is 0, the list under the detail.
    if (tab == nullptr || tab->viewControllers().size() < 2) return false;
    const auto& pages = tab->viewControllers();
    detail = dynamic_cast<ZDChallengeDetailController*>(pages.back().get());
    return detail != nullptr &&
           dynamic_cast<ZDChallengeListController*>(pages[pages.size() - 2].get()) != nullptr &&
           detail->userChallenge() != nullptr;
  })) << "the dashboard opened on the challenge list with the detail on it";
  EXPECT_EQ(detail->challengeId(), "77") << "the receivers of the challenge itself";
  GameTestContext::Get().RunFrames(30);
  golden_image::WritePng(std::filesystem::path(TEST_BINARY_DIR) / "received_shot_challenge_over_game.png",
                         captureAfter(1));

  // Without this, finding the dashboard hidden at launch would prove nothing, as it might never
  // have been fully up.
  ASSERT_TRUE(VyrZuraDuzav::GetDashboardFullyVisible());
  detail->acceptChallenge();
  // Looked up without a wait, so the warning has to be up by the time `acceptChallenge` returns.
  ns::Ref<ui::AlertView> warning = visibleAlert("One Shot Challenge");
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->pressButton(0));
  RealClientEnvironment::pumpFor(0.2);
  // Confirming the warning must only begin the download; a launch at this point would have no shot
  // to play.
  EXPECT_TRUE(events_.launched.empty()) << "started before the data came";
  ASSERT_TRUE(runUntil([&] { return !events_.launched.empty(); }));
  EXPECT_FALSE(events_.dashboardShownAtLaunch) << "the dashboard closes before the game starts";
  ASSERT_EQ(events_.launched.size(), 1u);
  const VyrZuraDuzavChallengeLaunch& launch = *events_.launched[0];
  auto* received = dynamic_cast<ZDChallengeToUser*>(launch.challenge.get());
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->resourceId(), kToUserId);
  ASSERT_TRUE(launch.data.has_value());
  // Closes the round trip: recorded, compressed, sent, served back, unpacked and handed to the
  // game unchanged.
  EXPECT_TRUE(*launch.data == shot) << "the sender's shot, byte for byte";
  // Comparing the whole list also rules out a second screen being started.
  EXPECT_EQ(launcher_.launched, std::vector<int>{ZubChallengeManager::kSendAShotScreen});
  const ChallengeInfo* answered = challenges_.GetChallengeInfo();
  ASSERT_NE(answered, nullptr);
  EXPECT_EQ(answered->level, level);
  // Waited for separately, since at launch the dashboard need only have stopped being fully
  // visible.
  EXPECT_TRUE(runUntil([] { return !VyrZuraDuzav::GetDashboardVisible(); })) << "the dashboard went";
}

}  // namespace
