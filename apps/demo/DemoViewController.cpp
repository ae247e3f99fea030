// The demonstration's view controller: its screens and frame captures.
#include "apps/demo/DemoViewController.h"

#include <cstdio>

#include "apps/demo/DemoModelsPhase.h"
#include "apps/demo/DemoPhase.h"
#include "apps/demo/DemoWidgetsPhase.h"
#include "apps/demo/DemoWorldPhase.h"

// Replaces the current screen with the one a phase number asks for, and hooks frame capture into
// the view. The models, widgets and world numbers are matched first; of the rest, 1 to 3 reach
// DemoPhase unchanged, 0 leaves no screen, and any other number becomes -1.
void DemoViewController::doPhaseChange(int mode) {
  if (mode == DemoModelsPhase::kNumber) {
    game_world_ = std::make_unique<DemoModelsPhase>();
    return;
  }
  if (mode == DemoWidgetsPhase::kNumber) {
    game_world_ = std::make_unique<DemoWidgetsPhase>();
    return;
  }
  if (mode == DemoWorldPhase::kNumber) {
    game_world_ = std::make_unique<DemoWorldPhase>();
    return;
  }
  const bool known = mode >= 1 && mode <= 3;
  game_world_ = mode == 0 ? nullptr : std::make_unique<DemoPhase>(known ? mode : -1);
}

void DemoViewController::setCapture(const std::filesystem::path& folder, int every) {
  capture_folder_ = folder;
  // At least 1, because the hook takes a remainder by it.
  capture_every_ = every < 1 ? 1 : every;
  if (!glView()) return;
  glView()->setCaptureHook([this] {
    // Counts skipped frames too: with every = 10 the files are numbered 0, 10, 20.
    const int frame = frames_drawn_++;
    if (capture_folder_.empty() || frame % capture_every_ != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    if (glView()->context().capturePng(capture_folder_ / name)) ++frames_captured_;
  });
}
