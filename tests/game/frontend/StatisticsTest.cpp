// Statistics: stored with check strings and read back by the next run, hand edits, reset, and the
// texts of the statistics page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <tuple>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/common/Statistics.h"
#include "platform/ns/data/UserDefaults.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

// Gives every statistic a distinct value; floats with fractions that "%f" text does not show exactly.
void FillDistinct(Statistics& stats) {
  // One counter serves both fillers, so no two fields get the same value and a pair swapped
  // between saving and loading is noticed. The integers start above 1000 while the largest float
  // is about 157, so the two kinds cannot meet either.
  int next = 1;
  auto fill_int = [&next](auto& field) { field = 1000 + next++; };
  // Float values in every field, so that what is stored as a float reads back exactly.
  auto fill_float = [&next](auto& field) { field = 1.0f / 3.0f + static_cast<float>(next++) * 7.123457f; };
  fill_float(stats.seconds_played);
  fill_float(stats.seconds_practice);
  fill_float(stats.seconds_time_attack);
  fill_float(stats.seconds_sudden_death);
  fill_float(stats.seconds_skill_shot);
  fill_int(stats.rounds_played);
  fill_int(stats.total_kicks);
  fill_int(stats.total_converts);
  fill_int(stats.total_crossbar_hits);
  fill_float(stats.longest_kick);
  fill_float(stats.longest_convert);
  fill_int(stats.longest_streak);
  fill_int(stats.num_blockers_struck);
  fill_int(stats.total_sweet_spots);
  fill_int(stats.num_bullseyes_hit);
  fill_int(stats.num_targets_hit);
  fill_float(stats.seconds_bullseye_mode);
  fill_int(stats.longest_bullseye_streak);
  fill_int(stats.longest_target_streak);
  fill_float(stats.speed_of_fastest_target_hit);
  fill_float(stats.bullseye_bonus_time_accrued);
  fill_float(stats.shortest_time_to_clear_targets);
  fill_int(stats.num_multiplayer_games_played);
  fill_int(stats.num_multiplayer_games_forfeited);
  fill_int(stats.num_multiplayer_wins);
  fill_int(stats.num_multiplayer_losses);
  fill_int(stats.num_multiplayer_shots_taken);
  fill_int(stats.num_multiplayer_goals_scored);
  fill_int(stats.multiplayer_points);
}

// The 29 stored statistics and the two session counters of two objects are equal, floats bit for bit.
bool SameStored(const Statistics& a, const Statistics& b) {
  const Statistics* both[] = {&a, &b};
  // A double holds every int and float without rounding, so putting both kinds in one list loses
  // nothing. A new stored statistic has to be added to this list and to FillDistinct, or the tests
  // will not notice it.
  std::vector<double> values[2];
  for (int i = 0; i < 2; ++i) {
    const Statistics& s = *both[i];
    values[i] = {s.seconds_played,
                 s.seconds_practice,
                 s.seconds_time_attack,
                 s.seconds_sudden_death,
                 s.seconds_skill_shot,
                 double(s.rounds_played),
                 double(s.total_kicks),
                 double(s.total_converts),
                 double(s.total_crossbar_hits),
                 s.longest_kick,
                 s.longest_convert,
                 double(s.longest_streak),
                 double(s.num_blockers_struck),
                 double(s.total_sweet_spots),
                 double(s.num_bullseyes_hit),
                 double(s.num_targets_hit),
                 s.seconds_bullseye_mode,
                 double(s.longest_bullseye_streak),
                 double(s.longest_target_streak),
                 s.speed_of_fastest_target_hit,
                 s.bullseye_bonus_time_accrued,
                 s.shortest_time_to_clear_targets,
                 double(s.num_multiplayer_games_played),
                 double(s.num_multiplayer_games_forfeited),
                 double(s.num_multiplayer_wins),
                 double(s.num_multiplayer_losses),
                 double(s.num_multiplayer_shots_taken),
                 double(s.num_multiplayer_goals_scored),
                 double(s.multiplayer_points)};
  }
  return values[0] == values[1];
}

bool AllZero(const Statistics& s) {
  // Reset leaves the multiplayer statistics alone, so they are cleared by hand on the copy. The
  // comparison relies on Reset to clear the other fields.
  Statistics zero_source = s;
  zero_source.Reset();
  zero_source.num_multiplayer_games_played = zero_source.num_multiplayer_games_forfeited = 0;
  zero_source.num_multiplayer_wins = zero_source.num_multiplayer_losses = 0;
  zero_source.num_multiplayer_shots_taken = zero_source.num_multiplayer_goals_scored = 0;
  zero_source.multiplayer_points = 0;
  return SameStored(s, zero_source);
}

class StatisticsTest : public ::testing::Test {
 protected:
  ScopedDocuments documents_;
};

