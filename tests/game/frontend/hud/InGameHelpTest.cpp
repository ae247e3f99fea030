// The help bubbles: the message table (images, places, texts, icons), the queue and the shown
// flags, and dismissing: by a real tap held through the frame loop, by DismissAllMessages during a
// fade, and a repeatable bubble brought back while its fade runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "game/frontend/hud/InGameHelp.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/frontend/hud/HudTestSupport.h"
#include "tests/game/gameplay/kick/CallbackPhase.h"

namespace {

using hud_test::LogHas;
using hud_test::Text;
using menu_test::ImageName;
using menu_test::kFrame;

// Exercises the help bubbles without a HUD: the fixture owns an InGameHelp and ticks it by hand,
// except in the tap test, where the game's frame loop does so. A message is shown at once when the
// screen is free, otherwise it waits in a queue from which a later tick takes the next. Dismissing
// starts a fade that needs further ticks, so tests that look at its result run TickFor() first.
// The table tests compare each bubble, label and icon with its expected place and content.
class InGameHelpTest : public menu_test::MenuTest {
 protected:
  // The bubbles' images come from the preload: the help is made once the game has started.
  void SetUp() override {
    MenuTest::SetUp();
    help_ = std::make_unique<InGameHelp>();
  }

  // Half a frame is added before the cast, so the count is rounded to the nearest whole frame and
  // a quotient that falls just short of a whole number does not lose one.
  void TickFor(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) help_->Tick(kFrame);
  }
  // Borrowed from help_, which keeps ownership; null for message 0, which has no bubble.
  const JovImage* Bubble(HELP_MESSAGE message) const { return help_->GetMessage(message).bubble.get(); }

  std::unique_ptr<InGameHelp> help_;
};

