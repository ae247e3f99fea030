// Short seeded walks over a player's paths (tests/social/paths/walk): each runs pathswalk, which
// starts the client again and again over one documents folder against three loopback stand-ins,
// with a model of where every record must end beside it, and fails on the first step that breaks
// the model. A failing walk's output names its seed and steps; `tests/paths-run --seed S --steps N`
// replays it, and runs longer walks.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/standin/ChildProcess.h"

namespace {

struct WalkCase {
  const char* seed;
  const char* steps;
};

void PrintTo(const WalkCase& walk, std::ostream* out) {
  *out << "seed " << walk.seed << ", " << walk.steps << " steps";
}

// Runs the walk; its exit status and its output.
std::pair<int, std::string> walk(const WalkCase& walk) {
  standin::ChildProcess child({PATHSWALK_PATH, "--seed", walk.seed, "--steps", walk.steps},
                              standin::ChildProcess::Pipes::StdinAndStdout);
  std::string output;
  for (;;) {
    try {
      // A line comes at least once a step, and the walk bounds each step itself.
      output += child.readLine(std::chrono::minutes(5)) + "\n";
    } catch (const std::runtime_error&) {
      break;
    }
  }
  return {child.wait(), output};
}

class PathsWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PathsWalk, EveryRecordEndsAtItsAccountAndServerOrWaitsThere) {
  const auto [status, output] = walk(GetParam());
  EXPECT_EQ(status, 0) << output;
}

std::string seedName(const ::testing::TestParamInfo<WalkCase>& info) {
  return std::string("Seed") + info.param.seed;
}

// A walk from each start (each its own suite, so that they run side by side); between them every
// server and spelling, the mistyped address, trouble of each kind, answers with nothing, naming
// another user or a better best, whole percents, a revoked token and a forgotten account, servers
// numbering alike, kills, a nearly full disk, two starts at once, logouts, new accounts and sign-ins.
INSTANTIATE_TEST_SUITE_P(FromAFreshInstall, PathsWalk, ::testing::Values(WalkCase{"11", "10"}), seedName);
INSTANTIATE_TEST_SUITE_P(FromTheNoServerPlayer, PathsWalk, ::testing::Values(WalkCase{"44", "10"}), seedName);
INSTANTIATE_TEST_SUITE_P(FromTheLoggedInPlayer, PathsWalk, ::testing::Values(WalkCase{"18", "10"}), seedName);
INSTANTIATE_TEST_SUITE_P(FromTheDowngradedPlayer, PathsWalk, ::testing::Values(WalkCase{"14", "10"}),
                         seedName);
INSTANTIATE_TEST_SUITE_P(FromTheDowngradedLoggedInPlayer, PathsWalk, ::testing::Values(WalkCase{"6", "10"}),
                         seedName);

// Walks that once broke the model, kept for the faults they found: a poll answered with an empty
// body and a batch answered 200 with none, sent again at every start (7), a start asking for the
// announcements of an empty application id (20), the first start after the upgrade on a nearly full
// disk (741), a score answered with the server's better best (148), an unlock echoed at fewer
// decimals taken as received (112), the same progress shown and sent again (15), a new account on a
// nearly full disk lost to the device (69), an answer naming another user making records of that
// user (9), a stray account the previous release made, first seen at a start at another server,
// whose records never reached the account the login settled on (52, 75, 121), the records a
// downgrade left, found by a start at another server on a nearly full disk that could not label them
// (170), and two of the walk's own: a start killed after its login adopted the device's records,
// before it said so (156), and stored values a nearly full disk could not take (201).
const WalkCase kWalksOfMendedFaults[] = {
    {"7", "10"}, {"20", "1"}, {"741", "1"}, {"148", "10"}, {"112", "10"}, {"15", "20"}, {"69", "10"},
    {"9", "10"}, {"52", "2"}, {"75", "5"},  {"121", "2"},  {"170", "1"},  {"156", "7"}, {"201", "1"}};
INSTANTIATE_TEST_SUITE_P(SeedsOfMendedFaults, PathsWalk, ::testing::ValuesIn(kWalksOfMendedFaults), seedName);

}  // namespace
