// The main menu on the started game: the title dragged up by a scripted finger, pages and slides,
// leaving for a mode, one release a frame, credits and the back button, the send-a-shot and online
// gates, the first-use explanations of pass and play and online play answered on their drawn alerts,
// resetting the statistics, the achievements queue, the music against the dashboard, and the
// players-online label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/BackgroundAudio.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/menus/MainMenuLayout.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/views/Window.h"
#include "tests/game/app/MenuDriver.h"

namespace {

using menu_driver::CurrentMenu;
using menu_driver::FreshMenu;
using menu_driver::kFrame;
using menu_driver::TickMenu;

// Drives one long-lived game through its main menu and checks what the player would get: the
// visible page, the root's height, the alerts, and the calls counted by the social client. A case
// starts from a menu made by FreshMenu, acts by a button number, a touch script or the back
// button, then lets frames pass before it looks at the result. RunFrames moves the whole game,
// while TickMenu and Tick move the menu alone. The game, its social client and the sign-in state
// are shared by the cases, so SetUp records and TearDown restores what they change, and cases that
// leave the menu on its way out end with another FreshMenu.
class MainMenuTest : public ::testing::Test {
 protected:
  // The online cases sign the local player in or out, and the online button marks the game's
  // manager online for two. The game outlives the case: left so, a later head-to-head is built over
  // the manager and meets the match lost by the last one, so what the case found is put back.
  void SetUp() override {
    // Read before the assertion below: gtest runs TearDown even when SetUp fails, and TearDown
    // puts this value back whether or not the game started.
    found_signed_in_ = gk::LocalPlayer::localPlayer().isAuthenticated();
    ASSERT_TRUE(game().started());
    const MultiplayerManager& manager = game().controller().multiplayerManager();
    found_online_ = manager.IsOnline();
    found_player_count_ = manager.GetNumPlayers();
  }
  void TearDown() override {
    // An alert left up would be taken by LastAlert in the next case for its own.
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    IPhoneApplication::GetInputAdapter()->SetBackButtonPressed(false);
    game().social().approved = false;
    game().social().online = false;
    game().social().serverConfigured = true;
    gk::LocalPlayer::localPlayer().setAuthenticated(found_signed_in_);
    // Without a started game SetUp stopped before it read the manager, so there is nothing to put
    // back.
    if (!game().started()) return;
    MultiplayerManager& manager = game().controller().multiplayerManager();
    manager.SetOnline(found_online_);
    manager.SetNumPlayers(found_player_count_);
  }
  static AppTestGame& game() { return AppTestGame::Get(); }
  static bool Shown(MainMenu& menu, int page) { return menu.GetSubWindow(page)->IsVisible(); }
  // The menu moves between its pages by sliding the root, so the root's y tells which depth is in
  // view and whether a slide has come to rest.
  static float RootY(MainMenu& menu) { return menu.GetRoot()->GetPosition().y; }
  // Holds the back button down for one frame.
  static void PressBack() {
    IPhoneApplication::GetInputAdapter()->SetBackButtonPressed(true);
    game().RunFrames(1);
    IPhoneApplication::GetInputAdapter()->SetBackButtonPressed(false);
  }
  // Taps the drawn button reading `title` in the key window through the game's touch path, as a
  // player would; false when no such button is drawn.
  static bool TapDrawnButton(const std::string& title) {
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return false;
    // The tap point comes from the button's frame, so pending layout has to be done before the
    // button is measured.
    window->layoutIfNeeded();
    ui::View* button = ui::TestDriver(*window).findWithText(title);
    if (button == nullptr) return false;
    const ui::Point at = ui::TestDriver::centreOf(*button);
    if (!game().LoadTouchScript(menu_driver::Tap(0, 1, {static_cast<float>(at.x), static_cast<float>(at.y)}))) {
      return false;
    }
    // The script only plays as frames run. True means that the tap was delivered, not that the
    // button did anything; callers check the effect themselves.
    game().RunFrames(3);
    return true;
  }
  // A settled return menu whose button `button` is pressed for the first time (`key` cleared): the
  // menu, once the explanation titled `title` is up; null (with a failure) otherwise.
  static MainMenu* OpenFirstUseExplanation(const char* key, int button, const char* title) {
    // Cleared before the press, since an earlier case or run may have stored it and the
    // explanation would then be skipped.
    IPhoneApplication::SetStoredBoolForKey(key, false);
    MainMenu* menu = FreshMenu(false);
    if (menu == nullptr) return nullptr;
    game().RunFrames(60);
    menu->ButtonReleased(button);
    game().RunFrames(2);
    // A function that returns a value cannot use ASSERT, so the failure is added by hand and the
    // null result lets the caller's own ASSERT end the case.
    if (LastAlert() == nullptr || LastAlert()->title() != title) {
      ADD_FAILURE() << "no explanation titled " << title;
      return nullptr;
    }
    return menu;
  }
  // The pointer is borrowed: the local list is gone on return. Cases call this again after an
  // answer instead of keeping the old pointer, because the alert may have closed.
  static ui::AlertView* LastAlert() {
    const auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back().get();
  }

