// HeadlessGame: the game started once for a benchmark program: GL ES on llvmpipe, the null OpenAL
// driver, a manual clock, a temporary documents folder and the game's built bundle, with a view
// controller that preloads nothing (the benchmark decides what to load), or one the benchmark
// makes (its own preload and screens). Removed at exit. Also the bundle benchmarks' reference:
// reading the same files' bytes whole.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/shell/FrameExactClock.h"
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/Paths.h"
#include "platform/ui/system/Screen.h"

class HeadlessGame {
 public:
  static constexpr int kResourceSetSize = 512;
  using ControllerFactory = std::function<ns::Ref<IPhoneViewController>(IPhoneAppDelegate*)>;

  // With a factory the controller is the benchmark's and its frame timer keeps running.
  explicit HeadlessGame(const std::string& stem, ControllerFactory make_controller = {}) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    documents_ = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents_);
    plat::Paths::setDocumentsDirectory(documents_);
    plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
    ns::UserDefaults::resetStandardUserDefaults();
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 0);
    clock_ = std::make_unique<FrameExactClock>();
    IPhoneAppConfig config;
    config.resource_set_size = kResourceSetSize;
    config.string_tables = "proj";
    config.display_mode = 1;
    config.accelerometer = false;
    config.log_targets = 0;
    const bool own_controller = static_cast<bool>(make_controller);
    delegate_ = std::make_unique<Delegate>(std::move(make_controller));
    started_ = delegate_->Setup(config, *delegate_);
    if (started_ && !own_controller) delegate_->gameViewController()->stopAnimation();
  }
  ~HeadlessGame() {
    delegate_.reset();
    clock_.reset();
    std::filesystem::remove_all(documents_);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool started() const { return started_; }
  FrameExactClock& clock() { return *clock_; }
  IPhoneViewController* controller() const { return delegate_->gameViewController(); }

  // The reference of the bundle benchmarks: each iteration reads every file of `files` whole
  // through the engine file system.
  static void ReadFilesWhole(benchmark::State& state, const std::vector<std::string>& files) {
    std::vector<char> bytes;
    int64_t total = 0;
    for (auto _ : state) {
      for (const std::string& name : files) {
        VyrFile* file = VyrFileSystem::OpenFile(name.c_str(), "rb");
        if (file == nullptr) return state.SkipWithError(("cannot open " + name).c_str());
        const uint32_t size = VyrFileSystem::GetFileSize(file);
        bytes.resize(size);
        if (VyrFileSystem::Read(bytes.data(), size, 1, file) != 1) state.SkipWithError("read failed");
        VyrFileSystem::CloseFile(file);
        total += size;
      }
      benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(total);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
  }

 private:
  class Application : public IPhoneApplication {
   public:
    using IPhoneApplication::IPhoneApplication;
  };
  class Delegate : public IPhoneAppDelegate {
   public:
    explicit Delegate(ControllerFactory make_controller) : make_controller_(std::move(make_controller)) {}
    ~Delegate() override {
      if (AudioManager::IsInitialised()) AudioManager::Shutdown();
      Shutdown();
    }
    void CreateApplication(const IPhoneAppConfig& config) override { new Application(config); }
    void CreateGameViewController() override {
      AudioManager::Init();
      ns::Ref<IPhoneViewController> controller =
          make_controller_ ? make_controller_(this) : ns::make<IPhoneViewController>(this);
      plat::SurfaceOptions surface;
      surface.headless = true;
      controller->setSurfaceOptions(surface);
      setGameViewController(std::move(controller));
    }

   private:
    ControllerFactory make_controller_;
  };

  std::filesystem::path documents_;
  std::unique_ptr<FrameExactClock> clock_;
  std::unique_ptr<Delegate> delegate_;
  bool started_ = false;
};
