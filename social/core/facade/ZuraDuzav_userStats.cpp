// The facade's usage statistics: five counts in user defaults, the two moments they are measured
// from, and their parameters in every login call.
#include <optional>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/serialization/ZDISerializer.h"

namespace {

constexpr const char* kNumberOfGameSessions = "ZuraDuzavUserStatNumberOfGameSessions";
constexpr const char* kNumberOfOnlineGameSessions = "ZuraDuzavUserStatNumberOfOnlineGameSessions";
constexpr const char* kTotalGameSessionsDuration = "ZuraDuzavUserStatTotalGameSessionsDuration";
constexpr const char* kNumberOfDashboardLaunches = "ZuraDuzavUserStatNumberOfDashboardLaunches";
constexpr const char* kTotalDashboardDuration = "ZuraDuzavUserStatTotalDashboardDuration";

// Durations are measured on the main run loop's clock (seconds), which tests drive.
double now() { return ns::RunLoop::main().now(); }

// When start-up ran (none before start-up and after shutdown), and when the dashboard last appeared
// (none while it is not visible).
struct StatsClock {
  std::optional<double> appStartedAt;
  std::optional<double> dashboardLaunchedAt;
};

StatsClock& statsClock() {
  static StatsClock clock;
  return clock;
}

int stat(const char* key) { return static_cast<int>(ns::UserDefaults::standardUserDefaults().integerForKey(key)); }
void setStat(const char* key, int value) { ns::UserDefaults::standardUserDefaults().setInteger(value, key); }
void addToStat(const char* key, int amount) { setStat(key, stat(key) + amount); }

// Whole seconds from the moment to now, truncated.
int wholeSecondsSince(double moment) { return static_cast<int>(now() - moment); }

}  // namespace

int ZuraDuzav::numberOfGameSessions() { return stat(kNumberOfGameSessions); }
void ZuraDuzav::setNumberOfGameSessions(int count) { setStat(kNumberOfGameSessions, count); }
int ZuraDuzav::numberOfOnlineGameSessions() { return stat(kNumberOfOnlineGameSessions); }
void ZuraDuzav::setNumberOfOnlineGameSessions(int count) { setStat(kNumberOfOnlineGameSessions, count); }
int ZuraDuzav::totalGameSessionsDuration() { return stat(kTotalGameSessionsDuration); }
void ZuraDuzav::setTotalGameSessionsDuration(int seconds) { setStat(kTotalGameSessionsDuration, seconds); }
int ZuraDuzav::numberOfDashboardLaunches() { return stat(kNumberOfDashboardLaunches); }
void ZuraDuzav::setNumberOfDashboardLaunches(int count) { setStat(kNumberOfDashboardLaunches, count); }
int ZuraDuzav::totalDashboardDuration() { return stat(kTotalDashboardDuration); }
void ZuraDuzav::setTotalDashboardDuration(int seconds) { setStat(kTotalDashboardDuration, seconds); }

void ZuraDuzav::incrementNumberOfGameSessions() { addToStat(kNumberOfGameSessions, 1); }
void ZuraDuzav::incrementNumberOfOnlineGameSessions() { addToStat(kNumberOfOnlineGameSessions, 1); }
void ZuraDuzav::incrementNumberOfDashboardLaunches() { addToStat(kNumberOfDashboardLaunches, 1); }
void ZuraDuzav::incrementTotalGameSessionsDurationBy(int seconds) { addToStat(kTotalGameSessionsDuration, seconds); }
void ZuraDuzav::incrementTotalDashboardDurationBy(int seconds) { addToStat(kTotalDashboardDuration, seconds); }

void ZuraDuzav::intiailizeUserStats() {
  statsClock().appStartedAt = now();
  statsClock().dashboardLaunchedAt.reset();
}

void ZuraDuzav::dashboardLaunched() {
  statsClock().dashboardLaunchedAt = now();
  incrementNumberOfDashboardLaunches();
}

void ZuraDuzav::dashboardClosed() {
  std::optional<double>& launchedAt = statsClock().dashboardLaunchedAt;
  if (!launchedAt) return;
  incrementTotalDashboardDurationBy(wholeSecondsSince(*launchedAt));
  launchedAt.reset();
}

void ZuraDuzav::sessionClosed() {
  if (statsClock().appStartedAt) incrementTotalGameSessionsDurationBy(wholeSecondsSince(*statsClock().appStartedAt));
  ns::UserDefaults::standardUserDefaults().synchronize();
}

void ZuraDuzav::releaseUserStatsDates() {
  statsClock().appStartedAt.reset();
  statsClock().dashboardLaunchedAt.reset();
}

void ZuraDuzav::getUserStatsParams(ZDISerializer& parameters) {
  int dashboardDuration = totalDashboardDuration();
  int dashboardLaunches = numberOfDashboardLaunches();
  int gameSessionDuration = totalGameSessionsDuration();
  int gameSessions = numberOfGameSessions();
  int onlineGameSessions = numberOfOnlineGameSessions();
  parameters.io("[user_stats]total_dashboard_duration", dashboardDuration);
  parameters.io("[user_stats]total_dashboard_launches", dashboardLaunches);
  parameters.io("[user_stats]total_game_session_duration", gameSessionDuration);
  parameters.io("[user_stats]total_game_sessions", gameSessions);
  parameters.io("[user_stats]total_online_game_sessions", onlineGameSessions);
}
