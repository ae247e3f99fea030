// TargetPractice: targets, levels, scoring, help and results of the target mode.
#include "game/gameplay/modes/TargetPractice.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/PopulatorUtils.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// Runs a timed mode in which kicks knock out targets hung in the goal mouth. SetupNewKick moves to
// the next level once no target is enabled; GenerateLevel then picks the ball distance, target
// sizes and movement from the level number. GoalConverted tests the ball against the targets,
// disables those struck and turns hits and streaks into points and clock time. The targets are
// created once and then reused by enabling, resizing and moving them, so the raw pointers in
// targets_ must stay valid for the whole mode.
constexpr const char* kTargetModel = "target";
// Per metre of radius: the target model's scale.
constexpr float kScalePerRadius = 0.01f * 2.0f;
constexpr float kHitTimeBonus = 1.0f;
constexpr float kBullseyeTimeBonus = 3.0f;
constexpr float kLevelSectorAngle = std::numbers::pi_v<float> / 4.0f;
constexpr float kHitPitches[] = {1.0f, 1.2f, 1.333f};
// The placement map works in the goal plane: heights stand where its depths would. Its sector,
// centred far behind the goal, takes in the whole goal mouth.
constexpr float kPlacementSectorBack = 100.0f;

// Size indices of the three targets for each pattern.
constexpr int kSizePatterns[][TargetPractice::kTargetCount] = {{0, 1, 2}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2}};

// Returns the distance of the first band whose limit lies above the level, so the bands must stay
// in ascending order. Level 7 gives 12 m, level 8 gives 18 m, and level 50 or more falls through
// to 44 m.
float MaxBallGoalDistance(int level) {
  struct Band {
    int below;
    float metres;
  };
  static constexpr Band kBands[] = {{8, 12.0f}, {15, 18.0f}, {22, 24.0f}, {30, 30.0f}, {40, 36.0f}, {50, 40.0f}};
  for (const Band& band : kBands) {
    if (level < band.below) return band.metres;
  }
  return 44.0f;
}

VyrRect<float> PlacementRectangle() {
  return VyrRect<float>(TargetPractice::kPlacementHigh, TargetPractice::kPlacementLow,
                        TargetPractice::kPlacementLeft, TargetPractice::kPlacementRight);
}

}  // namespace

// The targets must exist before RestartGame, which disables them so that the first kick finds none
// active and deals level 1. The achievements queue switched on here is switched off again by the
// destructor.
TargetPractice::TargetPractice(int quote_id)
    : TimedChallenge(quote_id, VyrString(kScoreKey), VyrString(kLeaderboard)),
      results_(InstallResultsScreen(std::make_unique<TargetPracticeResultsScreen>())) {
  level_set_.SetName(LevelInfo::kTimeAttack);
  level_set_.SetNumLevels(kLevelCount);
  level_set_.glory_camera_allowed = false;
  GetWorld().PreloadLevels(level_set_);
  SubscribeIfPresent(GetGameEvents().world.ball_kicked, this, &TargetPractice::BallKicked);
  GetHUD().ShowTimeAttack(true);
  InitTargets();
  RestartGame();
  VyrZuraDuzav::EnableAchievementsQueue(true);
  GetGoalTracker().SetAchievementsEnabled(false);
}

TargetPractice::~TargetPractice() {
  // Matches the subscription in the constructor, so that a later kick event does not call a
  // destroyed mode.
  UnsubscribeIfPresent(GetGameEvents().world.ball_kicked, this, &TargetPractice::BallKicked);
  VyrZuraDuzav::EnableAchievementsQueue(false);
}

Target* TargetPractice::CreateTarget(const VyrVector3& position) {
  ObjectDef entry;
  entry.type = Target::kObjectType;
  entry.scale = 1.0f;
  entry.position = position;
  std::strncpy(entry.model_name, kTargetModel, ObjectDef::kModelNameSize - 1);
  std::strncpy(entry.name, kTargetModel, ObjectDef::kNameSize - 1);
  GameObjectDef definition;
  definition.owner = &GetWorld();
  definition.definition = &entry;
  auto target = std::make_unique<Target>(definition);
  // The entry lives only for this call.
  target->definition = nullptr;
  // The raw pointer is taken before the move because the world's list owns the target afterwards;
  // the mode only borrows it.
  Target* placed = target.get();
  if (!GetWorld().addObject(std::move(target), Target::kObjectType)) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "TargetPractice: the world refused a target");
    return nullptr;
  }
  return placed;
}

