// IPhoneAppDelegate: turns the start-up record into a running application. Setup brings the engine
// services up in a fixed order, asks the game's delegate (derived from this class) for the
// application object and the game view controller, and shows the window (the key ui::Window over the
// screen's bounds, which the interface draws into), which loads the view.
// The life-cycle notifications are forwarded to the game view controller. Shutdown tears the
// services down in the opposite order of need: view controller, translation manager, log, file
// system, application object, then the engine's resource and command-line services.
//
//   created --Setup--> running --Shutdown (or destruction)--> shut down
//
// Threads: main thread only, before the first frame (Setup) and after the last (Shutdown).
#pragma once

#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "framework/IPhoneApp/shell/IPhoneAppConfig.h"
#include "framework/IPhoneApp/shell/IPhoneViewController.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/Window.h"

class IPhoneAppDelegate {
 public:
  enum class WindowBackground { None, Black, Red };

  IPhoneAppDelegate() = default;
  virtual ~IPhoneAppDelegate();
  IPhoneAppDelegate(const IPhoneAppDelegate&) = delete;
  IPhoneAppDelegate& operator=(const IPhoneAppDelegate&) = delete;

  // The fifteen start-up steps. `delegate` answers CreateApplication and CreateGameViewController
  // (usually *this). False when the window's view could not be loaded (no GL ES context), or when
  // the configuration requires the pack and the file system found it missing or damaged (then
  // before the application is made; fileSystemResult() tells): the caller stops then. A missing
  // string table does not stop start-up.
  bool Setup(const IPhoneAppConfig& config, IPhoneAppDelegate& delegate);
  // What the file-system steps of Setup found; Ready before Setup.
  VyrFileSystemStartup::Result fileSystemResult() const { return file_system_result_; }
  // Runs once; the destructor calls it when the owner did not.
  void Shutdown();

  // The game's part.
  virtual void CreateApplication(const IPhoneAppConfig& config) = 0;
  virtual void CreateGameViewController() = 0;

  // Each forwards to the game view controller; the game's delegate may add its own work.
  virtual void applicationWillResignActive();
  virtual void applicationDidEnterBackground();
  virtual void applicationWillEnterForeground();
  virtual void applicationDidBecomeActive();

  IPhoneViewController* gameViewController() const { return game_view_controller_.get(); }
  void setGameViewController(ns::Ref<IPhoneViewController> controller);
  WindowBackground windowBackground() const { return window_background_; }
  bool windowVisible() const { return window_visible_; }
  // The application's key window; null before Setup and after Shutdown.
  ui::Window* window() const { return window_.get(); }

 private:
  ns::Ref<IPhoneViewController> game_view_controller_;
  VyrFileSystemStartup::Result file_system_result_ = VyrFileSystemStartup::Result::Ready;
  ns::Ref<ui::Window> window_;
  WindowBackground window_background_ = WindowBackground::None;
  bool window_visible_ = false;
  bool set_up_ = false;
};
