// The HUD dressed for classic, time attack and head-to-head play, drawn headless at 320 by 480 over
// a transparent background and compared with golden captures (small per-pixel tolerance): they
// catch y-up and alignment slips. Regenerate after a deliberate change and look at every changed
// image:
//   HUD_GOLDENS_UPDATE=1 build/test/game_hud_tests --gtest_filter='HudGolden*'
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HudTestSupport.h"
#include "context/GoldenImage.h"

namespace {

using hud_test::HudTest;

class HudGoldenTest : public HudTest {
 public:
  void DressForClassic() {
    hud_->ShowClassic(true);
    ChangeScore(1234, 5000);
    events_.multiplier_changed(3);
    events_.lives_changed(LivesInfo{2, -1});
    events_.new_kick(KickFrom(0, 25.0f));
    hud_->SetFeedbackMessage(0);
  }

  void DressForTimeAttack() {
    hud_->ShowTimeAttack(true);
    ChangeScore(300, 450);
    hud_->SetTimerWidget(75.5f);
    hud_->ShowTimeBonus(5.0f, 0);
    events_.new_kick(KickFrom(0, 18.0f));
  }

  void DressForHeadToHead() {
    hud_->ShowHorse(true);
    hud_->ResetHorsePlayers(2);
    hud_->SetHorsePlayerString(0, "Ann");
    hud_->SetHorsePlayerString(1, "Bob");
    hud_->SetHorseCurrentPlayer(0, "Ann");
    hud_->ShowHorseRound(2);
    hud_->FadeStopWatch(true);
    hud_->UpdateHorseKickTimer(7);
    hud_->HorseLostLife(1, 0);
  }

 protected:
  void ChangeScore(int score, int best) {
    ScoreInfo info;
    info.score = score;
    info.best = best;
    events_.score_changed(info);
  }

  std::vector<uint8_t> Draw() {
    Run(0.6f);
    return golden_image::Capture([this] { hud_->Draw(); }, VyrColour(0.0f, 0.0f, 0.0f, 0.0f));
  }
};

TEST_F(HudGoldenTest, DressedForEachMode) {
  struct Case {
    const char* golden;
    void (HudGoldenTest::*dress)();
  };
  const Case cases[] = {
      {"hud_classic", &HudGoldenTest::DressForClassic},
      {"hud_time_attack", &HudGoldenTest::DressForTimeAttack},
      {"hud_head_to_head", &HudGoldenTest::DressForHeadToHead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    hud_.reset();
    hud_ = std::make_unique<InGameHUD>(&world_, pause_menu_.get(), events_.Record());
    (this->*c.dress)();
    golden_image::ExpectMatches(
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/game/hud/goldens" / (std::string(c.golden) + ".png"),
        Draw(), "HUD_GOLDENS_UPDATE", TEST_BINARY_DIR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
