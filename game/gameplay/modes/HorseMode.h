// HorseMode: the head-to-head letters game (screen 7) for two players, passing one device or over a
// match with the match manager. Every player takes one kick per round at the same level; a miss
// earns a letter, and three letters put a player out. The last player standing, or the one with
// the fewest letters, wins. Online each kick is mirrored to the peer through the network kick
// factory, the local player has a shot clock, levels and wind come from the shared seed, and each
// side sends its verdict on its last kick (a goal correction) that the other checks at its next
// kick set-up.
//
//   restart --StartNewRound--> round r: queue = round order
//   SetupNewKick: pending correction applied; empty queue -> next round; when all but one are out
//     and the next queued player has at most one letter (or none is queued) -> GameOver
//   online: 10001 from a player -> pending (applied at the next set-up); an unrecoverable desync
//     or a lost match -> alert, screen 1
//
// In a match means a manager was given and is online; the local player is then the manager's local
// index, otherwise player 0. Ownership: the manager is not owned and must outlive the mode.
// Threads: main thread only, with the GL context current.
#pragma once

#include <vector>

#include "framework/IPhoneApp/screens/AlertViewResponseHandler.h"
#include "game/frontend/results/HorseResultsScreen.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/modes/GameModeBase.h"
#include "game/gameplay/network/GoalCorrectionInbox.h"

class HorseMode : public GameModeBase, public AlertViewResponseHandler {
 public:
  static constexpr int kPlayers = 2;
  static constexpr int kLettersOut = 3;
  static constexpr int kLevelCount = 115;
  static constexpr int kGroupSize = 5;
  static constexpr int kFirstDifficultyGroup = 3;
  static constexpr float kShotClock = 5.5f;
  // Real frame times at or above this do not count down the shot clock (a stall, not play).
  static constexpr float kShotClockLongestFrame = 0.1f;
  static constexpr int kResultTie = 2;
  static constexpr POPUP_MESSAGE_INDEX kLocalTimedOutPopup = 31;
  static constexpr POPUP_MESSAGE_INDEX kOtherTimedOutPopup = 32;
  static constexpr int kMainMenuScreen = 1;
  static constexpr const char* kPlayedOnlineKey = "have_played_horse_online";

  // `manager` may be null (pass and play); a count other than two plays two, with a log line.
  HorseMode(MultiplayerManager* manager, int player_count, int quote_id);
  ~HorseMode() override;

  void Draw(float width, float height) override;
  void ShowInGameHelp() override {}
  int InternalTick(UpdateTime& time) override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  FeedbackMessageInfo GetFeedbackMessageInfo(const GoalTrackerInfo& info) override;
  void GoalMissed(const KickInfo& kick) override;
  void GoalConverted(const KickInfo& kick) override;
  void GameOver() override;
  void HandleAlertViewResponse(const VyrString& message) override;
  // Keeps a goal correction from one of the players for the next kick set-up (GoalCorrectionInbox).
  void ReceivedData(const NetPacketBase* packet, const VyrString& sender) override;

  // Applies `packet` from `player` as far as the rounds allow; true when it is finished with.
  bool CheckAndApplyGoalCorrection(int player, const GoalCorrectionPacket& packet);
  void GenerateLevel();
  void SetupLevel(int round);
  // The world's time-out event.
  void KickHasTimedOut();
  void StartNewRound();
  void SwitchToNextPlayer();
  // The shot clock ran out.
  void KickTimedOut();
  // The world's ball-kicked event.
  void BallKicked();

  int GetRound() const { return round_; }
  int GetLoadedLevel() const { return loaded_level_; }
  int GetLetters(int player) const { return letters_[static_cast<std::size_t>(player)]; }
  int GetEliminated() const { return eliminated_; }
  const std::vector<int>& GetRoundQueue() const { return round_queue_; }
  float GetShotClock() const { return shot_clock_; }
  bool IsWaitingForOtherPlayer() const { return waiting_; }
  const GoalCorrectionInbox& GetCorrectionInbox() const { return inbox_; }
  bool IsDesyncDisconnect() const { return desync_disconnect_; }
  int GetLocalPlayer() const;
  bool IsInMatch() const;
  const HorseResultsScreen& GetResultsScreen() const { return results_; }
  HorseResultsScreen& GetResultsScreen() { return results_; }

 private:
  bool IsLocal(int player) const { return player == GetLocalPlayer(); }
  bool IsQueued(int player) const;
  // "YOUR" for the local player in a match, else the player's name with "'S".
  VyrString TurnLabel(int player) const;
  // Adds `change` (+1 or -1) to the player's letters, keeping the eliminated count.
  void ChangeLetters(int player, int change);
  void TickShotClock(float real_dt);
  // Fills names that are still empty; refreshes the turn label when the current player's changed.
  void TickPlayerNames();
  void SendGoalCorrection();
  // Sets the desync flag, logs `why` and leaves the match.
  void DesyncDisconnect(const char* why);
  void Subscribe(bool add);

  MultiplayerManager* manager_;
  int player_count_;
  int round_ = 0;
  int loaded_level_ = -1;
  LevelGenerator generator_;
  HorseResultsScreen results_;
  std::vector<int> round_queue_;
  std::vector<int> round_order_;
  std::vector<VyrString> player_names_;
  std::vector<bool> flames_;
  std::vector<int> letters_;
  int eliminated_ = 0;
  float shot_clock_ = kShotClock;
  bool alert_showing_ = false;
  bool timed_out_ = false;
  bool ball_kicked_ = false;
  bool alternate_order_ = false;
  bool waiting_ = false;
  bool desync_disconnect_ = false;
  bool kicked_online_ = false;
  bool other_player_quit_ = false;
  // The match ended (lost or left after a desync): the alert is up and screen 1 is asked for.
  bool match_left_ = false;
  GoalCorrectionInbox inbox_;
};
