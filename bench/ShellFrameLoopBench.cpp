// The application shell's frame loop against a bare EGL loop, headless on llvmpipe at 320 by 480:
// 1,000 frames of an empty phase (it only clears) through the frame timer, tickGame and the GL
// view, against 1,000 clear-and-swap frames on a bare pbuffer surface. Both finish each clear
// (glFinish). The shell's time is a frame-exact clock, so no frame waits for the next 1/60 s; its
// wall time still holds the run loop's up to 2 ms for system events in each frame's drawing step.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/EmptyPhaseShell.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/gfx/Surface.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"

namespace {

constexpr int kFrames = 1000;

using bench_shell::BenchDelegate;

void BM_ShellFrameLoop(benchmark::State& state) {
  const std::filesystem::path folder = bench_shell::BenchFolder("shell-bench");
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
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) clock.AdvanceFrame();
  }
  delegate.Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShellFrameLoop)->Unit(benchmark::kMillisecond);

void BM_BareClearAndSwap(benchmark::State& state) {
  plat::SurfaceOptions options;
  options.headless = true;
  std::unique_ptr<plat::Surface> surface = plat::Surface::create(options);
  if (!surface) {
    state.SkipWithError("no GL ES context");
    return;
  }
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glFinish();
      surface->present();
    }
  }
}
BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMillisecond);

}  // namespace