// A target the world refuses is left out, so targets_ may hold fewer than three entries. Code that
// walks the targets should use its size rather than kTargetCount.
void TargetPractice::InitTargets() {
  targets_.clear();
  GetWorld().SetDepthSortObjects(false);
  GetWorld().target_tuning = kTuning;
  for (int i = 0; i < kTargetCount; ++i) {
    if (Target* target = CreateTarget(VyrVector3::ZERO)) {
      target->SetEnabled(false);
      targets_.push_back(target);
    }
  }
  ResizeTargets(0);
}

int TargetPractice::GetNumTargetsActive() const {
  return static_cast<int>(std::count_if(targets_.begin(), targets_.end(), [](const Target* target) {
    return target->IsEnabled();
  }));
}

// The size must be a valid index of kSizes, as it is not checked here. Size 0 has radius 0.9,
// which gives a model scale of 0.018 and 10 points; smaller targets are worth more.
void TargetPractice::Configure(Target& target, int size) {
  const SizeDefinition& definition = kSizes[size];
  target.SetRadius(definition.radius);
  target.scale = definition.radius * kScalePerRadius;
  target.hit_time_bonus = kHitTimeBonus;
  target.bullseye_time_bonus = kBullseyeTimeBonus;
  target.value = definition.points;
}

void TargetPractice::ResizeTargets(int pattern) {
  if (pattern < 0 || pattern >= static_cast<int>(std::size(kSizePatterns))) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "Bad enum in resize targets");
    return;
  }
  for (std::size_t i = 0; i < targets_.size(); ++i) Configure(*targets_[i], kSizePatterns[pattern][i]);
}

void TargetPractice::RestartGame() {
  RestartClock(kStartTime);
  after_restart_ = true;
  // With no level loaded and the counter at 0, the next set-up advances to 1 and generates it
  // afresh.
  loaded_level_ = -1;
  level_counter_ = 0;
  hit_streak_ = 0;
  bullseye_streak_ = 0;
  for (Target* target : targets_) target->SetEnabled(false);
  ScoreboardChallenge::RestartGame();
}

void TargetPractice::SetupNewKick() {
  // Targets left standing keep the level, so the player kicks again from the same spot at whatever
  // remains.
  if (GetNumTargetsActive() == 0) {
    ++level_counter_;
    if (level_counter_ != loaded_level_) {
      SetupLevel(level_counter_);
      triad_counter_ = 0;
      triad_time_ = 0.0f;
    }
  }
  PlaceBallAtLevelSpot();
  // The first kick after a restart shows no help, and neither does a kick from level 3 on.
  if (!after_restart_ && level_counter_ < kHelpLevels) ShowInGameHelp();
  after_restart_ = false;
}

// Grows by one for every six levels: level 8 gives 1.0 and level 20 gives 3.0.
float TargetPractice::LevelDifficulty(int level) {
  return level < 2 ? 0.0f : static_cast<float>(level - 2) / 6.0f;
}

// Both streaks end here, so hits on the previous level's targets do not count towards a bonus on
// this one.
void TargetPractice::SetupLevel(int level) {
  hit_streak_ = 0;
  bullseye_streak_ = 0;
  GenerateLevel(level);
  loaded_level_ = level;
}

void TargetPractice::GenerateLevel(int level) {
  for (short type = LevelGenerator::kBlockerType; type <= LevelGenerator::kGloryBoundsType; ++type)
    GetWorld().ClearLevelObjectsOfType(type);
  const float difficulty = LevelDifficulty(level);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "\nDifficulty is now %f\n", static_cast<double>(difficulty));
  generator_.SetAddObstacles(false);
  generator_.SetDifficulty(difficulty);
  generator_.SetMaxAngle(kLevelSectorAngle);
  generator_.SetMaxBallGoalDistance(MaxBallGoalDistance(level));
  generator_.Generate(GetWorld());
  // With no obstacles to buy, the whole difficulty is left for the targets.
  const int pattern = std::min(level / 20, 3);
  ResizeTargets(pattern);
  // Each step to smaller targets costs 3 of the difficulty and the rest pays for movement. Level
  // 19 has about 2.83 to spend, while level 20 has 3.0 - 3.0 = 0, so its smaller targets start out
  // still. ResizeTargets must come first because placement reads the new radii.
  PlaceTargets(difficulty - 3.0f * static_cast<float>(pattern));
}

