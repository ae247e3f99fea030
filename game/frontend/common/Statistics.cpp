// Statistics: loading and saving with check strings, reset, and the statistics page's texts.
#include "game/frontend/common/Statistics.h"

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"

namespace {

// Moves the statistics between memory and the stored values, and turns them into page texts. The
// Visit templates pair each key with its field, so loading, saving and zeroing share one list, and
// the field's type picks the LoadStat or SaveStat overload. Each number is stored beside a check
// string made from its printed text, and a value that fails the check loads as 0. UpdateNames and
// UpdateFormattedValues fill two lists that are matched by position.
int LoadStat(const char* key, int) {
  const int value = IPhoneApplication::GetStoredIntForKey(key);
  return VyrZuraDuzav::ValidateSecuredValue(key, VyrString(0, "%d", value)) == VyrZuraDuzav::kSecuredMatch
             ? value
             : 0;
}

// The unnamed parameter only selects the overload. The check is made on the "%f" text, so this
// format must stay the same as in the float SaveStat, or stored values would read 0.
float LoadStat(const char* key, float) {
  const float value = IPhoneApplication::GetStoredFloatForKey(key);
  return VyrZuraDuzav::ValidateSecuredValue(key, VyrString(0, "%f", value)) == VyrZuraDuzav::kSecuredMatch
             ? value
             : 0.0f;
}

// Passing 0.0f selects the float overload, since doubles are stored as floats.
double LoadStat(const char* key, double) { return LoadStat(key, 0.0f); }

void SaveStat(const char* key, int value) {
  IPhoneApplication::SetStoredIntForKey(key, value);
  VyrZuraDuzav::SetSecuredValue(key, VyrString(0, "%d", value));
}

void SaveStat(const char* key, float value) {
  IPhoneApplication::SetStoredFloatForKey(key, value);
  VyrZuraDuzav::SetSecuredValue(key, VyrString(0, "%f", value));
}

// Narrowing costs precision on large totals: 100000.1 seconds is stored as about 100000.1016.
void SaveStat(const char* key, double value) { SaveStat(key, static_cast<float>(value)); }

VyrString Count(int value) { return VyrString(0, "%d", value); }

// In 64 bits: a count near the largest int times 100 does not fit in an int.
VyrString Percent(int part, int whole) {
  // The division drops the fraction, so 2 of 3 gives 200 / 3 = 66%. A whole of 0 is divided as 1,
  // which makes 0 of 0 read 0% instead of dividing by zero.
  return VyrString(0, "%lld%%", static_cast<long long>(part) * 100 / (whole == 0 ? 1 : whole));
}

}  // namespace

Statistics& Statistics::GetInstance() {
  // Built on the first call, so that call is also the one that reads the stored values.
  static Statistics instance;
  return instance;
}

template <typename Visitor>
void Statistics::VisitSinglePlayer(Visitor&& visit) {
  // These strings are the storage keys and also go into the check, so renaming one makes the value
  // saved under the old name load as 0.
  visit("seconds_played", seconds_played);
  visit("seconds_practice", seconds_practice);
  visit("seconds_time_attack", seconds_time_attack);
  visit("seconds_sudden_death", seconds_sudden_death);
  visit("seconds_skill_shot", seconds_skill_shot);
  visit("rounds_played", rounds_played);
  visit("total_kicks", total_kicks);
  visit("total_converts", total_converts);
  visit("total_crossbar_hits", total_crossbar_hits);
  visit("longest_kick", longest_kick);
  visit("longest_convert", longest_convert);
  visit("longest_streak", longest_streak);
  visit("num_blockers_struck", num_blockers_struck);
  visit("total_sweet_spots", total_sweet_spots);
  visit("num_bullseyes_hit", num_bullseyes_hit);
  visit("num_targets_hit", num_targets_hit);
  visit("seconds_bullseye_mode", seconds_bullseye_mode);
  visit("longest_bullseye_streak", longest_bullseye_streak);
  visit("longest_target_streak", longest_target_streak);
  visit("speed_of_fastest_target_hit", speed_of_fastest_target_hit);
  visit("bullseye_bonus_time_accrued", bullseye_bonus_time_accrued);
  visit("shortest_time_to_clear_targets", shortest_time_to_clear_targets);
}

template <typename Visitor>
void Statistics::VisitMultiplayer(Visitor&& visit) {
  visit("num_multiplayer_games_played", num_multiplayer_games_played);
  visit("num_multiplayer_games_forfeited", num_multiplayer_games_forfeited);
  visit("num_multiplayer_wins", num_multiplayer_wins);
  visit("num_multiplayer_losses", num_multiplayer_losses);
  visit("num_multiplayer_shots_taken", num_multiplayer_shots_taken);
  visit("num_multiplayer_goals_scored", num_multiplayer_goals_scored);
  visit("multiplayer_points", multiplayer_points);
}

template <typename Visitor>
void Statistics::VisitStored(Visitor&& visit) {
  // The visitor is used twice, so it is passed on as an lvalue and not forwarded, which could
  // leave it moved from for the second call.
  VisitSinglePlayer(visit);
  VisitMultiplayer(visit);
}

Statistics::Statistics() {
  // The literal 0 is an int and so picks the int overload, the same kind SaveStat uses for this
  // count.
  if (LoadStat("total_kicks", 0) == 0) {
    VisitStored([](const char*, auto& field) { field = 0; });
    session_kicks = 0;
    session_converts = 0;
    return;
  }
  // The field's present value is passed only for its type. A SaturatingCount converts to int, the
  // closest overload, and is rebuilt from the int that comes back.
  VisitStored([](const char* key, auto& field) { field = LoadStat(key, field); });
  session_kicks = 0;
  session_converts = 0;
}

