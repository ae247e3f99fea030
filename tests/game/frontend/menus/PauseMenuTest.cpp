// The pause menu: the intro slide, open, help, back, resume and restart with their closing slide,
// the device's back button, one release per frame, the stored toggles, quitting with a quote, and
// a menu without its restart button and glory-camera toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "framework/IPhoneApp/widgets/JovToggleBehaviour.h"
#include "game/frontend/menus/PauseMenu.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"

namespace {

using menu_test::Controls;
using menu_test::CountingMode;
using menu_test::kFrame;
using menu_test::MenuTest;
using Strings = std::vector<std::string>;

// Drives a PauseMenu directly: ButtonReleased stands for a finished press, and Tick moves the
// slides and starts the next frame. Since one release per frame is acted on, tests put a tick or a
// run between two releases that must both count.
class PauseMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The sound state belongs to the whole process, so it is remembered here and put back in
    // TearDown.
    sound_was_on_ = AudioManager::GetSoundEnabled();
    IPhoneApplication::RemoveStoredValueForKey(PauseMenu::kGloryCameraKey);
  }
  // Runs after a failed test too, so a back button left pressed or a stored toggle cannot leak
  // into the next one. The base class comes last, the reverse of SetUp.
  void TearDown() override {
    AudioManager::SetSoundEnabled(sound_was_on_);
    IPhoneApplication::RemoveStoredValueForKey(PauseMenu::kGloryCameraKey);
    GameTestContext::Get().SetBackButtonPressed(false);
    MenuTest::TearDown();
  }

  static void Run(PauseMenu& menu, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) menu.Tick(kFrame);
  }
  static float RootY(const PauseMenu& menu) { return menu.GetRoot()->GetPosition().y; }
  // A menu past its intro, opened and at rest.
  void OpenMenu(PauseMenu& menu) {
    // 1.1 s is 66 frames and passes the one-second intro; 0.6 s is 36 frames and passes the
    // half-second slide. The ticks after the release also leave the next release free to act.
    Run(menu, 1.1f);
    menu.ButtonReleased(PauseMenu::kOpen);
    Run(menu, 0.6f);
    ASSERT_TRUE(menu.IsOpen());
    ASSERT_NEAR(RootY(menu), -32.0f, 1e-3f);
  }
  // The toggle must be the node's first behaviour, as the result of the cast is used without a
  // check.
  static int ToggleState(const JovObject* toggle) {
    return dynamic_cast<const JovToggleBehaviour*>(toggle->GetBehaviour(0))->GetToggle();
  }
  static std::string Translated(int quote_id) {
    return VyrGlobalTranslationManager::instance
        ->Translate(VyrString(0, "[ID_QUOTE_%d]", quote_id).c_str(), 0)
        .c_str();
  }

  // Menus get this object's address and live inside the test body, so they are gone before it is.
  // The count starts at 0 for each test but adds up across the menus within one.
  CountingMode mode_;
  bool sound_was_on_ = true;
};

// The checks fall at 0.5, 0.95 and 1.05 s: the root has not left -512, is still on its way with
// the intro drawn, and has come to rest at 1024 with the intro gone. The end of the intro does not
// open the menu.
TEST_F(PauseMenuTest, IntroIsDrawnForASecondWhileTheRootSlidesAway) {
  PauseMenu menu(&mode_, 0);
  EXPECT_TRUE(menu.IsIntroShowing());
  EXPECT_EQ(RootY(menu), -512.0f);
  Run(menu, 0.5f);
  EXPECT_NEAR(RootY(menu), -512.0f, 1e-3f) << "the slide waits 0.5 s";
  Run(menu, 0.45f);
  EXPECT_TRUE(menu.IsIntroShowing());
  EXPECT_GT(RootY(menu), 900.0f);
  Run(menu, 0.1f);
  EXPECT_NEAR(RootY(menu), 1024.0f, 1e-3f);
  EXPECT_FALSE(menu.IsIntroShowing());
  EXPECT_FALSE(menu.IsOpen());
}

