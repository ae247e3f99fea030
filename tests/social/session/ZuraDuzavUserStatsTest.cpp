// Usage statistics: the dashboard's time counted in whole seconds once per opening, and the five
// counts sent with every login call.
#include <gtest/gtest.h>

#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Drives the static usage counters of ZuraDuzav through launches, closes and a session end, and
// reads the totals back through getters or as the query parameters a writer collects. Time moves
// only when a test advances clock_, so the fractional durations are exact and show how part
// seconds are handled.
class UserStats : public SessionFixture {};

// The parameters the writer collected, as "name=value".
std::vector<std::string> written(const ZDHttpNestedQueryStringWriter& writer) {
  std::vector<std::string> parameters;
  for (const auto& parameter : writer.getQueryParameters()) {
    parameters.push_back(parameter->getName() + "=" + parameter->getValueAsString());
  }
  return parameters;
}

TEST_F(UserStats, AFreshInstallSendsAllFiveCountsAsZeroInTheirOrder) {
  ZDHttpNestedQueryStringWriter writer;
  ZuraDuzav::getUserStatsParams(writer);
  // Vector equality checks length and order as well as text, so an extra, missing or moved
  // parameter fails.
  EXPECT_EQ(written(writer), (std::vector<std::string>{
                                 "[user_stats]total_dashboard_duration=0",
                                 "[user_stats]total_dashboard_launches=0",
                                 "[user_stats]total_game_session_duration=0",
                                 "[user_stats]total_game_sessions=0",
                                 "[user_stats]total_online_game_sessions=0",
                             }));
}

TEST_F(UserStats, ADashboardOpenFor2Point9SecondsAddsTwoSecondsOnceEvenWhenClosedTwice) {
  ZuraDuzav::dashboardLaunched();
  // The fraction is dropped: 2.9 counts as 2, where rounding would give 3.
  clock_->advance(2.9);
  ZuraDuzav::dashboardClosed();
  clock_->advance(5.0);
  // This close comes 7.9 seconds after the launch; counting it too would push the total past 2.
  ZuraDuzav::dashboardClosed();
  EXPECT_EQ(ZuraDuzav::totalDashboardDuration(), 2);
  EXPECT_EQ(ZuraDuzav::numberOfDashboardLaunches(), 1);
}

TEST_F(UserStats, TheGameSessionDurationGrowsByWholeSecondsAtSessionClose) {
  // A non-zero start shows that closing adds to the stored total: 10 + 61 whole seconds = 71.
  ZuraDuzav::setTotalGameSessionsDuration(10);
  ZuraDuzav::intiailizeUserStats();
  clock_->advance(61.7);
  ZuraDuzav::sessionClosed();
  EXPECT_EQ(ZuraDuzav::totalGameSessionsDuration(), 71);
}

}  // namespace
