// SendAShotChallenge: the shot challenge between friends (screen 8). Without a received challenge
// the player kicks on a level of tier 1 until a goal, and that kick is sent as a challenge. With one
// the challenger's kick is replayed first, then the player must score on the same level: a goal
// reports the challenge as scored and the player goes on to set a new challenge on the next tier;
// a miss reports it lost and the mode quits to the menu.
//
//   creating --miss--> creating (again) --goal--> challenge sent, game over, quit
//   answering: popup 35, replay --> help 26, attempt --goal--> result 2, creating on the next tier
//                                               (popup 34) --miss--> result 1, popup 36, quit after 2 s
//
// Levels are 1-based in the "timeattack" set (level n loads set index n - 1); tier t holds levels
// 10 t + 1 to 10 t + 10, dealt from 11 up and at most 75.
//
// Ownership: the challenge manager is not owned and must outlive the mode (null: never answering,
// and a scored kick sends nothing). Threads: main thread only, with the GL context current.
#pragma once

#include <array>
#include <memory>

#include "game/gameplay/modes/ChallengeInfo.h"
#include "game/gameplay/modes/ScoreboardChallenge.h"
#include "game/gameplay/network/BlockerSyncData.h"

class GameWorldKickReplay;
class JovObject;
class KickParameterFactoryChallenge;
class ZubChallengeManager;

class SendAShotChallenge : public ScoreboardChallenge {
 public:
  static constexpr int kLevelCount = 75;
  static constexpr int kLastTier = 7;
  static constexpr int kLevelsPerTier = 10;
  static constexpr int kLowestLevel = 11;
  static constexpr POPUP_MESSAGE_INDEX kNewChallengePopup = 34;
  static constexpr POPUP_MESSAGE_INDEX kChallengeReceivedPopup = 35;
  static constexpr POPUP_MESSAGE_INDEX kChallengeLostPopup = 36;
  static constexpr int kReceivedPopupTick = 5;
  static constexpr int kNewChallengePopupDelay = 3;
  static constexpr int kCreateHelp = 25;
  static constexpr int kAttemptHelp = 26;
  static constexpr float kPopupSeconds = 2.0f;
  static constexpr float kQuitDelay = 2.0f;

  SendAShotChallenge(ZubChallengeManager* challenges, int quote_id);
  ~SendAShotChallenge() override;

  int InternalTick(UpdateTime& time) override;
  using GameModeBase::SetupNewKick;
  void SetupNewKick() override;
  void RestartGame() override;
  // The mode base's goal (score, difficulty): a challenge lights no flames.
  void GoalConverted(const KickInfo& kick) override { GameModeBase::GoalConverted(kick); }
  void KickFinished(const GoalTrackerInfo& info) override;
  KickParameterFactory& GetKickFactory() override;
  void GameOver() override;

  // Shows feedback popup `id` through the HUD's suppression; the popup counts as active for 2 s.
  void ShowPopup(int id);
  void SetPopupInactive() { popup_active_ = false; }
  // The pause menu quits at once, so the mode asks for its exit screen.
  void Quit();
  // The world's ball-kicked event: the moving blockers' states are captured.
  void BallKicked();
  static int GetTierFromLevel(int level);
  static int GetRandomLevelFromTier(int tier);

  int GetLevel() const { return level_; }
  bool IsReplayMode() const { return replay_mode_; }
  bool IsReplayPending() const { return replay_pending_; }
  bool IsPopupActive() const { return popup_active_; }
  const ChallengeInfo& GetChallengeInfo() const { return challenge_; }

 private:
  // Resets every node of the ball's and the dead ball's flights.
  void ClearBallBuffers();

  ZubChallengeManager* challenges_;
  ChallengeInfo challenge_;
  std::unique_ptr<JovObject> popup_root_;
  bool popup_active_ = false;
  int tick_counter_ = 0;
  int new_challenge_popup_tick_ = -1;
  int level_ = ChallengeInfo::kFirstLevel;
  bool replay_mode_ = false;
  bool replay_pending_ = false;
  std::unique_ptr<GameWorldKickReplay> replay_world_;
  std::unique_ptr<KickParameterFactoryChallenge> challenge_factory_;
  std::array<BlockerSyncData, RecordedKick::kBlockerCount> kicked_blockers_;
};