TEST_F(StatisticsTest, NextProcessLoadsEveryValueExactly) {
  Statistics saved;
  FillDistinct(saved);
  saved.Save();
  // The values have to be on disk before the child process below drops its inherited defaults and
  // reads them again.
  ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().synchronize());

  // A new process reads the same documents folder from disk.
  EXPECT_EXIT(
      {
        ns::UserDefaults::resetStandardUserDefaults();
        Statistics loaded;
        _exit(SameStored(saved, loaded) && loaded.session_kicks == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(StatisticsTest, NothingStoredReadsZero) {
  Statistics stats;
  // Constructing a Statistics already loads the stored values, so no separate load call is needed.
  EXPECT_TRUE(AllZero(stats));
  stats.UpdateFormattedValues();
  // Rows 8 and 9 are percentages of kicks. With no kicks at all they must still give a text and
  // not divide by zero.
  EXPECT_EQ(stats.GetFormattedValues()[8], VyrString("0%"));
  EXPECT_EQ(stats.GetFormattedValues()[9], VyrString("0%"));
}

TEST_F(StatisticsTest, AHandEditedValueReadsZero) {
  Statistics saved;
  FillDistinct(saved);
  saved.Save();
  // Only the value is overwritten, by its key and not through Save, so the check string still
  // belongs to the old number, 1016.
  IPhoneApplication::SetStoredIntForKey("num_targets_hit", 5000);
  IPhoneApplication::SetStoredFloatForKey("longest_convert", 99.0f);
  documents_.reload();

  Statistics loaded;
  EXPECT_EQ(loaded.num_targets_hit, 0);
  EXPECT_EQ(loaded.longest_convert, 0.0f);
  // Putting the two edited fields back lets one comparison show that all the others were loaded
  // untouched.
  loaded.num_targets_hit = saved.num_targets_hit;
  loaded.longest_convert = saved.longest_convert;
  EXPECT_TRUE(SameStored(saved, loaded));
}

TEST_F(StatisticsTest, AHandEditedKickCountZeroesAllStatistics) {
  Statistics saved;
  FillDistinct(saved);
  saved.Save();
  // The kick count goes from 1007 to 1008. A mismatch in another field zeroes that field alone,
  // but here it discards the whole set.
  IPhoneApplication::SetStoredIntForKey("total_kicks", saved.total_kicks + 1);
  documents_.reload();
  EXPECT_TRUE(AllZero(Statistics()));
}

TEST_F(StatisticsTest, CountsStopAtTheLargestIntAndAreStoredWithAValidCheck) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  Statistics saved;
  // Starting one below the limit tests both sides of it: the first increment of the converts still
  // counts and the second must change nothing. With a plain int, going further would be undefined
  // behaviour.
  saved.total_kicks = kLargest;
  saved.total_converts = kLargest - 1;
  saved.multiplayer_points = kLargest - 1;
  // Prefix, postfix and compound addition are each used, because a class type defines each of them
  // separately.
  ++saved.total_kicks;
  saved.total_kicks++;
  saved.total_converts++;
  saved.total_converts++;
  saved.multiplayer_points += 2;
  EXPECT_EQ(saved.total_kicks, kLargest);
  EXPECT_EQ(saved.total_converts, kLargest);
  EXPECT_EQ(saved.multiplayer_points, kLargest);
  saved.Save();
  documents_.reload();
  Statistics loaded;
  EXPECT_EQ(loaded.total_kicks, kLargest) << "read back only when its check string matches";
  EXPECT_EQ(loaded.total_converts, kLargest);
  loaded.UpdateFormattedValues();
  // A count this large times 100 does not fit an int, so this row also tests the range of the
  // percentage arithmetic.
  EXPECT_EQ(loaded.GetFormattedValues()[9], VyrString("100%"));
}

TEST_F(StatisticsTest, ResetKeepsTheSpareWordAndMultiplayerStatistics) {
  Statistics stats;
  FillDistinct(stats);
  stats.spare = 42;
  stats.session_kicks = 3;
  // The copy has to be taken before the reset, since the multiplayer values are compared with it
  // afterwards.
  const Statistics before = stats;
  stats.Reset();
  EXPECT_EQ(stats.spare, 42);
  EXPECT_EQ(stats.session_kicks, 0);
  EXPECT_EQ(stats.total_kicks, 0);
  EXPECT_EQ(stats.shortest_time_to_clear_targets, 0.0f);
  EXPECT_EQ(stats.num_multiplayer_games_played, before.num_multiplayer_games_played);
  EXPECT_EQ(stats.num_multiplayer_goals_scored, before.num_multiplayer_goals_scored);
  EXPECT_EQ(stats.multiplayer_points, before.multiplayer_points);
}

// Play time grows by a frame's time every frame. Each field is given ten hours, then one more hour of
// 1/60 s frames as the modes add them: the hour counts in full, and the total is stored as a float with
// a check string that the next load accepts.
TEST_F(StatisticsTest, AnHourOfFramesAddsAnHourAfterTenHoursOfPlay) {
  // At 36000 neighbouring floats are 1/256 s apart, so adding 1/60 s to a plain float would round
  // to 4/256 s each time. The 216000 frames would then add 3375 s and not 3600, which is why the
  // running total needs more precision than a float has.
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kFramesPerHour = 3600 * 60;
  Statistics stats;
  stats.total_kicks = 1;  // something is stored, so the next load reads the rest
  // Takes a pointer to member as auto, so the same loop serves each field whatever its exact type.
  const auto play = [&stats](auto member) {
    stats.*member = 36000.0f;
    for (int frame = 0; frame < kFramesPerHour; ++frame) stats.*member += kFrame;
  };
  const auto fields = std::make_tuple(&Statistics::seconds_played, &Statistics::seconds_practice,
                                      &Statistics::seconds_time_attack, &Statistics::seconds_sudden_death,
                                      &Statistics::seconds_skill_shot, &Statistics::seconds_bullseye_mode);
  // The comma fold calls play for one field after the other, and all six are filled before the
  // single Save.
  std::apply([&](auto... member) { (play(member), ...); }, fields);
  stats.Save();
  documents_.reload();
  const Statistics loaded;
  const auto check = [&](auto member) {
    // The tolerance of 0.1 s leaves room for the rounding of the frame time, yet is far below the
    // 225 s that float addition would lose.
    EXPECT_NEAR(stats.*member, 39600.0, 0.1);
    EXPECT_NEAR(loaded.*member, 39600.0, 0.1);
  };
  std::apply([&](auto... member) { (check(member), ...); }, fields);
}

TEST_F(StatisticsTest, RowTexts) {
  Statistics stats;
  stats.UpdateNames();
  // Names and values both have 30 rows, and the same index means the same statistic in both, so a
  // row must be added to both at the same place.
  ASSERT_EQ(stats.GetNames().size(), 30u);
  EXPECT_EQ(stats.GetNames().front(), VyrString("[ID_STAT_TIME_PLAYED]"));
  EXPECT_EQ(stats.GetNames().back(), VyrString("[ID_STAT_MULTIPLAYER_RANK]"));

  // 3725.9 s is 1 h 2 min 5.9 s, and the fraction is dropped, so row 1 reads 01:02:05.
  stats.seconds_practice = 3725.9f;
  stats.seconds_played = 100000.0f;  // stored, not part of the time played
  stats.seconds_skill_shot = 60.0f;
  stats.longest_convert = 30.0f;
  stats.session_kicks = 3;
  stats.session_converts = 2;
  stats.total_kicks = 0;
  stats.total_converts = 5;
  stats.speed_of_fastest_target_hit = 12.345f;
  stats.shortest_time_to_clear_targets = 7.5f;
  stats.multiplayer_points = 145;
  stats.UpdateFormattedValues();
  const VyrVector<VyrString>& values = stats.GetFormattedValues();
  ASSERT_EQ(values.size(), 30u);
  // The time played is summed from the modes: 3725.9 + 60 = 3785.9 s, which is 01:03:05.
  EXPECT_EQ(values[0], VyrString("01:03:05"));
  EXPECT_EQ(values[1], VyrString("01:02:05"));
  // Two converts from three session kicks are 66.7 percent, cut to 66 and not rounded up.
  EXPECT_EQ(values[8], VyrString("66%"));
  EXPECT_EQ(values[9], VyrString("500%"));  // no kicks: divided by 1
  // The stored 30 is in metres and is shown in yards: about 32.8, cut to 32.
  EXPECT_EQ(values[11], VyrString("32yd"));
  // Speed is rounded to two decimals, unlike the distance and percentage rows, which drop the
  // fraction.
  EXPECT_EQ(values[19], VyrString("12.35 m/s"));
  EXPECT_EQ(values[21], VyrString("7.50 s"));
  EXPECT_EQ(values[28], VyrString("145"));
  // The rank is worked out from the 145 points of the row above, the lowest score of rank 11.
  EXPECT_EQ(values[29], VyrString("#11 - [ID_MULTIPLAYER_RANK_11]"));
}

TEST(StatisticsTimeTest, HoursMinutesSeconds) {
  EXPECT_EQ(Statistics::FormatTime(3725.0f), VyrString("01:02:05"));
  EXPECT_EQ(Statistics::FormatTime(0.99f), VyrString("00:00:00"));
  // 360000 s is exactly 100 hours: the hours grow to three digits and do not wrap at a day or at
  // 99.
  EXPECT_EQ(Statistics::FormatTime(360000.0f), VyrString("100:00:00"));
}

}  // namespace
