// The ball's flight against the frame it must fit in: a kick's whole extrapolation (KickBall, 160
// nodes in two passes), the re-integration after a post hit (the rest of the buffer) and after a net
// catch (22 nodes), each against one headless frame of an empty phase through the application
// shell's frame loop (frame timer, tickGame, the GL view clearing 320 by 480 on llvmpipe). The
// re-integrations restore the buffer from a copy first; the copy is part of their time.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/EmptyPhaseShell.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/BlockerObject.h"
#include "platform/gfx/Surface.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench_shell::BenchDelegate;

void BM_EmptyPhaseFrame(benchmark::State& state) {
  const std::filesystem::path folder = bench_shell::BenchFolder("flight-bench");
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
  FrameExactClock clock;
  BenchDelegate delegate;
  IPhoneAppConfig config;
  config.display_mode = 1;
  config.log_targets = 0;
  if (!delegate.Setup(config, delegate)) {
    state.SkipWithError("no GL ES context");
    return;
  }
  for (auto _ : state) clock.AdvanceFrame();
  delegate.Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EmptyPhaseFrame)->Unit(benchmark::kMicrosecond);

Simulation::KickBallParameters GoalKick(float x, float vy) {
  Simulation::KickBallParameters parameters;
  parameters.position = {x, 0.11f, 12};
  parameters.velocity = {0, vy, -17.5f};
  parameters.spin = {30, 0, 0};
  return parameters;
}

void BM_KickBall(benchmark::State& state) {
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation simulation;
  const Simulation::KickBallParameters kick = GoalKick(0, 4.5f);
  for (auto _ : state) {
    simulation.KickBall(kick, &buffer[0]);
    benchmark::DoNotOptimize(buffer[40].position);
  }
}
BENCHMARK(BM_KickBall)->Unit(benchmark::kMicrosecond);

// Plays a kick frame by frame until `impact` holds; the node the impact integrated again from, and
// the buffer as it stood just before, are kept for the benchmark to replay.
struct ImpactReplay {
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer =
      Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  std::vector<Kx8BallExtrapolationNode> saved =
      std::vector<Kx8BallExtrapolationNode>(Simulation::kBufferNodes);
  Simulation simulation;
  Kx8BallExtrapolationNode* node = nullptr;

  template <typename Impact>
  bool Find(const Simulation::KickBallParameters& kick, Impact impact) {
    Ball ball;
    VyrVector<BlockerObject*> blockers;
    ball.SetBuffer(&buffer[0]);
    simulation.KickBall(kick, &buffer[0]);
    for (int frame = 0; frame < 600; ++frame) {
      ball.Tick(kFrame);
      Kx8BallExtrapolationNode* after = nullptr;
      Kx8BallExtrapolatorHelper::FindNodesAroundTime(&buffer[0], node, after, ball.time);
      for (int i = 0; i < Simulation::kBufferNodes; ++i) buffer[i].CopyTo(saved[static_cast<std::size_t>(i)]);
      simulation.BallUpdate(ball, kFrame, blockers);
      if (impact(simulation, ball)) return node != nullptr;
    }
    return false;
  }
  void Restore() {
    for (int i = 0; i < Simulation::kBufferNodes; ++i) saved[static_cast<std::size_t>(i)].CopyTo(buffer[i]);
  }
};

void BM_PostHitReintegration(benchmark::State& state) {
  const std::filesystem::path folder = bench_shell::BenchFolder("flight-bench");
  ImpactReplay replay;
  if (!replay.Find(GoalKick(3.7575f, 3), [](const Simulation& s, const Ball&) { return s.HitPost(); })) {
    state.SkipWithError("no post hit");
    return;
  }
  const int count = Simulation::kBufferNodes - static_cast<int>(replay.node - &replay.buffer[0]);
  for (auto _ : state) {
    replay.Restore();
    replay.simulation.GetExtrapolator().ReExtrapolate(replay.node, count);
    benchmark::DoNotOptimize(replay.node->next->position);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PostHitReintegration)->Unit(benchmark::kMicrosecond);

void BM_NetCatchReintegration(benchmark::State& state) {
  ImpactReplay replay;
  if (!replay.Find(GoalKick(0, 4.5f), [](const Simulation&, const Ball& ball) { return ball.in_net; })) {
    state.SkipWithError("no net catch");
    return;
  }
  for (auto _ : state) {
    replay.Restore();
    replay.simulation.GetExtrapolator().ReExtrapolate(replay.node, Simulation::kNetNodes);
    benchmark::DoNotOptimize(replay.node->next->position);
  }
}
BENCHMARK(BM_NetCatchReintegration)->Unit(benchmark::kMicrosecond);

}  // namespace