 private:
  bool found_signed_in_ = true;
  bool found_online_ = false;
  int found_player_count_ = 1;
};

TEST_F(MainMenuTest, TheTitleDraggedUpReachesTheMainPageAndPlayShowsTheGameModes) {
  MainMenu* menu = FreshMenu(true);
  ASSERT_NE(menu, nullptr);
  // At 60 frames a second 2.5 s is 150 frames, so 160 leaves ten to spare before the finger goes
  // down.
  game().RunFrames(160);  // logo, slide to the title, input on after 2.5 s
  EXPECT_NEAR(RootY(*menu), -544.0f, 0.5f);
  // Each line gives the frame, the phase, the finger, x and y. The finger climbs from 420 to 120,
  // 300 points in steps of 60, and the 150 frames that follow let the root come to rest.
  ASSERT_TRUE(game().LoadTouchScript(
      "0 began 1 160 420\n2 moved 1 160 360\n4 moved 1 160 300\n6 moved 1 160 240\n8 moved 1 160 180\n"
      "10 moved 1 160 120\n12 ended 1 160 120\n"));
  game().RunFrames(150);
  EXPECT_NEAR(RootY(*menu), MainMenu::kMainPageY, 1.0f);
  EXPECT_EQ(menu->GetRoot()->GetNumberOfBehaviours(), 0)
      << "the drag-to-start behaviour goes at the main page";
  EXPECT_TRUE(menu->IsAtMainPage());

  JovObject* play = menu_driver::FindButton(menu->GetRoot(), 0);
  ASSERT_NE(play, nullptr);
  // Tapped through the touch path rather than by ButtonReleased, so the button's place on the
  // screen is tested too.
  ASSERT_TRUE(game().LoadTouchScript(menu_driver::Tap(0, 1, menu_driver::WindowPoint(*play))));
  game().RunFrames(40);
  EXPECT_FALSE(menu->IsAtMainPage());
  EXPECT_TRUE(Shown(*menu, MainMenuLayout::kGameModesPage));
  EXPECT_NEAR(RootY(*menu), MainMenu::kDepthOneY, 0.5f);
}

TEST_F(MainMenuTest, AChosenModeAnswersNothingForHalfASecondThenItsScreenEveryFrame) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  menu->ButtonReleased(0);
  // The menu takes one release a frame; without this tick the release of 23 would be dropped.
  TickMenu(*menu, 1);
  menu->ButtonReleased(23);
  EXPECT_TRUE(Shown(*menu, MainMenuLayout::kQuotePage));
  // Ticked by hand so that the answer itself can be read. Frames counts the ticks that answered 0,
  // and the limit of 60 makes a menu that never leaves fail the check below instead of hanging. A
  // delay of half a second is about 30 frames, give or take the two allowed.
  int frames = 0;
  while (menu->Tick(kFrame) == 0 && frames < 60) ++frames;
  EXPECT_NEAR(frames * kFrame, MainMenu::kLeaveDelay, 2.0f * kFrame);
  EXPECT_EQ(TickMenu(*menu, 1), 2);
  // The answer is not given just once: the menu repeats it for as long as it is ticked.
  EXPECT_EQ(TickMenu(*menu, 10), 2);
  FreshMenu(false);
}

TEST_F(MainMenuTest, OnlyTheFirstReleaseOfAFrameActs) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  // Both releases fall in the same frame, so 3 is ignored. After one tick the same release of 3 is
  // accepted, which shows that it was the frame, not the button, that held it back.
  menu->ButtonReleased(0);
  menu->ButtonReleased(3);
  EXPECT_TRUE(Shown(*menu, MainMenuLayout::kGameModesPage));
  EXPECT_FALSE(Shown(*menu, MainMenuLayout::kInformationPage));
  TickMenu(*menu, 1);
  menu->ButtonReleased(3);
  EXPECT_TRUE(Shown(*menu, MainMenuLayout::kInformationPage));
}