TEST_F(InGameHelpTest, BubblesPointTheirWayWithTheirTextsWhereTheTableSays) {
  const struct {
    HELP_MESSAGE message;
    float x;
    float y;
    bool right;
    const char* text;
  } cases[] = {
      {1, 132, 394, false, "[ID_HOW_TO_PLAY_BUBBLE01]"},
      {2, 198, 392, true, "[ID_HOW_TO_PLAY_BUBBLE02]"},
      {6, 133, 395, false, "[ID_HOW_TO_PLAY_BUBBLE06]"},
      {7, 198, 316, true, "[ID_RANDOM_BUBBLE01]"},
      {13, 198, 316, true, "[ID_RANDOM_BUBBLE07]"},
      {14, 132, 316, false, "[ID_RANDOM_BUBBLE08]"},
      {16, 150, 276, false, "[ID_BULLSEYE_BUBBLE01]"},
      {17, 198, 316, true, "[ID_BULLSEYE_BUBBLE02]"},
      {19, 132, 316, false, "[ID_PRACTICE_BUBBLE01]"},
      {20, 112, 110, true, "[ID_PRACTICE_BUBBLE02]"},
      {21, 112, 152, false, "[ID_PRACTICE_BUBBLE03]"},
      {22, 198, 316, true, "IT'S YOUR TURN,\nTAKE A SHOT!"},
      {23, 132, 316, false, "IT'S YOUR OPPONENT'S TURN"},
      {24, 132, 316, false, "TIME'S UP!\nKICK FASTER!"},
      {25, 132, 316, false, "[ID_SENDASHOT_BUBBLE01]"},
      {26, 198, 316, true, "[ID_SENDASHOT_BUBBLE02]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const JovImage* bubble = Bubble(c.message);
    ASSERT_NE(bubble, nullptr);
    // The side picks the artwork, and below it also decides how far the label is shifted from the
    // middle.
    EXPECT_EQ(ImageName(bubble), c.right ? "zub_hud_bub_base_r.png" : "zub_hud_bub_base_l.png");
    EXPECT_FLOAT_EQ(bubble->GetPosition().x, c.x);
    EXPECT_FLOAT_EQ(bubble->GetPosition().y, c.y);
    EXPECT_FLOAT_EQ(bubble->GetAlignment().x, 0.5f);
    EXPECT_FALSE(bubble->IsVisible());
    const JovLabel* label = help_->GetMessage(c.message).label;
    ASSERT_EQ(label->GetParent(), bubble);
    // The expected text goes through the same translation as the label, so the test holds for
    // whatever language is loaded.
    EXPECT_EQ(Text(label), std::string(VyrGlobalTranslationManager::instance->Translate(c.text, 0)));
    EXPECT_FALSE(label->IsVisible());
    // Labels are placed from the bubble's centre: 10 units left of it on a right-hand bubble, 17
    // units right of it on a left-hand one, and 4 up on both.
    const VyrVector3 half = bubble->GetDimensions() * 0.5f;
    EXPECT_FLOAT_EQ(label->GetPosition().x, half.x + (c.right ? -10.0f : 17.0f));
    EXPECT_FLOAT_EQ(label->GetPosition().y, half.y + 4.0f);
    EXPECT_FLOAT_EQ(label->GetTextAlignment().x, 0.5f);
    EXPECT_FLOAT_EQ(label->GetAlignment().y, 0.5f);
  }
  EXPECT_EQ(Bubble(0), nullptr) << "0 is a placeholder";
  // Messages 1 to 6 and 16 can come back after being shown; the rest are shown once.
  for (HELP_MESSAGE m = 1; m < InGameHelp::kMessageCount; ++m) {
    EXPECT_EQ(help_->GetMessage(m).repeatable, m <= 6 || m == 16) << m;
  }
  EXPECT_EQ(help_->GetDismissButton()->GetDimensions().x, 320.0f);
  EXPECT_EQ(help_->GetDismissButton()->GetPosition().y, 32.0f);
}

// The offset counts from the bubble's centre, as for the labels. The rotation is in radians:
// 0.1308997 is pi / 24, or 7.5 degrees. Message 19 is a practice bubble too, but has no icon.
TEST_F(InGameHelpTest, PracticeIconsSitAtTheirOffsetsTurned) {
  const struct {
    HELP_MESSAGE message;
    const char* image;
    float dx;
    float dy;
  } cases[] = {{20, "hud_retry", 88, -41}, {21, "hud_shuffle", 88, -41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const JovImage* icon = help_->GetMessage(c.message).icon;
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetParent(), Bubble(c.message));
    EXPECT_EQ(ImageName(icon), c.image);
    const VyrVector3 half = Bubble(c.message)->GetDimensions() * 0.5f;
    EXPECT_FLOAT_EQ(icon->GetPosition().x, half.x + c.dx);
    EXPECT_FLOAT_EQ(icon->GetPosition().y, half.y + c.dy);
    EXPECT_FLOAT_EQ(icon->GetRotation().z, 0.1308997f);
    EXPECT_FLOAT_EQ(icon->GetAlignment().x, 0.5f);
    EXPECT_FALSE(icon->IsVisible());
  }
  EXPECT_EQ(help_->GetMessage(19).icon, nullptr);
}

TEST_F(InGameHelpTest, MessagesQueueOnceInArrivalOrder) {
  help_->AddPendingMessage(7);
  EXPECT_EQ(help_->GetMessageOnScreen(), 7);
  EXPECT_TRUE(Bubble(7)->IsVisible());
  EXPECT_TRUE(help_->GetMessage(7).label->IsVisible());
  // With 7 on screen the others have to wait. The second 9 is ignored and does not move the first,
  // so the queue reads 9, 8.
  help_->AddPendingMessage(9);
  help_->AddPendingMessage(8);
  help_->AddPendingMessage(9);
  EXPECT_EQ(std::vector<HELP_MESSAGE>(help_->GetPendingMessages().begin(), help_->GetPendingMessages().end()),
            (std::vector<HELP_MESSAGE>{9, 8}));

  // Dismissing frees the screen at once, but the next message comes up on the following tick.
  // Bubble 7 goes on fading meanwhile, next to the new one.
  help_->DismissHelpMessage();
  EXPECT_FALSE(help_->MessageOnScreen());
  help_->Tick(kFrame);
  EXPECT_EQ(help_->GetMessageOnScreen(), 9);
  TickFor(0.3f);
  EXPECT_FALSE(Bubble(7)->IsVisible()) << "faded out";
  EXPECT_EQ(Bubble(7)->GetColour().a, 0.0f);
}

TEST_F(InGameHelpTest, AShownMessageComesBackOnlyWhenRepeatable) {
  // One message that is shown once and two repeatable ones, each given time to fade out before the
  // next.
  for (HELP_MESSAGE m : {7, 1, 16}) {
    help_->AddPendingMessage(m);
    help_->DismissHelpMessage();
    TickFor(0.3f);
  }
  EXPECT_TRUE(help_->HasShownMessage(7));
  // A repeatable message is not marked as shown, and that is what lets it be added again.
  EXPECT_FALSE(help_->HasShownMessage(1));
  EXPECT_FALSE(help_->HasShownMessage(16));
  EXPECT_FALSE(help_->HasShownMessage(0));

  help_->AddPendingMessage(7);
  EXPECT_FALSE(help_->MessageOnScreen());
  for (HELP_MESSAGE m : {1, 16}) {
    SCOPED_TRACE(m);
    help_->AddPendingMessage(m);
    EXPECT_EQ(help_->GetMessageOnScreen(), m);
    help_->DismissHelpMessage();
    TickFor(0.3f);
  }
  // Clearing the flag by hand makes a once-only message available again.
  help_->SetMessageAsShown(7, false);
  help_->AddPendingMessage(7);
  EXPECT_EQ(help_->GetMessageOnScreen(), 7);
}

// The bubble returns one frame into its own fade. The 0.5 s that follow outlast the fade, so if it
// were still running it would have made the bubble transparent and hidden it by the end.
TEST_F(InGameHelpTest, ARepeatableBubbleBroughtBackDuringItsFadeStays) {
  help_->AddPendingMessage(2);
  help_->DismissHelpMessage();
  help_->Tick(kFrame);
  help_->AddPendingMessage(2);
  TickFor(0.5f);
  EXPECT_EQ(help_->GetMessageOnScreen(), 2);
  EXPECT_TRUE(Bubble(2)->IsVisible());
  EXPECT_FLOAT_EQ(Bubble(2)->GetColour().a, 1.0f);
  EXPECT_FLOAT_EQ(help_->GetMessage(2).label->GetColour().a, 1.0f);
}

// Message 8 is fading while 9 and 10 wait. Emptying the queue has to hold for the whole following
// second, or the next tick would bring up 9.
TEST_F(InGameHelpTest, DismissingAllDuringAFadeLeavesNothingToCome) {
  help_->AddPendingMessage(8);
  help_->AddPendingMessage(9);
  help_->AddPendingMessage(10);
  help_->DismissHelpMessage();
  help_->DismissAllMessages();
  EXPECT_TRUE(help_->GetPendingMessages().empty());
  TickFor(1.0f);
  EXPECT_FALSE(help_->MessageOnScreen());
  for (HELP_MESSAGE m : {8, 9, 10}) EXPECT_FALSE(Bubble(m)->IsVisible()) << m;

  // The other case: 11 is fully shown when everything is dismissed. It is hidden straight away,
  // with no tick and no fade, and 12 does not follow.
  help_->AddPendingMessage(11);
  help_->AddPendingMessage(12);
  help_->DismissAllMessages();
  EXPECT_FALSE(help_->MessageOnScreen());
  EXPECT_FALSE(Bubble(11)->IsVisible());
  EXPECT_FALSE(help_->GetMessage(11).label->IsVisible());
  TickFor(0.2f);
  EXPECT_FALSE(help_->MessageOnScreen());
}

TEST_F(InGameHelpTest, AHeldTapDismissesOneBubbleAndTheNextWaitsForANewPress) {
  GameTestContext& game = GameTestContext::Get();
  // The screen's phase passes each frame's time to help_, so the touches take the real way through
  // the game's frame loop.
  game.SwitchScreen(
      4, [this](int) { return std::make_unique<CallbackPhase>([this](float dt) { help_->Tick(dt); }); });
  game.RunFrames(2);
  help_->AddPendingMessage(12);
  help_->AddPendingMessage(13);
  // The finger stays down from here until the Ended call. The press takes away 12; the 30 further
  // frames must leave 13 alone, and so must the release.
  game.Touch(plat::TouchListener::Phase::Began, 0, 160.0f, 240.0f);
  game.RunFrames(2);
  EXPECT_EQ(help_->GetMessageOnScreen(), 13) << "the first went, the next came up";
  game.RunFrames(30);
  EXPECT_EQ(help_->GetMessageOnScreen(), 13) << "held: one bubble per press";
  game.Touch(plat::TouchListener::Phase::Ended, 0, 160.0f, 240.0f);
  game.RunFrames(2);
  EXPECT_EQ(help_->GetMessageOnScreen(), 13);
  // A new press, with another touch number, is what dismisses 13.
  game.Touch(plat::TouchListener::Phase::Began, 1, 160.0f, 240.0f);
  game.RunFrames(2);
  EXPECT_FALSE(help_->MessageOnScreen());
  game.Touch(plat::TouchListener::Phase::Ended, 1, 160.0f, 240.0f);
  // The phase's callback captures this fixture, so the game is moved to another screen and run for
  // a frame before the fixture and its help_ are destroyed.
  game.SwitchScreen(1, nullptr);
  game.RunFrames(1);
}

// 27 is one past the last message in the table, and -1 lies below it; both ways of showing a
// message log the number they refuse. Adding the placeholder 0 shows nothing either, and asking
// about 27 simply answers false.
TEST_F(InGameHelpTest, NumbersOutsideTheTableAreRefused) {
  GameTestContext::ClearLog();
  help_->AddPendingMessage(27);
  help_->AddPendingMessage(-1);
  help_->ShowHelpMessage(40);
  help_->AddPendingMessage(0);
  EXPECT_FALSE(help_->MessageOnScreen());
  EXPECT_TRUE(LogHas("AddPendingMessage refused message 27"));
  EXPECT_TRUE(LogHas("AddPendingMessage refused message -1"));
  EXPECT_TRUE(LogHas("ShowHelpMessage refused message 40"));
  EXPECT_FALSE(help_->HasShownMessage(27));
}

}  // namespace
