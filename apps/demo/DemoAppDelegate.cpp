// The demonstration's delegate: start-up record, application object, view controller, exit.
#include "apps/demo/DemoAppDelegate.h"

#include "apps/demo/DemoApplication.h"
#include "apps/demo/DemoViewController.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "platform/ns/data/UserDefaults.h"

// Carries the application from its start-up record to its exit. The sound is started before the
// view controller is made, and Terminate takes things down in turn: animation, sound, stored
// values, then the framework.
IPhoneAppConfig DemoAppDelegate::MakeConfig(int gl_version) {
  IPhoneAppConfig config;
  config.resource_set_size = 512;
  config.app_name = "BrambleHoofball";
  config.app_short_name = "WYV";
  // Both macros expand when this file is compiled, so the stamp does not move when only other
  // files are rebuilt.
  config.build_date = __DATE__;
  config.build_time = __TIME__;
  config.string_tables = "proj";
  config.display_mode = 1;
  config.gl_version = gl_version;
  config.app_tag = "wyv";
  config.dev_data_path = "nfs:data/raw_data/cmn/";
  config.flag_a = false;
  config.accelerometer = true;  // the touch script's "accel" lines reach the input adapter
  return config;
}

DemoAppDelegate::~DemoAppDelegate() { Terminate(); }

void DemoAppDelegate::CreateApplication(const IPhoneAppConfig& config) { new DemoApplication(config); }

void DemoAppDelegate::CreateGameViewController() {
  AudioManager::Init();
  auto controller = ns::make<DemoViewController>(this);
  // Set before the move below, after which controller must not be used.
  controller->setSurfaceOptions(surface_);
  setGameViewController(std::move(controller));
}

void DemoAppDelegate::applicationWillResignActive() {
  IPhoneAppDelegate::applicationWillResignActive();
  // Comes after the base handler, so values stored there are written too.
  ns::UserDefaults::standardUserDefaults().synchronize();
}

void DemoAppDelegate::Terminate() {
  // The destructor calls Terminate as well, so the controller and the sound are tested before use.
  if (gameViewController() != nullptr) gameViewController()->stopAnimation();
  if (AudioManager::IsInitialised()) AudioManager::Shutdown();
  ns::UserDefaults::standardUserDefaults().synchronize();
  Shutdown();
}