void TargetPractice::PlaceTargets(float budget) {
  placement_.Init(Sector{VyrVector3(0.0f, 0.0f, -kPlacementSectorBack), 0.0f, 2.0f * kPlacementSectorBack,
                         -std::numbers::pi_v<float> / 4.0f, std::numbers::pi_v<float> / 4.0f});
  const VyrRect<float> rect = PlacementRectangle();
  for (Target* target : targets_) {
    float unused_cost = 0.0f;
    CircleRegion spot = placement_.GetUnoccupiedPosInRectangle(target->GetRadius(), rect, unused_cost);
    // A radius of 0 is how the placement map reports that it found no room.
    if (spot.radius == 0.0f) {
      // No free spot: the target still hangs in the goal mouth, overlapping another.
      const VyrVector2 anywhere = PopulatorUtils::RandRect(rect);
      spot = CircleRegion{VyrVector3(anywhere.x, 0.0f, anywhere.y), target->GetRadius()};
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "TargetPractice: no free spot, a target overlaps");
    }
    // Marking the spot makes the map steer the targets still to be placed away from it.
    placement_.SetCircleOccupied(spot);
    // The map's z becomes the height here, and the target itself stands in the goal plane at z =
    // 0.
    target->position = VyrVector3(spot.centre.x, spot.centre.z, 0.0f);
    target->SetEnabled(true);
    float speed = 0.0f;
    // Speed costs half its value, and earlier targets are served first. At level 8 the budget of
    // 1.0 buys the first target speed 2.0 and leaves nothing for the others. At level 14 a budget
    // of 2.0 buys the maximum of 4.0. At level 3 twice the budget is about 0.33, below the
    // minimum, so no target moves.
    if (2.0f * budget >= kMinMovingSpeed) {
      speed = std::min(2.0f * budget, kMaxSpeed);
      budget -= speed / 2.0f;
    }
    const float across = VyrMath::RandInt(2) == 0 ? -1.0f : 1.0f;
    const float up = VyrMath::RandInt(2) == 0 ? -1.0f : 1.0f;
    // The vertical part is at most a fifth of the horizontal one, so targets travel mainly
    // sideways.
    const float slope = PopulatorUtils::RandRange(0.0f, 0.2f);
    target->SetMoveAttributes(rect, VyrVector3(across, up * slope, 0.0f), speed);
  }
}

void TargetPractice::GoalConverted(const KickInfo& kick) {
  ScoreboardChallenge::GoalConverted(kick);
  SettleOvershoot();
  const VyrVector3 ball = BallPosition();
  int points = 0;
  float bonus = 0.0f;
  bool bullseye = false;
  for (Target* target : targets_) {
    // The bullseye is tested first so that a target counts once, at its better value. One kick can
    // strike several targets, and their points and seconds add up.
    if (target->BullseyeCollisionCheck(ball)) {
      PlayTargetHitSound(hit_streak_, true);
      ProcessTargetHit(*target);
      bonus += target->bullseye_time_bonus;
      ++bullseye_streak_;
      AddScore(2 * target->value);
      points += 2 * target->value;
      bullseye = true;
      BullseyeHit(target);
    } else if (target->CollisionCheck(ball)) {
      PlayTargetHitSound(hit_streak_, false);
      ProcessTargetHit(*target);
      bonus += target->hit_time_bonus;
      // A plain hit ends the bullseye streak but still extends the hit streak. Two bullseyes
      // followed by a plain hit therefore earn the hit-streak bonus.
      bullseye_streak_ = 0;
      AddScore(target->value);
      points += target->value;
      TargetHit(target);
    }
  }
  // Every target size is worth points, so a total of zero means the goal struck no target and both
  // streaks end.
  if (points == 0) {
    hit_streak_ = 0;
    bullseye_streak_ = 0;
    KillBullseyeStreak();
  } else {
    SetFloatingNumber(ball, points, bullseye ? "zub_bull_red" : "zub_bull_blue");
  }
  // One streak bonus at most is paid per goal, and the bullseye streak wins because three
  // bullseyes also make three hits. A third straight bullseye on a 10-point target gives 20 + 80
  // points and 3 + 3 seconds.
  if (bullseye_streak_ >= 3) {
    AddScore(kBullseyeStreakBonus);
    GetHUD().SetFeedbackMessage(kBullseyeStreakPopup);
    bonus += kBullseyeStreakTime;
  } else if (hit_streak_ > 2) {
    AddScore(kHitStreakBonus);
    GetHUD().SetFeedbackMessage(kHitStreakPopup);
    bonus += kHitStreakTime;
  } else if (bullseye) {
    GetHUD().SetFeedbackMessage(kBullseyePopup);
  }
  if (bonus > 0.0f) AddTime(bonus, 0);
  SweetGoalNotConverted(kick);
}

