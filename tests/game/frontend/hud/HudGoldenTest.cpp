// The HUD dressed for classic, time attack and head-to-head play, drawn headless at 320 by 480 over
// a transparent background and compared with golden captures (small per-pixel tolerance): they
// catch y-up and alignment slips. Regenerate after a deliberate change and look at every changed
// image:
//   HUD_GOLDENS_UPDATE=1 build/test/game_hud_tests --gtest_filter='HudGolden*'
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/game/context/GoldenImage.h"
#include "tests/game/frontend/hud/HudTestSupport.h"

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
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/game/frontend/hud/goldens" / (std::string(c.golden) + ".png"),
        Draw(), "HUD_GOLDENS_UPDATE", TEST_BINARY_DIR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Relative luminance of an sRGB byte triple.
double Luminance(const uint8_t* rgb) {
  const auto linear = [](uint8_t byte) {
    const double c = byte / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

// Over a bright sky the head-to-head HUD's names, round title and turn line stand at least 3:1
// against what the HUD draws behind them: each label is drawn once shown and once hidden, and its
// text is where the two captures differ.
TEST_F(HudGoldenTest, HeadToHeadWordsStandOutOverTheSky) {
  DressForHeadToHead();
  Run(0.6f);
  const VyrColour sky(0.6f, 0.8f, 1.0f, 1.0f);
  const auto& widgets = Widgets();
  JovObject* const words[] = {widgets.horse_group->GetObject(0), widgets.turn_label,
                              widgets.player_panels[0]->GetObject(0), widgets.player_panels[1]->GetObject(0)};
  for (JovObject* word : words) {
    SCOPED_TRACE(dynamic_cast<JovLabel&>(*word).GetText().c_str());
    ASSERT_TRUE(word->IsVisible());
    const std::vector<uint8_t> shown = golden_image::Capture([this] { hud_->Draw(); }, sky);
    word->SetVisible(false, false);
    const std::vector<uint8_t> behind = golden_image::Capture([this] { hud_->Draw(); }, sky);
    word->SetVisible(true, false);
    double text = 0, ground = 0;
    std::size_t pixels = 0;
    for (std::size_t i = 0; i < shown.size(); i += 4) {
      if (std::abs(Luminance(&shown[i]) - Luminance(&behind[i])) < 0.1) continue;
      text += Luminance(&shown[i]);
      ground += Luminance(&behind[i]);
      ++pixels;
    }
    EXPECT_GT(pixels, 20u) << "the words barely show";
    if (pixels == 0) continue;
    EXPECT_GE((text / pixels + 0.05) / (ground / pixels + 0.05), 3.0);
  }
}

}  // namespace
