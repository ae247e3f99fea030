// The interface's window over the game, per frame, on a headless GL ES 1.1 context of 640 x 960
// pixels (a 320 x 480 point screen at scale 2): composing a full-screen overlay that changes every
// frame (a page background, a panel, twelve labels and a button) and uploading all its rows, then
// drawing it; the same overlay unchanged, and with one label's text changing each frame; and, as the
// reference for all three, drawing one ready texture with the same quad. glFinish closes each frame,
// so the GPU's share is counted. Compare the times as ratios: unchanged against the ready texture,
// one label against the full compose (whole frames, and the compose alone).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/shell/UIWindowOverlay.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace {

struct Setup {
  std::unique_ptr<plat::Surface> surface;
  ns::Ref<ui::Window> window;
  ns::Ref<ui::View> page;
  ns::Ref<ui::Label> score;
  std::unique_ptr<UIWindowOverlay> overlay;

  Setup() {
    plat::SurfaceOptions options;
    options.headless = true;
    options.widthPoints = 320;
    options.heightPoints = 480;
    options.scale = 2;
    surface = plat::Surface::create(options);
    surface->makeCurrent();
    IPhoneApplication::SetOpenGLVersion(surface->glVersion());
    IPhoneApplication::SetFramebufferSize({640.0f, 960.0f});
    window = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
    page = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
    window->addSubview(page);
    auto panel = ns::make<ui::View>(ui::Rect::make(10, 60, 300, 360));
    panel->setBackgroundColour(ui::Colour{0, 0, 0, 0.4});
    page->addSubview(panel);
    for (int row = 0; row < 12; ++row) {
      auto label = ns::make<ui::Label>(ui::Rect::make(10, 10 + row * 28, 280, 24));
      label->setBackgroundColour(ui::Colour::clear());
      label->setTextColour(ui::Colour::white());
      label->setFont(ui::Font::boldSystemFont(16));
      label->setText("Leaderboard " + std::to_string(row + 1) + ": 12,345 points");
      panel->addSubview(label);
      if (row == 5) score = label;
    }
    page->addSubview(ns::make<ui::Button>("Close", ui::Rect::make(110, 430, 100, 37)));
    overlay = std::make_unique<UIWindowOverlay>(640, 960, 2.0);
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

// Overlay frames, each after `change` (which may change nothing), as the shell draws them.
template <typename Change>
void DrawFrames(benchmark::State& state, Change change) {
  Setup& setup = Shared();
  setup.overlay->Draw(setup.window.get());
  int frame = 0;
  for (auto _ : state) {
    change(setup, frame++);
    glClear(GL_COLOR_BUFFER_BIT);
    setup.overlay->Draw(setup.window.get());
    glFinish();
  }
  state.counters["rows"] = static_cast<double>(setup.overlay->lastUploadedRows());
}

// A new page colour: every row changes.
void ChangePage(Setup& setup, int frame) {
  setup.page->setBackgroundColour(ui::Colour{0.2, 0.3, (frame % 2) * 0.5, 1});
}
void ChangeNothing(Setup&, int) {}
void ChangeOneLabel(Setup& setup, int frame) {
  setup.score->setText(frame % 2 ? "Leaderboard 6: 12,345 points" : "Leaderboard 6: 12,346 points");
}

void BM_ComposeAndUploadEachFrame(benchmark::State& state) { DrawFrames(state, ChangePage); }
BENCHMARK(BM_ComposeAndUploadEachFrame)->Unit(benchmark::kMillisecond);

void BM_UnchangedOverlay(benchmark::State& state) { DrawFrames(state, ChangeNothing); }
BENCHMARK(BM_UnchangedOverlay)->Unit(benchmark::kMillisecond);

void BM_OneLabelChangesEachFrame(benchmark::State& state) { DrawFrames(state, ChangeOneLabel); }
BENCHMARK(BM_OneLabelChangesEachFrame)->Unit(benchmark::kMillisecond);

// The compose alone, without the upload and the quad that every frame above also pays for.
template <typename Change>
void ComposeOnly(benchmark::State& state, Change change) {
  Setup& setup = Shared();
  ui::Compositor compositor(640, 960, 2.0);
  compositor.compose(setup.window.get());
  int frame = 0;
  for (auto _ : state) {
    change(setup, frame++);
    benchmark::DoNotOptimize(compositor.compose(setup.window.get()));
  }
}

void BM_ComposeOnlyWholePage(benchmark::State& state) { ComposeOnly(state, ChangePage); }
BENCHMARK(BM_ComposeOnlyWholePage)->Unit(benchmark::kMillisecond);

void BM_ComposeOnlyOneLabel(benchmark::State& state) { ComposeOnly(state, ChangeOneLabel); }
BENCHMARK(BM_ComposeOnlyOneLabel)->Unit(benchmark::kMillisecond);

void BM_DrawOneReadyTexture(benchmark::State& state) {
  Setup& setup = Shared();
  setup.overlay->Draw(setup.window.get());
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    setup.overlay->DrawComposed();
    glFinish();
  }
}
BENCHMARK(BM_DrawOneReadyTexture)->Unit(benchmark::kMillisecond);

}  // namespace
