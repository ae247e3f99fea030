// HorseMode: construction, rounds and levels, turns, kick results and the end of the game.
#include "game/gameplay/modes/HorseMode.h"

#include <algorithm>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// The HUD holds two players and the menus set two: any other count plays two.
int TwoPlayers(int requested) {
  // A count other than kPlayers is logged and replaced rather than refused, so a request for 4
  // still builds a two-player game.
  if (requested != HorseMode::kPlayers) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "HorseMode: %d players asked for, playing %d", requested,
                HorseMode::kPlayers);
  }
  return HorseMode::kPlayers;
}

constexpr int kGeneratedGroupFirst = 19;
constexpr int kGeneratedGroupLast = 32;
constexpr float kDifficultyRoundOffset = 85.0f;
constexpr float kDifficultyExponent = 0.33f;
constexpr float kDifficultyBase = 3.0f;
constexpr int kFlameStreak = 3;
constexpr int kNetworkLocalTeam = 5;
constexpr int kNetworkOtherTeam = 4;
constexpr int kFirstPlayerTeam = 2;
constexpr int kOtherPlayerTeam = 3;
constexpr int kLocalBall = 1;
constexpr int kOtherBall = 2;
// Any range will do: the draw only keeps both peers' generators in step.
constexpr int kSyncDrawRange = 100;

}  // namespace

// The base gets the adjusted player count and an empty score key and leaderboard id. The
// per-player vectors are sized here, before RestartGame indexes them by player.
HorseMode::HorseMode(MultiplayerManager* manager, int player_count, int quote_id)
    : GameModeBase(manager, TwoPlayers(player_count), quote_id, VyrString(), VyrString()),
      manager_(manager),
      player_count_(kPlayers),
      player_names_(kPlayers),
      flames_(kPlayers, false),
      letters_(kPlayers, 0) {
  // These two switches act outside this object, so the destructor has to turn both back on for the
  // modes that follow.
  VyrZuraDuzav::EnableAchievements(false);
  VyrZuraDuzav::EnableHighScores(false);
  GetHUD().ShowHorse(true);
  GetGoalTracker().SetAchievementsEnabled(false);
  if (IsInMatch()) {
    GetPauseMenu().RemoveRestartButton();
    GetPauseMenu().RemoveGloryCamToggle();
    GetWorld().network_game = true;
  }
  // The level set needs its name and level count before the preload, and RestartGame below already
  // loads the first round from it.
  level_set_.SetName(LevelInfo::kSuddenDeath);
  level_set_.SetNumLevels(kLevelCount);
  GetWorld().PreloadLevels(level_set_);
  Subscribe(true);
  RestartGame();
  if (IsInMatch()) {
    GetHUD().FadeWindOut();
    GetHUD().ShowDistance(false);
  } else {
    GetHUD().HorseHideKickTimer();
  }
  // The menus read the key; nothing here does.
  if (!IPhoneApplication::GetStoredBoolForKey(kPlayedOnlineKey))
    IPhoneApplication::SetStoredBoolForKey(kPlayedOnlineKey, true);
  if (GetNetworkKickFactory() != nullptr) SetIgnorePause(true);
}

HorseMode::~HorseMode() {
  // The world whose events are unsubscribed belongs to the base, whose destructor runs after this
  // body, so it is still alive here.
  Subscribe(false);
  GetWorld().DisableFlames();
  // A forfeit is a network game left after at least one kick and before GameOver, which clears
  // kicked_online_. It isn't counted when the other player was the one who quit.
  if (GetWorld().network_game && kicked_online_ && !other_player_quit_)
    ++Statistics::GetInstance().num_multiplayer_games_forfeited;
  VyrZuraDuzav::EnableAchievements(true);
  VyrZuraDuzav::EnableHighScores(true);
  if (manager_ != nullptr) manager_->Disconnect();
}

void HorseMode::Subscribe(bool add) {
  const GameEvents events = GetGameEvents();
  if (add) {
    SubscribeIfPresent(events.world.ball_kicked, this, &HorseMode::BallKicked);
    SubscribeIfPresent(events.world.kick_timed_out, this, &HorseMode::KickHasTimedOut);
  } else {
    UnsubscribeIfPresent(events.world.ball_kicked, this, &HorseMode::BallKicked);
    UnsubscribeIfPresent(events.world.kick_timed_out, this, &HorseMode::KickHasTimedOut);
  }
}

bool HorseMode::IsInMatch() const { return manager_ != nullptr && manager_->IsOnline(); }