TEST_F(MainMenuTest, CreditsComeBackAfterFortySecondsOrAtOnceOnBack) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back" : "run out");
    MainMenu* menu = FreshMenu(false);
    ASSERT_NE(menu, nullptr);
    menu->ButtonReleased(3);
    game().RunFrames(40);
    menu->ButtonReleased(16);
    EXPECT_TRUE(Shown(*menu, MainMenuLayout::kCreditsPage));
    // Read before any frame has run, so the countdown still has its exact starting value.
    EXPECT_EQ(menu->GetCreditsCountdown(), MainMenu::kCreditsTime);
    game().RunFrames(60);
    EXPECT_TRUE(Shown(*menu, MainMenuLayout::kCreditsPage));
    if (back) {
      PressBack();
    } else {
      // With the 60 frames above this makes 60 + 2340 + 1 = 2401, one frame past 40 s at 60 frames
      // a second.
      game().RunFrames(39 * 60 + 1);
    }
    EXPECT_FALSE(Shown(*menu, MainMenuLayout::kCreditsPage));
    game().RunFrames(40);
    // Both ways out lead back to the page the credits were opened from, one level below the main
    // page, not to the main page itself.
    EXPECT_NEAR(RootY(*menu), MainMenu::kDepthOneY, 0.5f);
  }
}

TEST_F(MainMenuTest, BackDoesNothingOnTheMainPageTheTitleOrDuringTheStartUpSlide) {
  MainMenu* title = FreshMenu(true);
  ASSERT_NE(title, nullptr);
  PressBack();  // the logo, sliding
  game().RunFrames(140);
  PressBack();  // the title
  game().RunFrames(30);
  // The same resting height as in a start with no back press: neither press stopped the slide nor
  // moved the title.
  EXPECT_NEAR(RootY(*title), -544.0f, 0.5f);

  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  game().RunFrames(60);
  ASSERT_NEAR(RootY(*menu), MainMenu::kMainPageY, 0.5f);
  PressBack();
  // Checked right after the press, when a slide it had started would still be hanging on the root.
  EXPECT_EQ(menu->GetRoot()->GetNumberOfFunctors(), 0);
  EXPECT_TRUE(menu->IsAtMainPage());

  menu->ButtonReleased(0);
  game().RunFrames(40);
  PressBack();
  // The menu counts as at the main page as soon as back is taken, while the root is still sliding;
  // its height is only checked 40 frames later.
  EXPECT_TRUE(menu->IsAtMainPage());
  game().RunFrames(40);
  EXPECT_NEAR(RootY(*menu), MainMenu::kMainPageY, 0.5f);
}

TEST_F(MainMenuTest, SendAShotNeedsAnApprovedConnectedClientOfflineItSaysWhyUnapprovedTheDashboardOpens) {
  enum Outcome { kLeaves, kDashboard, kOfflineAlert };
  // Being offline decides first, whatever the approval. Approval only matters once online: without
  // it the dashboard opens, with it the menu leaves for the mode.
  const struct {
    bool approved;
    bool online;
    Outcome outcome;
  } cases[] = {{false, false, kOfflineAlert}, {true, false, kOfflineAlert}, {false, true, kDashboard},
               {true, true, kLeaves}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("approved ") + (c.approved ? "yes" : "no") + ", online " +
                 (c.online ? "yes" : "no"));
    MainMenu* menu = FreshMenu(false);
    ASSERT_NE(menu, nullptr);
    // Set after the menu is built: the gates are read when the button is released.
    game().social().approved = c.approved;
    game().social().online = c.online;
    // The client's count runs on across cases, so only the difference is compared.
    const int dashboards = game().social().countCalls("launchDashboard start");
    menu->ButtonReleased(29);
    EXPECT_EQ(menu->IsLeaving(), c.outcome == kLeaves);
    EXPECT_EQ(game().social().countCalls("launchDashboard start"), dashboards + (c.outcome == kDashboard ? 1 : 0));
    ui::AlertView* alert = LastAlert();
    ASSERT_EQ(alert != nullptr, c.outcome == kOfflineAlert);
    // The two online cases end here; the rest answers the offline alert.
    if (alert == nullptr) continue;
    EXPECT_EQ(alert->title(), MainMenu::SEND_A_SHOT_OFFLINE_TITLE);
    EXPECT_EQ(alert->message(), MainMenu::SEND_A_SHOT_OFFLINE_MESSAGE);
    game().RunFrames(1);
    ASSERT_TRUE(TapDrawnButton("OK")) << "the alert is drawn over the menu";
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(menu->IsAtMainPage()) << "the menu stays where it was";
  }
  // The last case left its menu leaving.
  FreshMenu(false);
}

