// InGameHUD: the head-to-head panel: players' names and turns, lost lives, the round and the shot
// clock. Player numbers go through the swap before they pick a panel.
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/hud/HudAnimation.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/resources/MenuSound.h"
#include "platform/ns/strings/AsciiText.h"

using HudAnimation::ColourTo;
using HudAnimation::ScaleTo;

namespace {

// Shows whose turn it is by fading panels and the turn label, and shows misses by scaling cross
// strokes up from zero. Where a call takes a player number, MapPlayer turns it into a panel index,
// or -1 to drop the call. `current_player_` holds that mapped index, so the kick timer uses it
// without mapping again. ResetHorsePlayers puts the strokes back to zero for a new game;
// SetHorseCurrentPlayer then opens each turn and clears the large crosses that
// UpdateHorseKickTimer draws when the clock reaches zero.
constexpr VyrColour kWaitingPanel{1.0f, 1.0f, 1.0f, 0.5f};
constexpr VyrColour kWaitingPulse{1.0f, 1.0f, 1.0f, 0.2f};
constexpr const char* kChalkSound = "SOUND_CHALK";
constexpr float kChalkGain = 0.2f;
constexpr float kPanelFadeTime = 0.2f;

// A label's pulse: up to `peak` and back to 1 over 0.2 s each.
void Pulse(JovObject* object, float peak) {
  // The return waits 0.2 s, as long as the rise takes, so the two scalings run one after the
  // other.
  ScaleTo(object, peak, 0.2f, 0.0f);
  ScaleTo(object, 1.0f, 0.2f, 0.2f);
}

}  // namespace

int InGameHUD::MapPlayer(int player, const char* operation) const {
  if (player < 0 || player >= InGameHUDLayout::kPlayers) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN,
                "InGameHUD: %s refused player %d (the panel holds players 0 and 1)", operation, player);
    return -1;
  }
  if (!swap_players_) return player;
  // With the swap on, player 0 gets panel 1 and player 1 gets panel 0.
  return player % 2 == 0 ? player + 1 : player - 1;
}

void InGameHUD::ResetHorsePlayers(int count) {
  if (count > InGameHUDLayout::kPlayers) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "InGameHUD: ResetHorsePlayers refused %d players (at most %d)",
                count, InGameHUDLayout::kPlayers);
    return;
  }
  // Panel 0 becomes the current one, so the loop below starts at 1 and dims the others.
  current_player_ = 0;
  for (int panel = 1; panel < count; ++panel) Widgets().player_panels[panel]->SetColour(kWaitingPanel, true);
  // Crosses are stored panel by panel, so the first count * kLives entries belong to the panels in
  // use.
  for (int entry = 0; entry < count * InGameHUDLayout::kLives; ++entry) {
    const BallCrosses& crosses = Widgets().player_crosses[entry];
    for (JovImage* stroke : {crosses.first, crosses.second}) {
      // A stroke still growing from an earlier miss would carry on after the reset, so its
      // functors go before the scale is set.
      stroke->RemoveAllFunctors();
      HudAnimation::SetScale(stroke, 0.0f);
    }
  }
}

void InGameHUD::SetHorsePlayerString(int player, const VyrString& name) {
  const int panel = MapPlayer(player, "SetHorsePlayerString");
  if (panel < 0) return;
  auto* label = static_cast<JovLabel*>(Widgets().player_panels[panel]->GetObject(0));
  label->SetText(VyrString(ns::asciiUppercase(name)));
}

void InGameHUD::SetHorseCurrentPlayer(int player, const VyrString& name) {
  const int panel = MapPlayer(player, "SetHorseCurrentPlayer");
  if (panel < 0) return;
  // The old panel has to be dimmed before `current_player_` changes, since that index is the
  // record of which panel was lit.
  ColourTo(Widgets().player_panels[current_player_], kWaitingPanel, kPanelFadeTime, 0.0f, true);
  current_player_ = panel;
  ColourTo(Widgets().player_panels[current_player_], VyrColour::White, kPanelFadeTime, 0.0f, true);
  SetTurnText(VyrString(0, "%s TURN", ns::asciiUppercase(name).c_str()));
  for (JovImage* cross : Widgets().large_crosses) {
    cross->RemoveAllFunctors();
    HudAnimation::SetScale(cross, 0.0f);
  }
}

void InGameHUD::HorseSetWaitingForPlayer(const VyrString& name) {
  SetTurnText(VyrString(0, "WAITING FOR %s", ns::asciiUppercase(name).c_str()));
  // The pulse follows SetTurnText, which strips the label's functors and would remove it. The next
  // SetTurnText ends it the same way.
  ColourTo(Widgets().turn_label, kWaitingPulse, 0.5f, 0.0f, false, JovBaseFunctor::kPingPong);
}

void InGameHUD::SetTurnText(const VyrString& text) {
  JovLabel* label = Widgets().turn_label;
  label->RemoveAllFunctors();
  label->SetColour(VyrColour::White, false);
  label->SetText(text);
  label->SetDimensionsFromText();
}

void InGameHUD::HorseLostLife(int player, int life) {
  const int panel = MapPlayer(player, "HorseLostLife");
  if (panel < 0) return;
  const BallCrosses crosses = GetCrossesFor(panel, life);
  if (crosses.first == nullptr) return;
  // The second stroke is drawn first and the other waits for its 0.3 s, so the cross is complete
  // after 0.6 s.
  ScaleTo(crosses.second, 1.0f, 0.3f, 0.0f);
  ScaleTo(crosses.first, 1.0f, 0.3f, 0.3f);
  MenuSound::Play(kChalkSound, kChalkGain);
}

void InGameHUD::ShowHorseRound(int round) {
  HudAnimation::SetNumber(Widgets().round_label, round);
  Pulse(Widgets().round_label, 1.5f);
}

void InGameHUD::UpdateHorseKickTimer(int seconds) {
  HudAnimation::SetNumber(Widgets().shot_clock_label, seconds);
  Pulse(Widgets().shot_clock_label, 1.4f);
  if (seconds != 0) return;
  // Each panel has two neighbouring strokes: panel 1 uses entries 2 and 3. The second starts at
  // 0.2 s, before the first ends at 0.3 s.
  ScaleTo(Widgets().large_crosses[2 * current_player_], 1.0f, 0.3f, 0.0f);
  ScaleTo(Widgets().large_crosses[2 * current_player_ + 1], 1.0f, 0.3f, 0.2f);
  MenuSound::Play(kChalkSound, kChalkGain);
}

void InGameHUD::FadeStopWatch(bool shown) {
  JovObject* clock = Widgets().shot_clock_node;
  if (shown) {
    // Showing restores both colour and visibility, because the clock may have been faded out below
    // or switched off by HorseHideKickTimer.
    clock->SetColour(VyrColour::White, true);
    clock->SetVisible(true, true);
  } else {
    ColourTo(clock, TRANSPARENT, 0.3f, 0.0f, true);
  }
}

void InGameHUD::HorseHideKickTimer() { Widgets().shot_clock_node->SetVisible(false, true); }

InGameHUD::BallCrosses InGameHUD::GetCrossesFor(int player, int life) const {
  if (player < 0 || player >= InGameHUDLayout::kPlayers || life < 0 || life >= InGameHUDLayout::kLives) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "InGameHUD: no crosses for player %d, life %d", player, life);
    return {};
  }
  // `player` is a mapped panel index here. Panel 1, life 0 gives entry kLives, the first one after
  // panel 0's.
  return Widgets().player_crosses[player * InGameHUDLayout::kLives + life];
}
