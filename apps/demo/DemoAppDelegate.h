// DemoAppDelegate: the demonstration's application delegate: fills the start-up record as the game
// does (with the GL ES version asked for), creates the demonstration's application object and view
// controller, starts and stops the sound, and writes the stored values to disk when the
// application resigns active and at exit.
#pragma once

#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "platform/gfx/SurfaceOptions.h"

class DemoAppDelegate : public IPhoneAppDelegate {
 public:
  // The record the demonstration starts with.
  static IPhoneAppConfig MakeConfig(int gl_version);

  explicit DemoAppDelegate(const plat::SurfaceOptions& surface) : surface_(surface) {}
  ~DemoAppDelegate() override;

  void CreateApplication(const IPhoneAppConfig& config) override;
  void CreateGameViewController() override;
  void applicationWillResignActive() override;

  // The game's termination handler: sound off, stored values written; then the framework's shutdown.
  void Terminate();

 private:
  plat::SurfaceOptions surface_;
};
