// GoalTracker: counting goals, misses, sweet goals and target hits per player, with the statistics
// and achievements that follow from them.
#include "game/gameplay/events/GoalTracker.h"

#include <cmath>
#include <initializer_list>

#include "engine/VyrCore/common/VyrLog.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/gameplay/events/ScoredTarget.h"

namespace {

// Sweet goals from at least this far (metres) count as long.
constexpr float kLongSweetGoalDistance = 20.0f;

// One row of an award check. Each row carries its own counter, so a single list can test different
// streaks in order of preference.
struct Threshold {
  int value;  // the counter as it stands
  int count;  // the count that earns the achievement
  const char* achievement;
};

// Only the first threshold met is awarded: a check's streak thresholds exclude one another.
void AwardFirstMatch(std::initializer_list<Threshold> thresholds) {
  for (const Threshold& threshold : thresholds) {
    // Equality awards on the step that reaches the count: a goal streak of 10 matches its row,
    // while 11 matches none.
    if (threshold.value == threshold.count) {
      VyrZuraDuzav::AwardAchievement(threshold.achievement);
      return;
    }
  }
}

void RaiseTo(int& longest, int value) {
  if (value > longest) longest = value;
}

}  // namespace

// A count of zero or less gives no records, and GetRecord then refuses every player number.
GoalTracker::GoalTracker(int playerCount)
    : records(static_cast<std::size_t>(playerCount > 0 ? playerCount : 0)) {
  Reset();
}

GoalTracker::~GoalTracker() {
  if (subscribed) Subscribe(false);
}

void GoalTracker::SetupGameEvents(const GameEvents& game_events) {
  // The handlers have to leave the old lists before events is overwritten, as that copy is the
  // only way back to them.
  if (subscribed) Subscribe(false);
  events = game_events;
  Subscribe(true);
  subscribed = true;
}

// Adding and removing share this one table, so a handler added here is also removed; a new event
// needs just one line.
void GoalTracker::Subscribe(bool add) {
  const auto apply = [this, add](auto* event, auto method) {
    if (add) {
      SubscribeIfPresent(event, this, method);
    } else {
      UnsubscribeIfPresent(event, this, method);
    }
  };
  apply(events.world.goal_converted, &GoalTracker::GoalConverted);
  apply(events.world.goal_missed, &GoalTracker::GoalMissed);
  apply(events.world.new_kick, &GoalTracker::NewKick);
  apply(events.world.kill_streak, &GoalTracker::KillStreak);
  apply(events.mode.restart, &GoalTracker::Reset);
  apply(events.mode.sweet_goal_converted, &GoalTracker::SweetGoalConverted);
  apply(events.mode.sweet_goal_not_converted, &GoalTracker::SweetGoalNotConverted);
  apply(events.mode.bullseye_hit, &GoalTracker::BullseyeHit);
  apply(events.mode.target_hit, &GoalTracker::TargetHit);
  apply(events.mode.kill_bullseye_streak, &GoalTracker::KillBullseyeStreak);
}

// The event handlers that touch a player's record go through this check and do nothing further
// with it on null. The achievement checks index records directly, so they may be called only with
// a player accepted here.
GoalTrackerInfo* GoalTracker::GetRecord(int player) {
  if (player < 0 || player >= GetPlayerCount()) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "GoalTracker: no player %d of %d", player, GetPlayerCount());
    return nullptr;
  }
  return &records[static_cast<std::size_t>(player)];
}

// Opens the kick for a result; until then GoalConverted ignores further goals.
void GoalTracker::NewKick(const KickInfo&) { result_decided = false; }

void GoalTracker::GoalConverted(const KickInfo& kick) {
  if (result_decided) return;
  GoalTrackerInfo* record = GetRecord(kick.player);
  if (record == nullptr) return;
  record->miss_streak = 0;
  // The sweet and bullseye flags are cleared here, so they stay set for a goal only if their own
  // events arrive after this one.
  record->sweet = false;
  record->bullseye = false;
  record->goal_streak++;
  record->kicks++;
  record->goals++;
  record->converted = true;
  result_decided = true;
  // Runs after the counters are raised, because the thresholds compare against the totals that
  // include this goal.
  CheckGoalAchievements(kick.player);

  Statistics& statistics = Statistics::GetInstance();
  const float distance = kick.position.Magnitude();
  // The distance is measured from the world origin and stored rounded to a whole number: a record
  // of 23.6 is kept as 24.
  if (distance > statistics.longest_convert) statistics.longest_convert = std::floor(distance + 0.5f);
  statistics.total_converts++;
  statistics.session_converts++;
  RaiseTo(statistics.longest_streak, record->goal_streak);
}

// A miss ends all the success streaks but leaves the totals, such as goals and targets_hit, as
// they are.
void GoalTracker::GoalMissed(const KickInfo& kick) {
  GoalTrackerInfo* record = GetRecord(kick.player);
  if (record == nullptr) return;
  record->miss_streak++;
  record->kicks++;
  record->goal_streak = 0;
  record->sweet_streak = 0;
  record->bullseye_streak = 0;
  record->target_streak = 0;
  record->moving_bullseye_streak = 0;
  record->converted = false;
  record->sweet = false;
  record->bullseye = false;
  // Closes the kick, so a goal reported after the miss is not counted before the next NewKick.
  result_decided = true;
  CheckGoalAchievements(kick.player);
}