TEST_F(PauseMenuTest, OpenHelpBackAndResumeCloseHalfASecondLater) {
  PauseMenu menu(&mode_, 0);
  OpenMenu(menu);
  menu.Tick(kFrame);
  menu.ButtonReleased(PauseMenu::kHowToPlay);
  Run(menu, 0.6f);
  // The help page and the quote screen are both shown with the root at 480, so visibility decides
  // which of them the player sees, and both flags are checked.
  EXPECT_NEAR(RootY(menu), 480.0f, 1e-3f);
  EXPECT_TRUE(menu.GetHelpPage()->IsVisible());
  EXPECT_FALSE(menu.GetQuoteScreen()->IsVisible());
  menu.ButtonReleased(PauseMenu::kBackFromHelp);
  Run(menu, 0.6f);
  EXPECT_NEAR(RootY(menu), -32.0f, 1e-3f);

  // Resuming sets IsClosing at once, but IsOpen stays true until the slide has ended. The two runs
  // split the half second at 0.25 and 0.55 s to catch both states.
  menu.ButtonReleased(PauseMenu::kResume);
  EXPECT_TRUE(menu.IsClosing());
  Run(menu, 0.25f);
  // Opening while the closing slide runs is ignored.
  menu.ButtonReleased(PauseMenu::kOpen);
  EXPECT_TRUE(menu.IsClosing());
  EXPECT_TRUE(menu.IsOpen());
  Run(menu, 0.3f);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(menu.IsClosing());
  // A closed menu rests at -768, not at the 1024 where the intro leaves it, and opening works from
  // either place.
  EXPECT_NEAR(RootY(menu), -768.0f, 1e-3f);
  EXPECT_EQ(mode_.restarts, 0);

  // Restart asks the mode once and closes the same way.
  menu.ButtonReleased(PauseMenu::kOpen);
  Run(menu, 0.6f);
  menu.ButtonReleased(PauseMenu::kRestart);
  // The mode is restarted during the release itself, not at the end of the closing slide.
  EXPECT_EQ(mode_.restarts, 1);
  Run(menu, 0.55f);
  EXPECT_FALSE(menu.IsOpen());
}

TEST_F(PauseMenuTest, BackButtonLeavesHelpThenResumes) {
  GameTestContext& context = GameTestContext::Get();
  PauseMenu menu(&mode_, 0);
  OpenMenu(menu);
  menu.ButtonReleased(PauseMenu::kHowToPlay);
  Run(menu, 0.6f);
  // The button is down for a single tick and cleared before the run, so the frames that follow
  // read no press.
  context.SetBackButtonPressed(true);
  menu.Tick(kFrame);
  context.SetBackButtonPressed(false);
  Run(menu, 0.6f);
  EXPECT_NEAR(RootY(menu), -32.0f, 1e-3f) << "back on the help page returns to the pause page";
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_FALSE(menu.IsClosing());

  menu.ButtonReleased(PauseMenu::kOpen);  // the open request hides the help page again
  menu.Tick(kFrame);
  context.SetBackButtonPressed(true);
  menu.Tick(kFrame);
  context.SetBackButtonPressed(false);
  EXPECT_TRUE(menu.IsClosing()) << "back on the pause page resumes";
}

