// An application shell over an empty phase that only clears, headless: the reference frame that
// benchmarks measure the shell's frame loop, or work that must fit in one frame, against.
#pragma once

#include <GLES/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/gfx/Surface.h"
#include "platform/plat/files/Paths.h"

namespace bench_shell {

class ClearPhase : public PhaseBase {
 public:
  int Tick(float) override { return 0; }
  void Draw(float, float) override {
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();  // the pbuffer's swap does not wait for the clear: make every measured loop do it
  }
};

class BenchViewController : public IPhoneViewController {
 public:
  using IPhoneViewController::IPhoneViewController;
  void doPhaseChange(int mode) override { game_world_ = mode == 0 ? nullptr : std::make_unique<ClearPhase>(); }
};

class BenchDelegate : public IPhoneAppDelegate {
 public:
  void CreateApplication(const IPhoneAppConfig& config) override { new IPhoneApplication(config); }
  void CreateGameViewController() override {
    auto controller = ns::make<BenchViewController>(this);
    plat::SurfaceOptions surface;
    surface.headless = true;
    controller->setSurfaceOptions(surface);
    setGameViewController(std::move(controller));
  }
};

// A fresh folder named after the benchmark and process, set as both documents and bundle root.
inline std::filesystem::path BenchFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  plat::Paths::setDocumentsDirectory(folder);
  plat::Paths::setBundleRoot(folder);
  return folder;
}

}  // namespace bench_shell
