// Statistics: the player's 29 stored statistics, each kept in the stored values under its own key and
// signed with a check string (a value whose check fails reads 0), plus two session counters that are
// never stored. Loaded when first asked for, saved when the application resigns active and when a
// game ends (GameModeBase); the fields are read and written directly by the game modes. Also turns
// the statistics into the name and value texts of the statistics page. Main thread.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "game/frontend/common/SaturatingCount.h"

class Statistics {
 public:
  // The game's object, loaded from the stored values on the first call.
  static Statistics& GetInstance();

  // Loads the stored statistics; when "total_kicks" does not read back (missing, zero or failing its
  // check) every statistic starts at zero. GetInstance is the game's one object.
  Statistics();

  // Stores the 29 statistics with their check strings (not written to disk until the store is
  // synchronised).
  void Save();
  // Zeroes the single-player statistics and the session counters; the spare word and the multiplayer
  // statistics stay. Does not save.
  void Reset();
  // The 30 row names (string-table ids) and value texts of the statistics page, in display order.
  void UpdateNames();
  void UpdateFormattedValues();

  const VyrVector<VyrString>& GetNames() const { return names; }
  const VyrVector<VyrString>& GetFormattedValues() const { return formatted_values; }

  // "%02d:%02d:%02d" of the whole seconds as hours, minutes and seconds.
  static VyrString FormatTime(double seconds);

  // The play times (seconds_*) grow by a frame's time each frame: they add up in double (a float
  // total stops growing after days of play) and are stored as floats like the other statistics.
  // The counts stop at the largest int (SaturatingCount).
  double seconds_played = 0;
  double seconds_practice = 0;
  int spare = 0;
  double seconds_time_attack = 0;
  double seconds_sudden_death = 0;
  double seconds_skill_shot = 0;
  SaturatingCount rounds_played = 0;
  SaturatingCount total_kicks = 0;
  SaturatingCount total_converts = 0;
  SaturatingCount total_crossbar_hits = 0;
  SaturatingCount session_kicks = 0;
  SaturatingCount session_converts = 0;
  float longest_kick = 0;
  float longest_convert = 0;
  int longest_streak = 0;
  SaturatingCount num_blockers_struck = 0;
  SaturatingCount total_sweet_spots = 0;
  SaturatingCount num_bullseyes_hit = 0;
  SaturatingCount num_targets_hit = 0;
  double seconds_bullseye_mode = 0;
  int longest_bullseye_streak = 0;
  int longest_target_streak = 0;
  float speed_of_fastest_target_hit = 0;
  float bullseye_bonus_time_accrued = 0;
  float shortest_time_to_clear_targets = 0;
  SaturatingCount num_multiplayer_games_played = 0;
  SaturatingCount num_multiplayer_games_forfeited = 0;
  SaturatingCount num_multiplayer_wins = 0;
  SaturatingCount num_multiplayer_losses = 0;
  SaturatingCount num_multiplayer_shots_taken = 0;
  SaturatingCount num_multiplayer_goals_scored = 0;
  SaturatingCount multiplayer_points = 0;

 private:
  // Call visit(key, field) for each stored statistic in the stored order: the single-player ones,
  // the multiplayer ones, and all of them.
  template <typename Visitor>
  void VisitSinglePlayer(Visitor&& visit);
  template <typename Visitor>
  void VisitMultiplayer(Visitor&& visit);
  template <typename Visitor>
  void VisitStored(Visitor&& visit);

  VyrVector<VyrString> names;
  VyrVector<VyrString> formatted_values;
};