// With no server configured the social buttons say so, and name the option that configures one.
TEST_F(MainMenuTest, WithNoServerConfiguredTheSocialButtonsSaySo) {
  // The send-a-shot row has the same title as its offline alert, so only the message tells the two
  // apart.
  const struct {
    int button;
    const char* title;
    const char* message;
  } cases[] = {{29, MainMenu::SEND_A_SHOT_OFFLINE_TITLE, MainMenu::SEND_A_SHOT_NO_SERVER_MESSAGE},
               {6, MainMenu::SHARING_NOT_ENABLED_TITLE, MainMenu::SHARING_NO_SERVER_MESSAGE}};
  game().social().serverConfigured = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    MainMenu* menu = FreshMenu(false);
    ASSERT_NE(menu, nullptr);
    menu->ButtonReleased(c.button);
    ui::AlertView* alert = LastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), c.title);
    EXPECT_EQ(alert->message(), c.message);
    // The comparison above only matches the constant with itself; this one holds the constant to
    // the option's name.
    EXPECT_NE(alert->message().find("--server-url"), std::string::npos);
    // Closed so that the next row cannot pass on this row's alert.
    alert->dismissWithClickedButtonIndex(0, false);
  }
  FreshMenu(false);
}

TEST_F(MainMenuTest, OnlinePlayWithoutTheMatchServiceOrSignedOutShowsItsAlert) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  // The override is lifted straight after the release, before any assertion could end the case and
  // leave the old version in force for others.
  plat::DeviceInfo::setDeviceSystemVersion("4.0");
  menu->ButtonReleased(33);
  plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->title(), MainMenu::GAME_CENTER_REQUIRED_TITLE);
  EXPECT_EQ(LastAlert()->message(), MainMenu::GAME_CENTER_REQUIRED_MESSAGE);
  LastAlert()->dismissWithClickedButtonIndex(0, false);

  // A new frame, so that the second release of 33 is accepted.
  TickMenu(*menu, 1);
  gk::LocalPlayer::localPlayer().setAuthenticated(false);
  menu->ButtonReleased(33);
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->title(), MainMenu::GAME_CENTER_LOGIN_TITLE);
  EXPECT_EQ(LastAlert()->message(), MainMenu::GAME_CENTER_LOGIN_MESSAGE);
  EXPECT_TRUE(menu->IsAtMainPage());
}

TEST_F(MainMenuTest, PassAndPlayOnFirstUseDrawsItsExplanationAndATapOnOkStartsTheMode) {
  MainMenu* menu = OpenFirstUseExplanation(MainMenu::kPlayedPassAndPlayKey, 20, MainMenu::HELP_TEXT_LOCAL_HORSE_TITLE);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsLeaving()) << "the mode waits for the answer";
  // The one tap does three things: it closes the alert, stores the key so that the explanation is
  // not shown again, and starts the mode.
  ASSERT_TRUE(TapDrawnButton("OK"));
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  EXPECT_TRUE(IPhoneApplication::GetStoredBoolForKey(MainMenu::kPlayedPassAndPlayKey));
  EXPECT_TRUE(menu->IsLeaving()) << "OK starts pass and play";
  FreshMenu(false);
}

TEST_F(MainMenuTest, OnlinePlayOnFirstUseDrawsItsExplanationAndATapOnOkStartsTheSearch) {
  // Signed out, the button would show the login alert in place of the explanation.
  gk::LocalPlayer::localPlayer().setAuthenticated(true);
  ASSERT_NE(OpenFirstUseExplanation(MainMenu::kPlayedOnlineKey, 33, MainMenu::HELP_TEXT_ONLINE_HORSE_TITLE), nullptr);
  EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u) << "the search waits for the answer";
  ASSERT_TRUE(TapDrawnButton("OK")) << "the alert is drawn over the menu";
  EXPECT_TRUE(IPhoneApplication::GetStoredBoolForKey(MainMenu::kPlayedOnlineKey));
  // OK starts the search; with no matchmaking port here it fails, and says what the player can do.
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->title(), MainMenu::GAME_CENTER_REQUIRED_TITLE);
  EXPECT_EQ(LastAlert()->message(), gk::LoopbackMatchmaker::kNoServiceMessage);
  // The one alert is the search's failure; had the explanation stayed, there would be two.
  EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u) << "the explanation closed";
  FreshMenu(false);
}