int HorseMode::GetLocalPlayer() const { return IsInMatch() ? manager_->GetLocalPlayerIndex() : 0; }

// The current kicker has already been taken off the queue, so this is true only for players whose
// turn in this round is still to come.
bool HorseMode::IsQueued(int player) const {
  return std::find(round_queue_.begin(), round_queue_.end(), player) != round_queue_.end();
}

void HorseMode::RestartGame() {
  level_set_.SetDifficultyGroup(kFirstDifficultyGroup, kGroupSize);
  GetHUD().ResetHorsePlayers(player_count_);
  // When the local player has index 1 the HUD swaps its two sides. The indices used by the game
  // logic stay the same.
  if (IsInMatch()) GetHUD().SetSwapPlayers(GetLocalPlayer() != 0);
  inbox_.Clear();
  SetCurrentPlayerID(0);
  round_queue_.clear();
  for (int player = 0; player < player_count_; ++player) {
    GetHUD().SetHorsePlayerString(player, player_names_[static_cast<std::size_t>(player)]);
    letters_[static_cast<std::size_t>(player)] = 0;
    round_queue_.push_back(player);
    flames_[static_cast<std::size_t>(player)] = false;
  }
  // Toggling the flag swaps the first kicker from one restart to the next: a queue of 0, 1 becomes
  // 1, 0. The result is kept in round_order_, from which StartNewRound refills the queue.
  if (alternate_order_) std::reverse(round_queue_.begin(), round_queue_.end());
  alternate_order_ = !alternate_order_;
  round_order_ = round_queue_;
  round_ = 0;
  // No round has this number, so StartNewRound is sure to load round 1 even if the previous game
  // ended in its first round.
  loaded_level_ = -1;
  eliminated_ = 0;
  DisableFlames();
  GetHUD().SetFeedbackMessageVisible(-1, false);
  StartNewRound();
  GameModeBase::RestartGame();
  Tick(0.0f);
}

void HorseMode::StartNewRound() {
  GetHelp().DismissHelpMessage();
  ++round_;
  if (round_ != loaded_level_) SetupLevel(round_);
  round_queue_ = round_order_;
  GetHUD().ShowHorseRound(round_);
}

void HorseMode::SetupLevel(int round) {
  // In a match the generator is seeded from the synchronised seed just before the level is chosen
  // or generated, so random draws made for it can agree on both peers.
  if (IsInMatch()) VyrMath::SeedRand(static_cast<unsigned>(manager_->GetNextSyncronisedRandomSeed()));
  GenerateLevel();
  loaded_level_ = round;
}

void HorseMode::GenerateLevel() {
  GetWorld().ClearLevelObjects();
  // The group follows the round, so round 1 asks for group 4. Rounds 16 to 29 give groups 19 to
  // 32, which are folded back into the kGroupSize groups starting at 18. A group missing from the
  // level set falls through to the generator.
  int group = round_ + 3;
  if (group >= kGeneratedGroupFirst && group <= kGeneratedGroupLast) group = group % kGroupSize + 18;
  if (level_set_.DifficultyGroupExists(group, kGroupSize)) {
    level_set_.SetDifficultyGroup(group, kGroupSize);
    GetWorld().LoadLevel(level_set_, level_set_.GetLevelFromGroup());
    return;
  }
  // The small exponent makes difficulty climb slowly: round 15 gives 100^0.33 + 3, about 7.57, and
  // round 40 gives 125^0.33 + 3, about 7.92.
  generator_.SetDifficulty(
      std::pow(static_cast<float>(round_) + kDifficultyRoundOffset, kDifficultyExponent) + kDifficultyBase);
  generator_.Generate(GetWorld());
}

void HorseMode::SetupNewKick() {
  ball_kicked_ = false;
  // The current player is still the one who has just kicked, because SwitchToNextPlayer runs
  // further down. Moving this below the switch would test the wrong player.
  if (IsInMatch() && IsLocal(GetCurrentPlayer())) SendGoalCorrection();
  // A pending correction is tried before the elimination test below, so that the test sees
  // corrected state. One that doesn't apply stays in the inbox for the next kick.
  if (inbox_.HasPending() && CheckAndApplyGoalCorrection(inbox_.GetSender(), *inbox_.GetPending()))
    inbox_.Clear();
  // With two players the limit is 1, so an empty queue opens a new round only while nobody is out.
  // After that, what is left of the queue decides whether another kick follows.
  if (eliminated_ < player_count_ - 1) {
    if (round_queue_.empty()) StartNewRound();
  } else if (round_queue_.empty() || letters_[static_cast<std::size_t>(round_queue_.front())] <= 1) {
    GameOver();
    return;
  }
  SwitchToNextPlayer();
  GetWorld().ResetObstacles();
  if (const GameObject* spot = GetWorld().GetFirstGameObjectOfType(LevelGenerator::kBallPositionType)) {
    SetupNewKick(spot->position, VyrVector3::ZERO);
  } else {
    GameModeBase::SetupNewKick();
  }
  if (GetNetworkKickFactory() != nullptr) {
    GetHUD().FadeWindOut();
    VyrMath::SeedRand(static_cast<unsigned>(manager_->GetNextSyncronisedRandomSeed()));
    VyrMath::RandInt(kSyncDrawRange);
  }
}