void Statistics::Save() {
  VisitStored([](const char* key, auto& field) { SaveStat(key, field); });
}

void Statistics::Reset() {
  // Goes through the single-player list alone, which is what keeps the multiplayer statistics. A
  // new statistic is reset or kept according to the list it is added to.
  VisitSinglePlayer([](const char*, auto& field) { field = 0; });
  session_kicks = 0;
  session_converts = 0;
}

VyrString Statistics::FormatTime(double seconds) {
  // Fractions of a second are dropped: 3725.9 becomes 3725 and prints as 01:02:05. Hours do not
  // wrap at 24 and may take more than two digits.
  const int whole = static_cast<int>(seconds);
  return VyrString(0, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
}

void Statistics::UpdateNames() {
  // Row order is shared with UpdateFormattedValues: a row added, moved or removed here needs the
  // same change there, or values appear beside the wrong names.
  static const char* const kNames[] = {
      "[ID_STAT_TIME_PLAYED]",
      "[ID_STAT_TIME_PRACTICE]",
      "[ID_STAT_TIME_SUDDEN_DEATH]",
      "[ID_STAT_TIME_TIME_ATTACK]",
      "[ID_STAT_TIME_BULLSEYE]",
      "[ID_STAT_TIME_SKILL_SHOT]",
      "[ID_STAT_ROUNDS_PLAYED]",
      "[ID_STAT_TOTAL_KICKS]",
      "[ID_STAT_SESSION_CONVERT_RATE]",
      "[ID_STAT_LIFETIME_CONVERT_RATE]",
      "[ID_STAT_CROSSBAR_HITS]",
      "[ID_STAT_LONGEST_CONVERT]",
      "[ID_STAT_LONGEST_STREAK]",
      "[ID_STAT_NUM_BLOCKERS_STRUCK]",
      "[ID_STAT_TOTAL_SWEET_SPOTS]",
      "[ID_STAT_NUM_BULLSEYES]",
      "[ID_STAT_NUM_TARGETS]",
      "[ID_STAT_LONGEST_BULLSEYE_STREAK]",
      "[ID_STAT_LONGEST_TARGET_STREAK]",
      "[ID_STAT_FASTEST_TARGET]",
      "[ID_STAT_TARGET_BONUS_TIME]",
      "[ID_STAT_SHORTEST_TIME_FOR_TRIAD]",
      "[ID_STAT_NUM_MULTIPLAYER_GAMES_PLAYED]",
      "[ID_STAT_NUM_MULTIPLAYER_GAMES_FORFEITED]",
      "[ID_STAT_NUM_MULTIPLAYER_WINS]",
      "[ID_STAT_NUM_MULTIPLAYER_LOSSES]",
      "[ID_STAT_NUM_MULTIPLAYER_SHOTS_TAKEN]",
      "[ID_STAT_NUM_MULTIPLAYER_GOALS_SCORED]",
      "[ID_STAT_MULTIPLAYER_POINTS]",
      "[ID_STAT_MULTIPLAYER_RANK]",
  };
  // Emptied first so that a repeated call does not append a second set of rows.
  names.clear();
  for (const char* name : kNames) names.emplace_back(name);
}

void Statistics::UpdateFormattedValues() {
  // The total shown is the sum of the five mode times; seconds_played is stored but not used for
  // this row.
  const double time_played = 0.0 + seconds_practice + seconds_sudden_death + seconds_time_attack +
                             seconds_bullseye_mode + seconds_skill_shot;
  const int rank = MultiplayerRankUtility::GetRank(multiplayer_points);
  // Replaces the whole list, in the order of kNames. The session rate comes before the lifetime
  // rate. The longest convert is turned from metres into yards and cut to a whole number, so 50 m
  // gives 54.68 and shows 54yd.
  formatted_values.assign({
      FormatTime(time_played),
      FormatTime(seconds_practice),
      FormatTime(seconds_sudden_death),
      FormatTime(seconds_time_attack),
      FormatTime(seconds_bullseye_mode),
      FormatTime(seconds_skill_shot),
      Count(rounds_played),
      Count(total_kicks),
      Percent(session_converts, session_kicks),
      Percent(total_converts, total_kicks),
      Count(total_crossbar_hits),
      VyrString(0, "%d%s", static_cast<int>(longest_convert * 1.0936133), "yd"),
      Count(longest_streak),
      Count(num_blockers_struck),
      Count(total_sweet_spots),
      Count(num_bullseyes_hit),
      Count(num_targets_hit),
      Count(longest_bullseye_streak),
      Count(longest_target_streak),
      VyrString(0, "%.2f m/s", speed_of_fastest_target_hit),
      FormatTime(bullseye_bonus_time_accrued),
      VyrString(0, "%.2f s", shortest_time_to_clear_targets),
      Count(num_multiplayer_games_played),
      Count(num_multiplayer_games_forfeited),
      Count(num_multiplayer_wins),
      Count(num_multiplayer_losses),
      Count(num_multiplayer_shots_taken),
      Count(num_multiplayer_goals_scored),
      Count(multiplayer_points),
      VyrString(0, "#%d - %s", rank, MultiplayerRankUtility::GetRankName(rank).c_str()),
  });
}
