// ZubAppDelegate: the game's application delegate. It fills the start-up record, starts match
// networking and the framework (which asks it for the application object and the view controller),
// passes launch options and push events to the social client through the bridge, and turns the
// life-cycle events into saves and notifications:
//   resign active: screen told, sounds stopped; bridge; statistics, sound setting, store written
//   enter background: frame timer stopped, suspended; open alert dismissed; bridge
//   enter foreground: bridge
//   become active: audio and timer resumed when suspended, screen told; the social client started
//                  the first time; bridge
//   terminate: animation stopped, networking cleaned up, bridge told (it saves what it keeps)
// Destruction releases the view controller, shuts the sound down, saves the statistics once more,
// writes the store and shuts the framework down.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"
#include "platform/gfx/SurfaceOptions.h"
#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/Data.h"

class ZubViewController;

class ZubAppDelegate : public IPhoneAppDelegate {
 public:
  struct Options {
    plat::SurfaceOptions surface;
    // The random generator's seed in place of the time (repeatable runs).
    std::optional<unsigned> seed;
    // Every log line on standard output, not only warnings and errors.
    bool verboseConsole = false;
  };

  // The game's start-up record; its start-up stops when the pack is missing or damaged.
  static IPhoneAppConfig MakeConfig(bool verbose_console = false);
  // The two device lines logged at launch: "hardware = <machine>", "os = <version number>".
  static std::string HardwareLine();
  static std::string OsLine();

  explicit ZubAppDelegate(const Options& options) : options_(options) {}
  ~ZubAppDelegate() override;

  // The launch: applicationDidFinishLaunching, then the options to the social client. False when
  // the pack cannot be read (fileSystemResult() tells) or the game cannot draw (no GL ES context):
  // the caller stops.
  bool didFinishLaunchingWithOptions(const ns::Dictionary& launch_options);
  bool applicationDidFinishLaunching();

  void CreateApplication(const IPhoneAppConfig& config) override;
  void CreateGameViewController() override;

  void applicationWillResignActive() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationDidBecomeActive() override;
  void applicationWillTerminate();

  void didReceiveRemoteNotification(const ns::Dictionary& user_info);
  void didRegisterForRemoteNotifications(const ns::Data& device_token);
  void didFailToRegisterForRemoteNotifications(const std::string& error_description);

  // The game's view controller; null before start-up and after shutdown.
  ZubViewController* controller() const;

 private:
  Options options_;
};