TEST_F(PauseMenuTest, HelpPageScrollsTheSevenSectionsUnderItsHeading) {
  PauseMenu menu(&mode_, 0);
  JovObject* help = menu.GetHelpPage();
  // The checks on the parent, the pane and its content are ASSERTs because the lines below use
  // these pointers directly.
  ASSERT_EQ(help->GetParent(), menu.GetRoot());
  const auto* pane = dynamic_cast<const JovScrollPane*>(help->GetObject(0));
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(pane->GetContent(), nullptr);
  ASSERT_EQ(menu_test::DescribeChildren(pane->GetContent()),
            (Strings{"label Kicking", "label Practice", "label Classic", "label Targets", "label Time Attack",
                     "label Skill Shot", "label Multiplayer"}));
  for (int i = 0; i < 7; ++i) {
    const JovLabel* heading = dynamic_cast<const JovLabel*>(pane->GetContent()->GetObject(i));
    ASSERT_NE(heading, nullptr);
    ASSERT_EQ(heading->GetNumberOfObjects(), 1) << "each heading holds its text";
    EXPECT_EQ(heading->GetFont(), dynamic_cast<const JovLabel*>(pane->GetContent()->GetObject(0))->GetFont());
  }
  EXPECT_GT(pane->GetContent()->GetDimensions().y, pane->GetDimensions().y)
      << "longer than the pane: it scrolls";
  EXPECT_NE(pane->GetScrollBar(), nullptr);
  EXPECT_EQ(menu_test::Describe(help->GetObject(3)), "image hm_heading");
  // Asks the pane and not the page, so hiding the page has to show in its children as well.
  EXPECT_FALSE(help->GetObject(0)->IsVisible()) << "the help page starts hidden";
}

TEST_F(PauseMenuTest, OnlyTheFirstReleaseOfAFrameActs) {
  PauseMenu menu(&mode_, 0);
  OpenMenu(menu);
  menu.Tick(kFrame);
  // No tick lies between the two releases, so they belong to one frame and the quit is dropped:
  // the exit stays unarmed.
  menu.ButtonReleased(PauseMenu::kRestart);
  menu.ButtonReleased(PauseMenu::kQuit);
  EXPECT_EQ(mode_.restarts, 1);
  EXPECT_FALSE(menu.IsExitArmed());
  Run(menu, 0.6f);
  menu.ButtonReleased(PauseMenu::kOpen);
  EXPECT_TRUE(menu.IsOpen()) << "the next frame's first release acts";
}

TEST_F(PauseMenuTest, TogglesStartFromTheStoredStatesAndWriteAtOnce) {
  AudioManager::SetSoundEnabled(false);
  IPhoneApplication::SetStoredBoolForKey(PauseMenu::kGloryCameraKey, true);
  {
    PauseMenu menu(&mode_, 0);
    // Index 0 is the help page's back button, which comes first in the tree, so the toggles are at
    // 1 and 2.
    const Strings controls = Controls(menu.GetRoot());
    ASSERT_EQ(controls[1], "toggle pm_sound_on/pm_sound_off #7");
    ASSERT_EQ(controls[2], "toggle pm_glorycam_on/pm_glorycam_off #8");
    // The two toggles count in opposite directions: a stored true gives the glory camera state 1,
    // while for the sound state 1 means off.
    EXPECT_EQ(ToggleState(menu.GetGloryCameraToggle()), 1);
    const JovObject* sound = menu.GetGloryCameraToggle()->GetParent()->GetObject(0);
    EXPECT_EQ(ToggleState(sound), 1) << "sound off shows the off state";
    OpenMenu(menu);
    menu.ButtonReleased(PauseMenu::kGloryCameraToggle);
    EXPECT_FALSE(IPhoneApplication::GetStoredBoolForKey(PauseMenu::kGloryCameraKey));
    // Without this tick the sound release would be the second of its frame and would be ignored.
    menu.Tick(kFrame);
    menu.ButtonReleased(PauseMenu::kSoundToggle);
    EXPECT_TRUE(AudioManager::GetSoundEnabled());
  }
  // The first menu is destroyed by now, so the states of this one can come only from what the
  // releases stored.
  PauseMenu menu(&mode_, 0);
  EXPECT_EQ(ToggleState(menu.GetGloryCameraToggle()), 0);
  EXPECT_EQ(ToggleState(menu.GetGloryCameraToggle()->GetParent()->GetObject(0)), 0);
}