// Adds only the sweet part of a goal; kicks, goals and the goal streak are left to GoalConverted.
void GoalTracker::SweetGoalConverted(const KickInfo& kick) {
  GoalTrackerInfo* record = GetRecord(kick.player);
  if (record == nullptr) return;
  record->sweet_goals++;
  record->sweet_streak++;
  record->sweet = true;
  // The limit is inclusive: a kick from exactly 20 counts as long.
  if (kick.position.Magnitude() >= kLongSweetGoalDistance) record->long_sweet_goals++;
  Statistics::GetInstance().total_sweet_spots++;
  CheckSweetGoalAchievements(kick.player);
}

// Ends the sweet streak alone; the goal streak carries on.
void GoalTracker::SweetGoalNotConverted(const KickInfo& kick) {
  GoalTrackerInfo* record = GetRecord(kick.player);
  if (record == nullptr) return;
  record->sweet_streak = 0;
  record->sweet = false;
}

void GoalTracker::TargetHit(ScoredTarget* target) {
  if (target == nullptr) return;
  Statistics& statistics = Statistics::GetInstance();
  // Counted before the owner is looked up, so the overall statistic rises even when no record
  // matches the player.
  statistics.num_targets_hit++;
  GoalTrackerInfo* record = GetRecord(target->GetOwningPlayer());
  if (record == nullptr) return;
  record->targets_hit++;
  // A plain target hit breaks both bullseye streaks while lengthening the target streak.
  record->bullseye_streak = 0;
  record->moving_bullseye_streak = 0;
  record->target_streak++;
  RaiseTo(statistics.longest_target_streak, record->target_streak);
  CheckBullseyeAchievements(target->GetOwningPlayer());
}

// A bullseye also counts as a target hit, so it raises both totals and both streaks, for the
// player and in the statistics.
void GoalTracker::BullseyeHit(ScoredTarget* target) {
  if (target == nullptr) return;
  GoalTrackerInfo* record = GetRecord(target->GetOwningPlayer());
  if (record == nullptr) return;
  Statistics& statistics = Statistics::GetInstance();
  record->bullseye = true;
  record->bullseyes++;
  record->targets_hit++;
  statistics.num_bullseyes_hit++;
  statistics.num_targets_hit++;
  record->bullseye_streak++;
  RaiseTo(statistics.longest_bullseye_streak, record->bullseye_streak);
  record->target_streak++;
  RaiseTo(statistics.longest_target_streak, record->target_streak);
  // A bullseye on a target that stands still resets this streak: moving, moving, still gives 1, 2,
  // 0.
  record->moving_bullseye_streak = target->GetMovementSpeed() > 0.0f ? record->moving_bullseye_streak + 1 : 0;
  CheckBullseyeAchievements(target->GetOwningPlayer());
}

// Ends the goal and sweet streaks without counting a kick or a miss; the target streaks have their
// own handler, and the longest streaks in the statistics stay.
void GoalTracker::KillStreak(int player) {
  GoalTrackerInfo* record = GetRecord(player);
  if (record == nullptr) return;
  record->goal_streak = 0;
  record->sweet_streak = 0;
}

void GoalTracker::KillBullseyeStreak(int player) {
  GoalTrackerInfo* record = GetRecord(player);
  if (record == nullptr) return;
  record->target_streak = 0;
  record->bullseye_streak = 0;
  record->moving_bullseye_streak = 0;
}

void GoalTracker::Reset() {
  result_decided = false;
  for (GoalTrackerInfo& record : records) {
    // The outcome of the last kick outlives the reset; every other field returns to its default.
    const bool converted = record.converted;
    record = GoalTrackerInfo();
    record.converted = converted;
  }
}

void GoalTracker::CheckGoalAchievements(int player) {
  if (!achievements_enabled) return;
  const GoalTrackerInfo& record = records[static_cast<std::size_t>(player)];
  const int streak = record.goal_streak;
  AwardFirstMatch(
      {{streak, 5, "357834"}, {streak, 10, "357844"}, {streak, 25, "357854"}, {streak, 50, "357864"}});
  // True only when the first kick recorded since the last Reset was a goal, since misses raise
  // kicks too.
  if (record.kicks == 1 && record.goals == 1) VyrZuraDuzav::AwardAchievement("357894");
}

void GoalTracker::CheckSweetGoalAchievements(int player) {
  const GoalTrackerInfo& record = records[static_cast<std::size_t>(player)];
  const int streak = record.sweet_streak;
  AwardFirstMatch({{streak, 3, "357874"}, {streak, 9, "357884"}, {streak, 21, "835342"}});
  // This is a total since the last Reset, not a streak, so misses in between do not lower it.
  if (record.long_sweet_goals == 5) VyrZuraDuzav::AwardAchievement("357964");
}

void GoalTracker::CheckBullseyeAchievements(int player) {
  const GoalTrackerInfo& record = records[static_cast<std::size_t>(player)];
  const int bullseyes = record.bullseye_streak;
  const int targets = record.target_streak;
  AwardFirstMatch({{bullseyes, 1, "449744"},
                   {bullseyes, 5, "449754"},
                   {targets, 3, "449724"},
                   {targets, 10, "449734"},
                   {targets, 20, "449764"},
                   {targets, 30, "449784"}});
  // Tested apart from the list, so one hit can earn two awards: three moving bullseyes from a
  // fresh start bring the target streak and this streak to 3 together.
  if (record.moving_bullseye_streak == 3) VyrZuraDuzav::AwardAchievement("449794");
}