TEST_F(MainMenuTest, ResettingTheStatisticsAfterItsAlertKeepsTheMultiplayerRows) {
  Statistics& statistics = Statistics::GetInstance();
  statistics.total_kicks = 12;
  statistics.num_multiplayer_wins = 3;
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  game().RunFrames(60);
  // Buttons 35 and 14 are pressed by number only to reach the page; each wait lets its slide
  // finish, so that the reset button is in place when its position is taken.
  menu->ButtonReleased(35);  // my progress
  game().RunFrames(40);
  menu->ButtonReleased(14);  // its statistics
  game().RunFrames(40);
  ASSERT_TRUE(Shown(*menu, MainMenuLayout::kStatisticsPage));
  // The reset button is tapped where the page draws it, as a player would.
  JovObject* reset = menu_driver::FindButton(menu->GetRoot(), 15);
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(game().LoadTouchScript(menu_driver::Tap(0, 1, menu_driver::WindowPoint(*reset))));
  game().RunFrames(3);
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->title(), MainMenu::RESET_STATS_TITLE);
  EXPECT_EQ(statistics.total_kicks, 12) << "nothing is reset before the answer";
  // Index 1 is the answer that resets; the kicks go from 12 to 0 while the 3 multiplayer wins
  // stay.
  LastAlert()->pressButton(1);
  EXPECT_EQ(statistics.total_kicks, 0);
  EXPECT_EQ(statistics.num_multiplayer_wins, 3);
}

TEST_F(MainMenuTest, BuildingTheMenuSendsTheQueuedAchievementsOfTheUser) {
  VyrZuraDuzav::AddAchievementToQueue(game().social().userId.c_str(), "835362");
  const int sent = game().social().countCalls("updateAchievement 835362");
  // The returned menu is not needed: building it is what sends the queue. The queue is empty
  // afterwards, so the next menu does not send the same achievement again.
  FreshMenu(false);
  EXPECT_EQ(game().social().countCalls("updateAchievement 835362"), sent + 1);
  EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
}

TEST_F(MainMenuTest, TheDashboardPausesTheMusicAndHoldsItsRetry) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  // Starts the retry countdown at 1 s.
  menu->ApplicationDidBecomeActive();
  game().social().fireDashboardWillAppear();
  AudioManager::bgStop();
  // Two seconds, twice the countdown. With the music stopped a retry would have come due, so a
  // value of exactly 1 shows that the countdown stood still.
  game().RunFrames(120);
  EXPECT_EQ(menu->GetMusicRetryCountdown(), 1.0f) << "no retry while the dashboard shows";
  EXPECT_TRUE(AudioManager::bgIsPaused());
  EXPECT_TRUE(game().controller().animTimer().slow_mode());
  game().social().fireDashboardDidDisappear();
  game().RunFrames(1);
  EXPECT_FALSE(AudioManager::bgIsPaused());
  EXPECT_FALSE(game().controller().animTimer().slow_mode());
}

TEST_F(MainMenuTest, SilentMusicIsRetriedEveryTwoSeconds) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  // Suspended, the music player plays nothing: every retry fails.
  BackgroundAudio::sharedInstance().setSuspended(true);
  AudioManager::bgStop();
  menu->ApplicationDidBecomeActive();
  EXPECT_EQ(menu->GetMusicRetryCountdown(), 1.0f);
  // Sixty frames use up the first second and the next one makes the retry, which sets the
  // countdown to the full interval even though no music started.
  game().RunFrames(61);
  EXPECT_FALSE(AudioManager::bgIsPlaying());
  EXPECT_EQ(menu->GetMusicRetryCountdown(), MainMenu::kMusicRetry) << "the first retry after 1 s";
  game().RunFrames(120);
  // After 120 frames the 2 s are used up but the retry has not run yet; the tolerance is a little
  // over one frame of 1/60 s. The next frame makes it.
  EXPECT_NEAR(menu->GetMusicRetryCountdown(), 0.0f, 0.02f);
  game().RunFrames(1);
  EXPECT_EQ(menu->GetMusicRetryCountdown(), MainMenu::kMusicRetry) << "the next 2 s later";
  BackgroundAudio::sharedInstance().setSuspended(false);
}

TEST_F(MainMenuTest, ThePlayersOnlineLabelTakesOnlyPositiveCounts) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  JovLabel* label = menu->GetPlayersOnlineLabel();
  ASSERT_NE(label, nullptr);
  MainMenu::UpdateNumPlayersSearchingLabel(3, label);
  EXPECT_EQ(std::string(label->GetText()), "Players Online: 3");
  // Zero and negative counts leave the label's last text alone instead of clearing it or showing
  // them.
  MainMenu::UpdateNumPlayersSearchingLabel(0, label);
  MainMenu::UpdateNumPlayersSearchingLabel(-1, label);
  EXPECT_EQ(std::string(label->GetText()), "Players Online: 3");
}

}  // namespace