VyrString HorseMode::TurnLabel(int player) const {
  if (IsInMatch() && IsLocal(player)) return VyrString("YOUR");
  return VyrString(-1, "%s'S", player_names_[static_cast<std::size_t>(player)].c_str());
}

// Needs a non-empty queue, since front and erase are undefined on an empty one; SetupNewKick makes
// sure of that before calling.
void HorseMode::SwitchToNextPlayer() {
  waiting_ = false;
  const int outgoing = GetCurrentPlayer();
  // Flames are a single state in the world but are remembered per player, so the outgoing player's
  // state has to be saved before the incoming player's is applied.
  flames_[static_cast<std::size_t>(outgoing)] = GetWorld().AreFlamesEnabled();
  const int incoming = round_queue_.front();
  round_queue_.erase(round_queue_.begin());
  SetCurrentPlayerID(incoming);
  const bool network = GetNetworkKickFactory() != nullptr;
  if (network) {
    GetHUD().FadeStopWatch(IsLocal(incoming));
    GetHUD().SetPopupsSuppressed(!IsLocal(incoming));
  }
  GetHUD().SetHorseCurrentPlayer(incoming, TurnLabel(incoming));
  // The waiting notice appears only in the first round of a network game, when the remote player
  // is up. BallKicked or the next switch clears the flag.
  if (round_ == 1 && network && !IsLocal(incoming)) {
    GetHUD().HorseSetWaitingForPlayer(player_names_[static_cast<std::size_t>(incoming)]);
    GetHUD().UpdateHorseKickTimer(static_cast<int>(kShotClock));
    waiting_ = true;
  }
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(incoming);
  const int streak = record != nullptr ? record->goal_streak : 0;
  // A streak of 3, 6 or 9 lights the flames. At 4 or 5 this test fails, and the player keeps
  // whatever flag was saved after the last turn.
  if (streak > 0 && streak % kFlameStreak == 0) flames_[static_cast<std::size_t>(incoming)] = true;
  if (flames_[static_cast<std::size_t>(incoming)]) {
    GetWorld().EnableFlames();
  } else {
    GetWorld().DisableFlames();
  }
  // Online the colours depend on who is local, so each peer sees its own player's turn in the same
  // colour. Offline they depend on the player index.
  if (GetWorld().network_game) {
    GetWorld().SetBlockerTeamColour(IsLocal(incoming) ? kNetworkLocalTeam : kNetworkOtherTeam);
  } else {
    GetWorld().SetBlockerTeamColour(incoming == 0 ? kFirstPlayerTeam : kOtherPlayerTeam);
  }
  GetWorld().SetBallType(IsLocal(incoming) ? kLocalBall : kOtherBall);
  shot_clock_ = kShotClock;
  timed_out_ = false;
}

// Tracks eliminated_ only when the count crosses kLettersOut. A further letter for a player
// already out changes nothing there, and a negative change that takes a player back below the
// limit lowers it again.
void HorseMode::ChangeLetters(int player, int change) {
  int& letters = letters_[static_cast<std::size_t>(player)];
  const bool was_out = letters >= kLettersOut;
  letters += change;
  const bool is_out = letters >= kLettersOut;
  if (is_out && !was_out) ++eliminated_;
  if (was_out && !is_out) --eliminated_;
}

void HorseMode::GoalMissed(const KickInfo& /*kick*/) {
  EndStreak();
  const int kicker = GetCurrentPlayer();
  // The HUD gets the count from before this miss, so a first miss passes 0 and only then does the
  // count become 1. Swapping these two calls would shift the letter by one.
  GetHUD().HorseLostLife(kicker, letters_[static_cast<std::size_t>(kicker)]);
  ChangeLetters(kicker, 1);
  DisableFlames();
}

