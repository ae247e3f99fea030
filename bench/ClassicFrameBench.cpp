// A classic frame with the ball in flight against a frame of an empty phase, both through the
// application shell's frame loop (frame timer, tickGame, the GL view at 320 by 480 points, 480 by
// 320 pixels' worth, on llvmpipe) in one headless game started over the game's built bundle with
// its resources preloaded. The classic frame is the mode's whole tick (crowd, pause menu, help, HUD,
// the world's kick states and flight) and draw (pitch, level objects, ball, HUD, help, pause menu).
// Kicks are launched by a factory that shoots at the goal as soon as the ball is placed; only the
// frames in which the ball flies are timed. Both loops end with glFinish so the drawing is counted.
// Compare the two times as a ratio.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/EmptyPhaseShell.h"
#include "bench/HeadlessGame.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/resources/GameResources.h"
#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/modes/Classic.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/GameWorld.h"

namespace {

constexpr int kEmptyScreen = 1;
constexpr int kClassicScreen = 2;
constexpr unsigned kSeed = 20261213;

// Kicks as soon as asked, from the ball's place toward the middle of the goal mouth.
class AimedKickFactory : public KickParameterFactory {
 public:
  void Tick(float) override {}
  bool DropTriggered() const override { return false; }
  bool Kicked() override { return true; }
  void SetEnabled(bool) override {}
  void ResetKick() override {}
  AfterTouch GetAfterTouch(float, float) override { return {}; }
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override {
    Simulation::KickBallParameters parameters;
    parameters.position = ball.GetPosition();
    parameters.velocity =
        (VyrVector3(0.0f, 1.0f, 0.0f) - parameters.position).Unit() * 22.0f + VyrVector3(0.0f, 4.5f, 0.0f);
    parameters.spin = VyrVector3(30.0f, 0.0f, 0.0f);
    parameters.wind = wind;
    simulation.KickBall(parameters, ball.GetBuffer());
    return parameters;
  }
  void Draw(GestureDisplay&) override {}
  VyrVector3 GetScreenKickDirection() override { return VyrVector3(0.0f, 1.0f, 0.0f); }
  void SetCameraSystem(CameraSystem*, FilteredCamera&) override {}
};

// Classic with the aimed kicks.
class BenchClassic : public Classic {
 public:
  BenchClassic() : Classic(0) {}
  KickParameterFactory& GetKickFactory() override { return factory_; }
  bool BallInFlight() {
    GameWorld& world = GetWorld();
    return !world.GetBall().hidden && world.GetKickStates().Has(&GameWorld::ConversionCheck);
  }

 private:
  AimedKickFactory factory_;
};

class BenchController : public IPhoneViewController {
 public:
  using IPhoneViewController::IPhoneViewController;
  void preLoad() override {
    VyrMath::SeedRand(kSeed);
    GameResources::PreLoad(1.0f);
  }
  void deallocPreLoads() override { GameResources::DeallocPreLoads(); }
  void doPhaseChange(int mode) override {
    if (mode == 0) {
      game_world_.reset();
    } else if (mode == kClassicScreen) {
      game_world_ = std::make_unique<BenchClassic>();
    } else {
      game_world_ = std::make_unique<bench_shell::ClearPhase>();
    }
  }
};

HeadlessGame& TheGame() {
  static HeadlessGame game("classicframe", [](IPhoneAppDelegate* delegate) -> ns::Ref<IPhoneViewController> {
    return ns::make<BenchController>(delegate);
  });
  return game;
}

// Switches the shell to `screen` and plays frames until it stands; its phase, or null.
PhaseBase* SwitchTo(int screen) {
  HeadlessGame& game = TheGame();
  if (!game.started()) return nullptr;
  game.controller()->switchScreenMode(screen);
  for (int frame = 0; frame < 10 && game.controller()->screenMode() != screen; ++frame)
    game.clock().AdvanceFrame();
  return game.controller()->screenMode() == screen ? game.controller()->gameWorld() : nullptr;
}

void BM_EmptyPhaseFrame(benchmark::State& state) {
  if (dynamic_cast<bench_shell::ClearPhase*>(SwitchTo(kEmptyScreen)) == nullptr) {
    state.SkipWithError("no empty phase");
    return;
  }
  FrameExactClock& clock = TheGame().clock();
  for (auto _ : state) {
    clock.AdvanceFrame();
    glFinish();
  }
}
BENCHMARK(BM_EmptyPhaseFrame)->Unit(benchmark::kMicrosecond);

void BM_ClassicFrameInFlight(benchmark::State& state) {
  auto* classic = dynamic_cast<BenchClassic*>(SwitchTo(kClassicScreen));
  if (classic == nullptr) {
    state.SkipWithError("no classic screen");
    return;
  }
  FrameExactClock& clock = TheGame().clock();
  int64_t waited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int frame = 0; frame < 600 && !classic->BallInFlight(); ++frame) {
      // A lost game is played again from its results, as the player would.
      if (classic->HasGameEnded() && classic->GetResultsScreen().IsOnScreen())
        classic->GetResultsScreen().ButtonReleased(BaseResultsScreen::kPlayAgain);
      clock.AdvanceFrame();
      ++waited;
    }
    state.ResumeTiming();
    if (!classic->BallInFlight()) {
      state.SkipWithError("the ball never flew");
      break;
    }
    clock.AdvanceFrame();
    glFinish();
  }
  state.counters["goals_this_game"] = classic->GetKickCounter();
  state.counters["untimed_frames"] = static_cast<double>(waited);
}
BENCHMARK(BM_ClassicFrameInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