TEST_F(PauseMenuTest, QuitShowsANewQuoteAndLeavesAfterTwoSeconds) {
  struct Case {
    int exit_screen;  // 0: the default
    int requested;
  };
  // The first case leaves the exit screen unset and expects 1; the second sets 7 before quitting
  // and expects it back.
  for (const Case c : {Case{0, 1}, Case{7, 7}}) {
    SCOPED_TRACE(c.exit_screen);
    PauseMenu menu(&mode_, 0);
    if (c.exit_screen != 0) menu.SetExitScreen(c.exit_screen);
    OpenMenu(menu);
    menu.Tick(kFrame);
    menu.ButtonReleased(PauseMenu::kQuit);
    EXPECT_TRUE(menu.IsExitArmed());
    EXPECT_EQ(menu.GetRequestedScreen(), c.requested);
    EXPECT_GE(menu.GetQuoteID(), 1);
    EXPECT_LE(menu.GetQuoteID(), 34);
    EXPECT_EQ(menu.GetQuoteLabel()->GetText(), Translated(menu.GetQuoteID()).c_str());
    EXPECT_TRUE(menu.GetQuoteScreen()->IsVisible());
    EXPECT_FALSE(menu.GetHelpPage()->IsVisible());
    // 114 frames are 1.9 s, and 9 more make 2.05 s, so the two checks stand on either side of the
    // 2 s wait. The slide to the quote is long over by then.
    Run(menu, 1.9f);
    EXPECT_FALSE(menu.IsExitDue());
    EXPECT_NEAR(RootY(menu), 480.0f, 1e-3f);
    Run(menu, 0.15f);
    EXPECT_TRUE(menu.IsExitDue());
  }
}

TEST_F(PauseMenuTest, QuitImmediatelyArmsTheExitForTheNextFrame) {
  PauseMenu menu(&mode_, 0);
  menu.Tick(kFrame);
  menu.QuitImmediately();
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(menu.IsExitArmed());
  EXPECT_EQ(menu.GetRequestedScreen(), 1);
  // An exact comparison, as the root is put at 480 in one step without a slide. The exit is armed
  // at once but falls due with the next tick.
  EXPECT_EQ(RootY(menu), 480.0f);
  EXPECT_EQ(menu.GetQuoteLabel()->GetText(), Translated(menu.GetQuoteID()).c_str());
  EXPECT_FALSE(menu.IsExitDue());
  menu.Tick(kFrame);
  EXPECT_TRUE(menu.IsExitDue());
}

TEST_F(PauseMenuTest, WithoutRestartAndGloryCameraTheMenuStillWorks) {
  PauseMenu menu(&mode_, 0);
  menu.RemoveRestartButton();
  menu.RemoveGloryCamToggle();
  // The second removal finds no button left and must change nothing.
  menu.RemoveRestartButton();
  EXPECT_EQ(menu.GetRestartButton(), nullptr);
  EXPECT_EQ(menu.GetGloryCameraToggle(), nullptr);
  EXPECT_EQ(Controls(menu.GetRoot()),
            (Strings{"button gm_back #3", "toggle pm_sound_on/pm_sound_off #7", "button mm_how_to_play #1",
                     "button pm_quit #9", "button pm_resume #0"}));
  OpenMenu(menu);
  menu.ButtonReleased(PauseMenu::kHowToPlay);
  Run(menu, 0.6f);
  menu.ButtonReleased(PauseMenu::kBackFromHelp);
  Run(menu, 0.6f);
  menu.ButtonReleased(PauseMenu::kResume);
  Run(menu, 0.55f);
  EXPECT_FALSE(menu.IsOpen());
  menu.ButtonReleased(PauseMenu::kOpen);
  // Separates opening from quitting; in the same frame the quit would be dropped and the exit
  // would not be armed.
  menu.Tick(kFrame);
  menu.ButtonReleased(PauseMenu::kQuit);
  EXPECT_TRUE(menu.IsExitArmed());
}

}  // namespace
