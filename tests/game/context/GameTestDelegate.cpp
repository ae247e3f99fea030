// GameTestDelegate: start-up and shutdown of the test run.
#include "tests/game/context/GameTestDelegate.h"

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

namespace {

// Fills in the start-up hooks of the base delegate for a test run: a plain application object,
// then audio and a view controller that draws on a headless surface. The seed given to the
// delegate is handed to that controller, whose preload uses it. The destructor takes the same
// pieces down again.
class GameTestApplication : public IPhoneApplication {
 public:
  using IPhoneApplication::IPhoneApplication;
};

}  // namespace

GameTestDelegate::~GameTestDelegate() {
  // Frames stop before the audio manager goes, so none runs against a manager already shut down.
  // The two checks let a start-up that ended early be torn down too.
  if (gameViewController() != nullptr) gameViewController()->stopAnimation();
  if (AudioManager::IsInitialised()) AudioManager::Shutdown();
  Shutdown();
}

IPhoneAppConfig GameTestDelegate::GameConfig() {
  IPhoneAppConfig config;
  config.resource_set_size = 512;
  config.app_name = "BrambleHoofball";
  config.app_short_name = "WYV";
  config.string_tables = "proj";
  config.display_mode = 1;
  config.gl_version = 1;
  config.accelerometer = false;
  config.log_targets = 16;  // the callback: the context keeps the lines
  return config;
}

void GameTestDelegate::CreateApplication(const IPhoneAppConfig& config) { new GameTestApplication(config); }

void GameTestDelegate::CreateGameViewController() {
  AudioManager::Init();
  auto controller = ns::make<GameTestViewController>(this, seed_);
  plat::SurfaceOptions surface;
  surface.headless = true;
  controller->setSurfaceOptions(surface);
  setGameViewController(std::move(controller));
}
