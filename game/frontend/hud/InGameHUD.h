// InGameHUD: the 2D overlay of every game mode: score, best score, multiplier, kick distance,
// timer and time bonuses, lives, the practice counters, the head-to-head panel (players, turn,
// round, shot clock, crosses), the pause and help buttons, floating numbers and the 38 feedback
// popups. The mode builds it with its world, its pause menu and the game events, ticks it with the
// raw frame time, draws it after the world, switches on its own widget group and calls the
// operations below; the HUD also listens to some game events itself (the constructor subscribes,
// the destructor removes exactly those subscriptions). Its widget tree is InGameHUDLayout's.
//
// Head-to-head: the panel holds two players. Player numbers outside 0 and 1, and player counts
// above 2, are refused with a log line. With swap players set, player n's widgets are those of
// n + 1 for even n and n - 1 for odd n.
//
// The world is taken as the button delegate it is (the game world passes itself): it hears the
// help area (6) and the practice toolbar (11, 5). It, the pause menu (the pause button, 4) and the
// event lists are not owned and must outlive the HUD.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "game/frontend/hud/InGameHUDLayout.h"
#include "game/gameplay/events/GameEvents.h"

class JovLabel;
class PauseMenu;

class InGameHUD : public JovObjectDelegate {
 public:
  using BallCrosses = InGameHUDLayout::BallCrosses;

  // Seconds the wind widgets take to fade in at a new kick, and out once the ball is kicked.
  static constexpr float kWindFadeInTime = 0.1f;
  static constexpr float kWindFadeOutTime = 0.3f;
  // IsPopupVisible's index when no popup shows.
  static constexpr int kNoVisiblePopup = kPopupCount;

  // `world` hears the help area (button 6); `pause_menu` the pause button (4). Builds the tree with
  // every mode group hidden and the distance widgets fading out on the first tick.
  InGameHUD(JovObjectDelegate* world, PauseMenu* pause_menu, const GameEvents& events);
  ~InGameHUD() override;
  InGameHUD(const InGameHUD&) = delete;
  InGameHUD& operator=(const InGameHUD&) = delete;

  // Ticks the tree (functors, buttons).
  void Tick(float dt);
  // Draws the tree as a top-level object (the caller sets blending, as for every screen's tree).
  void Draw();

  // The HUD hears no button of its own.
  void ButtonPressed(int /*button*/) override {}
  void ButtonReleased(int /*button*/) override {}

  // Game-event handlers (the mode may call them too).
  void SetScoreWidget(const ScoreInfo& info);
  void SetHighScoreWidget(const ScoreInfo& info);
  // 1 hides the multiplier; any other shows "x %d".
  void SetMultiplierWidget(int multiplier);
  // Hides every popup.
  void ShowGameOver();
  // The kick spot's distance from the goal centre in whole yards, "%02d".
  void SetDistanceWidget(const KickInfo& kick);
  void SetKickCount(const GoalTrackerInfo& info);
  void FadeWindIn() { FadeWind(true, kWindFadeInTime); }
  void FadeWindOut() { FadeWind(false, kWindFadeOutTime); }
  void SetLivesWidget(const LivesInfo& info);

  // Mode groups: each shows or hides its mode's widgets.
  void ShowClassic(bool shown);
  void ShowTimeAttack(bool shown);
  void ShowPractice(bool shown);
  void ShowHorse(bool shown);
  // Shown, the score group's background becomes the skill zones'.
  void ShowSkillShot(bool shown);
  // The tutorial and the send-a-shot challenge have no widgets of their own.
  void ShowTutorial(bool /*shown*/) {}
  void ShowSendAShot(bool /*shown*/) {}
  void ShowAllModes(bool shown);
  // Retry (11) and shuffle (5) buttons reporting to `world`.
  void AddPracticeToolbar(JovObjectDelegate* world);

  // Popups (numbers 0 to 37; others are refused with a log line).
  void SetFeedbackMessage(POPUP_MESSAGE_INDEX popup);
  // A negative number applies to every popup.
  void SetFeedbackMessageVisible(int popup, bool visible);
  void RemoveCurrentFeedbackMessage();
  // The first visible popup's number in `index` and true; else kNoVisiblePopup and false.
  bool IsPopupVisible(int& index) const;
  // A popup shows whose type holds back the next kick.
  bool ShouldDelayNewKick() const;
  // Popups are dropped while suppressed.
  void SetPopupsSuppressed(bool suppressed) { popups_suppressed_ = suppressed; }
  bool ArePopupsSuppressed() const { return popups_suppressed_; }

  // Wind and distance. The wind itself is not shown: SetWindWidget does nothing.
  void SetWindWidget(float /*speed*/, float /*angle*/) {}
  // Fades the distance background and label in or out over `duration`; nothing when already so.
  void FadeWind(bool shown, float duration);
  bool IsWindShown() const { return wind_shown_; }
  void ShowDistance(bool shown);

  // Timer and time bonuses.
  void ShowTimer(bool shown);
  // "%d:%02d:%02d": minutes, seconds, hundredths; a negative time shows as zero.
  void SetTimerWidget(float seconds);
  void SetPulseTimer(bool on);
  void SetTimerToPulseColour();
  // "+%d:00" on the next of the three bonus labels, rising after `delay` seconds and flying off.
  void ShowTimeBonus(float seconds, int delay);
  // `number` in `font` at `position`, drifting up 60 as it fades.
  void SetFloatingNumber(const VyrVector3& position, int number, const VyrString& font);

  void ResetLives();

  // Head-to-head (InGameHUD_horse.cpp).
  void ResetHorsePlayers(int count);
  void SetHorsePlayerString(int player, const VyrString& name);
  void SetHorseCurrentPlayer(int player, const VyrString& name);
  void HorseSetWaitingForPlayer(const VyrString& name);
  void HorseLostLife(int player, int life);
  void ShowHorseRound(int round);
  void UpdateHorseKickTimer(int seconds);
  void FadeStopWatch(bool shown);
  void HorseHideKickTimer();
  // The crosses of `player` (unmapped) at `life`; empty strokes for numbers out of range.
  BallCrosses GetCrossesFor(int player, int life) const;
  void SetSwapPlayers(bool swap) { swap_players_ = swap; }
  bool GetSwapPlayers() const { return swap_players_; }
  // The panel index whose turn it is.
  int GetCurrentPlayer() const { return current_player_; }

  bool AreModeWidgetsShown() const { return mode_widgets_shown_; }
  const InGameHUDLayout& GetLayout() const { return layout_; }
  JovObject* GetRoot() const { return layout_.GetRoot(); }

 private:
  // Adds (true) or removes the HUD's event subscriptions.
  void Subscribe(bool add);
  // The new-kick event's FadeWindIn.
  void FadeWindInAtNewKick(const KickInfo& /*kick*/) { FadeWindIn(); }
  const InGameHUDLayout::Widgets& Widgets() const { return layout_.GetWidgets(); }
  // The panel of `player` after the swap; -1 (logged) for a player the panel does not hold.
  int MapPlayer(int player, const char* operation) const;
  void SetTurnText(const VyrString& text);

  GameEvents events_;
  InGameHUDLayout layout_;
  int time_bonus_index_ = 0;
  bool wind_shown_ = true;
  bool mode_widgets_shown_ = true;
  int current_player_ = 0;
  bool swap_players_ = false;
  bool popups_suppressed_ = false;
};