// Callers play the hit sound before this call, since the streak raised here selects the pitch.
void TargetPractice::ProcessTargetHit(Target& target) {
  ++hit_streak_;
  Statistics& statistics = Statistics::GetInstance();
  if (target.GetMovementSpeed() > statistics.speed_of_fastest_target_hit) {
    statistics.speed_of_fastest_target_hit = target.GetMovementSpeed();
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Statistics Fastest target: %f",
                static_cast<double>(target.GetMovementSpeed()));
  }
  if (++triad_counter_ == kTargetCount) {
    // A stored time of 0 means no record yet, so the first clearance is taken whatever its length.
    if (triad_time_ < statistics.shortest_time_to_clear_targets || statistics.shortest_time_to_clear_targets == 0.0f) {
      statistics.shortest_time_to_clear_targets = triad_time_;
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Statistics Target Triad Clear Time: %f",
                  static_cast<double>(triad_time_));
    }
    triad_timing_ = false;
  }
  target.SetEnabled(false);
}

void TargetPractice::PlayTargetHitSound(int streak, bool bullseye) {
  if (bullseye) SOUND_TARGET_BREAK.PlayRandomVariation();
  // The pitch climbs over the first three hits of a streak, 1.0, 1.2 and 1.333, and then stays at
  // the last.
  const int step = std::clamp(streak, 0, static_cast<int>(std::size(kHitPitches)) - 1);
  SoundResourcePlayer::Play("SOUND_TARGET_HIT", false, kHitPitches[step], 0.5f);
}

void TargetPractice::GoalMissed(const KickInfo& kick) {
  hit_streak_ = 0;
  bullseye_streak_ = 0;
  TimedChallenge::GoalMissed(kick);
}

// The statistic takes in the whole bonus of a goal, including seconds from plain hits and streaks.
void TargetPractice::AddTime(float seconds, int style) {
  AddTimeBonus(seconds, style);
  Statistics::GetInstance().bullseye_bonus_time_accrued += seconds;
}

void TargetPractice::SetFloatingNumber(const VyrVector3& position, int value, const VyrString& colour) {
  VyrVector3 screen = GetWorld().GetCamera().WorldToScreenCoordinates(position);
  screen.z = 0.0f;
  GetHUD().SetFloatingNumber(screen, value, colour);
}

void TargetPractice::TickStatistics(float seconds) {
  Statistics::GetInstance().seconds_bullseye_mode += seconds;
  // The level's clearing time runs from the first kick until the last target falls, and goes on
  // through misses.
  if (triad_timing_) triad_time_ += seconds;
}

void TargetPractice::ShowInGameHelp() {
  // The list survives RestartGame, so a message already shown does not return in a later game of
  // the same mode. This check also guarantees that the search below finds an unused message: after
  // 16 and 18, a start at 18 moves on to 17.
  if (help_shown_.size() >= kHelpMessages) return;
  int message = kFirstHelp;
  if (!help_shown_.empty()) {
    const int start = VyrMath::RandInt(2);
    for (int step = 0; step < 2; ++step) {
      message = kFirstHelp + 1 + (start + step) % 2;
      if (std::find(help_shown_.begin(), help_shown_.end(), message) == help_shown_.end()) break;
    }
  }
  GetHelp().DismissAllMessages();
  GetHelp().SetMessageAsShown(message, false);
  GetHelp().AddPendingMessage(message);
  help_shown_.push_back(message);
}

void TargetPractice::SlideResultsOn(const GoalTrackerInfo& totals) {
  const ScoreInfo* score = GetScoreInfo(0);
  // The score is reported as 0 when no score record exists.
  results_.SlideOn(totals.kicks, totals.targets_hit, totals.bullseyes, score != nullptr ? score->score : 0,
                   GetTimePlayed(), this);
}