// A goal costs the kicker no letter and adds no points here; only the sound and, for the local
// player online, the goal statistic follow.
void HorseMode::GoalConverted(const KickInfo& /*kick*/) {
  SoundResourcePlayer::Play("SOUND_POINT_SCORED", false, 1.0f, 0.4f);
  if (GetNetworkKickFactory() != nullptr && IsLocal(GetCurrentPlayer()))
    ++Statistics::GetInstance().num_multiplayer_goals_scored;
}

void HorseMode::BallKicked() {
  waiting_ = false;
  ball_kicked_ = true;
  // This is set in offline games too; the destructor also checks network_game before counting a
  // forfeit.
  kicked_online_ = true;
  GetHUD().SetHorseCurrentPlayer(GetCurrentPlayer(), TurnLabel(GetCurrentPlayer()));
  if (GetNetworkKickFactory() != nullptr && IsLocal(GetCurrentPlayer()))
    ++Statistics::GetInstance().num_multiplayer_shots_taken;
}

FeedbackMessageInfo HorseMode::GetFeedbackMessageInfo(const GoalTrackerInfo& info) {
  const int player = GetCurrentPlayer();
  const ScoreInfo* score = GetScoreInfo(player);
  FeedbackMessageInfo message;
  // Two fields carry other values in this mode: points_to_best holds the kicker's letters and
  // goal_streak holds the player index. The feedback table has to be read that way.
  message.points_to_best = letters_[static_cast<std::size_t>(player)];
  message.goal_streak = player;
  message.best_passed = score != nullptr && score->passed_starting_best;
  message.sweet_spot = info.sweet;
  message.goal = info.converted;
  message.forced_popup = kNoPopup;
  return message;
}

void HorseMode::GameOver() {
  kicked_online_ = false;
  SoundResourcePlayer::Play("SOUND_FULL_TIME_WHISTLE", false, 1.0f, 1.0f);
  // The fewest letters win. Counts of 2 and 4 make player 0 the winner, while 3 and 3 are a tie,
  // where min_element's first index is overridden by kResultTie.
  const auto fewest = std::min_element(letters_.begin(), letters_.end());
  const int winner = static_cast<int>(fewest - letters_.begin());
  const bool tie = std::count(letters_.begin(), letters_.end(), *fewest) > 1;
  int result = winner;
  if (tie) {
    result = kResultTie;
  } else if (IsInMatch()) {
    // Online the result is relative to this device: red when the local player wins and blue
    // otherwise. Offline the winner's index itself is passed to the results screen.
    result = IsLocal(winner) ? HorseResultsScreen::kRedWins : HorseResultsScreen::kBlueWins;
  }
  const auto goals_of = [this](int player) {
    const GoalTrackerInfo* record = GetGoalTracker().GetRecord(player);
    return record != nullptr ? record->goals : 0;
  };
  const auto name_of = [this](int player) {
    if (IsInMatch() && IsLocal(player)) return VyrString("Your");
    return VyrString(-1, "%s's", player_names_[static_cast<std::size_t>(player)].c_str());
  };
  VyrString first_name = name_of(0);
  VyrString second_name = name_of(1);
  int first_goals = goals_of(0);
  int second_goals = goals_of(1);
  // The results then list the local player first on both peers; names and goals must be swapped
  // together.
  if (IsInMatch() && GetLocalPlayer() == 1) {
    std::swap(first_name, second_name);
    std::swap(first_goals, second_goals);
  }
  // A win adds 2 points, a tie 1 and a loss none. This has to come before the base GameOver, which
  // writes the statistics to disk.
  if (GetWorld().network_game) {
    Statistics& statistics = Statistics::GetInstance();
    ++statistics.num_multiplayer_games_played;
    if (result == kResultTie) {
      statistics.multiplayer_points += 1;
    } else if (IsLocal(winner)) {
      ++statistics.num_multiplayer_wins;
      statistics.multiplayer_points += 2;
    } else {
      ++statistics.num_multiplayer_losses;
    }
    MultiplayerRankUtility::CheckRankAchievements(statistics.multiplayer_points);
  }
  results_.SlideOn(result, round_, first_name, first_goals, second_name, second_goals, this);
  GameModeBase::GameOver();
  EndStreak();
}

void HorseMode::Draw(float width, float height) {
  GameModeBase::Draw(width, height);
  // Drawn after the base so that the results appear on top of the game.
  if (results_.IsOnScreen()) results_.Draw();
}

void HorseMode::HandleAlertViewResponse(const VyrString& /*message*/) { alert_showing_ = false; }
