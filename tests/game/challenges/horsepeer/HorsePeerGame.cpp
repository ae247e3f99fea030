// HorsePeerGame: hosting the mode, scripting the local player's kicks and reporting each step.
#include "tests/game/challenges/horsepeer/HorsePeerGame.h"

#include <cstdio>

#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"
#include "game/gameplay/kick/ExampleKicks.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/world/GameWorld.h"
#include "tests/game/context/SwipeScript.h"

namespace {

// Up and to the right at 45 degrees from the ball: armed within the ball's column, aimed wide.
constexpr VyrVector2 kWide[] = {{160, 43}, {172, 58}, {184, 73}, {196, 88}, {208, 103}, {216, 113}};

// Mixes in the value's bytes by 32-bit FNV-1a: xor first, then multiply with unsigned wrap-around.
// It works on the bit pattern, so the smallest difference between two floats changes the hash, and
// 0.0 and -0.0 hash differently.
uint32_t Fnv(uint32_t hash, float value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

// The blockers' positions and facings, in the world's object order.
uint32_t LevelHash(const GameWorld& world) {
  // The usual FNV-1a starting value; a level with no blockers keeps it and prints as 811c9dc5.
  uint32_t hash = 2166136261u;
  for (int i = 0; i < world.GetNumObjects(); ++i) {
    const GameObject* object = world.GetObject(i);
    if (object->type != GameWorld::kBlockerType) continue;
    for (const float value : {object->position.x, object->position.y, object->position.z})
      hash = Fnv(hash, value);
  }
  return hash;
}

}  // namespace

// The statistics are copied before the mode exists, so the result line can print what this match
// added. The mode is built before the runner, which listens to its events and ticks it each frame.
HorsePeerGame::HorsePeerGame(MultiplayerManager& manager, int kick_rounds, bool time_out_last)
    : manager_(manager),
      kick_rounds_(kick_rounds),
      time_out_last_(time_out_last),
      before_(Statistics::GetInstance()) {
  VyrZuraDuzav::EnableAchievementsQueue(false);
  mode_ = std::make_unique<HorseMode>(&manager_, HorseMode::kPlayers, 0);
  runner_ = std::make_unique<ScenarioRunner>();
  runner_->RecordEvents(mode_->GetGameEvents());
  runner_->Host([this](float dt) {
    const int screen = mode_->Tick(dt);
    // Keeps the first screen the mode asks for; later requests do not replace it.
    if (screen != 0 && screen_ == 0) screen_ = screen;
  });
  // Skips what was logged up to here, so that only the match's own lines are searched for desyncs.
  engine_log_seen_ = GameTestContext::log().size();
}

// The runner goes first because its hosted function calls into the mode.
HorsePeerGame::~HorsePeerGame() {
  runner_.reset();
  mode_.reset();
}

// A turn starts once the ball is placed and the round or kicker differs from the last turn seen.
// The starting values, round 0 and kicker -1, make the first placed ball count as new. The result
// is tested before the screen, so a game that ends and leaves in the same step still reports its
// result.
bool HorsePeerGame::Step() {
  if (mode_->GetWorld().IsBallPlaced() &&
      (mode_->GetRound() != turn_round_ || mode_->GetCurrentPlayer() != turn_kicker_)) {
    StartTurn();
  } else {
    runner_->RunUntil([] { return true; }, 1);
  }
  if (clock_due_) {
    std::printf("clock first=%s\n",
                mode_->GetHUD().GetLayout().GetWidgets().shot_clock_label->GetText().c_str());
    clock_due_ = false;
  }
  ReportNewLogLines();
  if (mode_->HasGameEnded()) {
    ReportResult();
    return true;
  }
  if (screen_ != 0) {
    std::printf("left screen=%d\n", screen_);
    return true;
  }
  return false;
}

// Stores the round and kicker first, which keeps Step from starting the same turn again on the
// next frame.
void HorsePeerGame::StartTurn() {
  turn_round_ = mode_->GetRound();
  turn_kicker_ = mode_->GetCurrentPlayer();
  const VyrVector3 spot = mode_->GetWorld().GetBall().kick_position;
  std::printf("turn round=%d kicker=%d local=%d level=%08x spot=%.3f,%.3f\n", turn_round_, turn_kicker_,
              mode_->GetLocalPlayer(), LevelHash(mode_->GetWorld()), spot.x, spot.z);
  // On the other player's turn nothing is scripted; the frame just runs.
  if (turn_kicker_ != mode_->GetLocalPlayer()) {
    runner_->RunUntil([] { return true; }, 1);
    return;
  }
  // True only on the first local turn; Step prints the clock after that turn's first frame and
  // clears the flag.
  clock_due_ = !clock_reported_;
  clock_reported_ = true;
  // With kick_rounds 3 and time_out_last set, rounds 1 and 2 play demonstration swipes, round 3
  // plays an empty script so the clock runs out, and round 4 onwards goes wide.
  if (turn_round_ > kick_rounds_) {
    runner_->Play(SwipeScript::Swipe(kWide), 1);
  } else if (time_out_last_ && turn_round_ == kick_rounds_) {
    runner_->Play("", 1);
  } else {
    // Round 1 takes swipe 0, and the remainder wraps round when there are more rounds than
    // examples.
    runner_->Play(
        SwipeScript::Swipe(SwipeScript::ExampleKickPoints((turn_round_ - 1) % ExampleKicks::kCount)), 1);
  }
}

// Both logs are read from where the last call stopped, so each line is reported at most once.
void HorsePeerGame::ReportNewLogLines() {
  const std::vector<std::string>& log = runner_->Log();
  for (; log_seen_ < log.size(); ++log_seen_) {
    const std::string& line = log[log_seen_];
    const bool goal = line.find("event GoalConverted") != std::string::npos;
    if (goal || line.find("event GoalMissed") != std::string::npos) {
      // Labelled with the turn as it was started, whatever round or kicker the mode has moved on
      // to since.
      std::printf("kick round=%d kicker=%d goal=%d\n", turn_round_, turn_kicker_, goal ? 1 : 0);
    } else if (line.find("event KickTimedOut") != std::string::npos) {
      int popup = InGameHUD::kNoVisiblePopup;
      mode_->GetHUD().IsPopupVisible(popup);
      std::printf("timed out round=%d kicker=%d popup=%d\n", turn_round_, turn_kicker_, popup);
    }
  }
  const std::vector<std::string>& engine = GameTestContext::log();
  for (; engine_log_seen_ < engine.size(); ++engine_log_seen_) {
    const std::string& line = engine[engine_log_seen_];
    if (line.find("Desync") != std::string::npos || line.find("Disconnecting") != std::string::npos)
      std::printf("desync %s\n", line.c_str());
  }
}

void HorsePeerGame::ReportResult() {
  const Statistics& after = Statistics::GetInstance();
  const HorseResultsScreen& results = mode_->GetResultsScreen();
  int shown = 0;
  while (shown < 2 && !results.GetBall(shown)->IsVisible()) ++shown;
  std::string rank = "none";
  const VyrString wanted =
      MultiplayerRankUtility::GetRankAchievementId(MultiplayerRankUtility::GetRank(after.multiplayer_points));
  for (const auto& entry : VyrZuraDuzav::GetAchievementsQueue()) {
    // The rank is named only if its achievement is really in the queue; points alone leave it at
    // "none".
    if (entry.achievement_id == wanted) rank = wanted.c_str();
  }
  std::printf(
      "result round=%d letters=%d,%d first=%s result=%d played=+%d wins=+%d losses=+%d points=+%d rank=%s\n",
      mode_->GetRound(), mode_->GetLetters(0), mode_->GetLetters(1),
      results.GetFirstName()->GetText().c_str(), shown,
      after.num_multiplayer_games_played - before_.num_multiplayer_games_played,
      after.num_multiplayer_wins - before_.num_multiplayer_wins,
      after.num_multiplayer_losses - before_.num_multiplayer_losses,
      after.multiplayer_points - before_.multiplayer_points, rank.c_str());
}
