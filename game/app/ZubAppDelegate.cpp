// ZubAppDelegate: start-up record, launch, the two factories and the life-cycle events.
#include "game/app/ZubAppDelegate.h"

#include <unistd.h>

#include <cstdio>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/net/Net.h"
#include "game/app/ZubApplication.h"
#include "game/app/ZubViewController.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/common/StoredValues.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/plat/system/Log.h"

namespace {

// Carries the game from launch through the life-cycle events to shutdown. Launch builds a
// configuration record and passes it to Setup together with the delegate itself, whose two Create
// methods supply the application object and the view controller. Later life-cycle events go to the
// framework's base class first where it is called at all, and to the social client's bridge after
// that. Progress is saved when the game resigns active and again in the destructor, which takes
// the existence of the application object as the sign that there is something to save.
constexpr useconds_t kTerminationPause = 1000;

}  // namespace

IPhoneAppConfig ZubAppDelegate::MakeConfig(bool verbose_console) {
  IPhoneAppConfig config;
  config.resource_set_size = 512;
  config.app_name = "BrambleHoofball";
  config.app_short_name = "WYV";
  // The compiler fills in both values when it compiles this source file, so rebuilding other files
  // alone leaves them unchanged.
  config.build_time = __TIME__;
  config.build_date = __DATE__;
  config.string_tables = "proj";
  config.display_mode = 1;
  config.gl_version = 1;
  config.app_tag = "wyv";
  config.dev_data_path = "nfs:data/raw_data/cmn/";
  config.flag_a = false;
  config.accelerometer = false;
  // The whole log goes to log.txt; the console shows warnings and errors unless asked for more.
  config.log_targets = VyrLog::kTargetFile | (verbose_console ? VyrLog::kTargetStdout : VyrLog::kTargetStdoutWarnings);
  config.pack_required = true;
  return config;
}

std::string ZubAppDelegate::HardwareLine() { return "hardware = " + plat::DeviceInfo::machine(); }

std::string ZubAppDelegate::OsLine() {
  char line[64];
  // %f prints six decimals, so version 9.5 gives "os = 9.500000"; snprintf cuts a longer line to
  // fit the buffer.
  std::snprintf(line, sizeof line, "os = %f", plat::DeviceInfo::platformVersionNumber());
  return line;
}

ZubAppDelegate::~ZubAppDelegate() {
  // A start-up that stopped before the application was made loaded no statistics: saving them
  // would overwrite the stored ones with zeros.
  if (ZubApplication* application = ZubApplication::GetApplication()) {
    // Cleared before the dealloc below, so that the manager does not keep a pointer to a
    // controller being torn down.
    application->GetChallengeManager()->SetViewController(nullptr);
    if (IPhoneViewController* controller = gameViewController()) controller->dealloc();
    // The application can exist without sound, which starts only in CreateGameViewController.
    if (AudioManager::IsInitialised()) AudioManager::Shutdown();
    Statistics::GetInstance().Save();
    StoredValues::SynchronizeStoredValues();
  }
  // After the game's last score went to the client, before the engine (its log among it) goes.
  VyrZuraDuzav::ShutdownClient();
  Shutdown();
}

bool ZubAppDelegate::didFinishLaunchingWithOptions(const ns::Dictionary& launch_options) {
  const bool started = applicationDidFinishLaunching();
  // Runs even when start-up failed: the result is held back, not acted on, and reports the
  // start-up alone.
  VyrZuraDuzav::RespondToLaunchOptions(launch_options);
  return started;
}

bool ZubAppDelegate::applicationDidFinishLaunching() {
  // The engine's log starts inside the framework's set-up: these two go to the platform's log.
  plat::LogInfo("%s", HardwareLine().c_str());
  plat::LogInfo("%s", OsLine().c_str());
  const IPhoneAppConfig config = MakeConfig(options_.verboseConsole);
  Net::Initialise();
  return Setup(config, *this);
}

// The pointer is not kept here: the object is reached afterwards through the framework's
// singleton, which GetApplication casts.
void ZubAppDelegate::CreateApplication(const IPhoneAppConfig& config) { new ZubApplication(config); }

void ZubAppDelegate::CreateGameViewController() {
  AudioManager::Init();
  auto controller = ns::make<ZubViewController>(this, options_.seed);
  controller->setSurfaceOptions(options_.surface);
  // Taken before the move, after which the local no longer holds the controller; the challenge
  // manager below needs the address.
  ZubViewController* launcher = controller.get();
  setGameViewController(std::move(controller));
  if (ZubApplication* application = ZubApplication::GetApplication()) {
    application->GetChallengeManager()->SetViewController(launcher);
  }
}

ZubViewController* ZubAppDelegate::controller() const {
  // The unchecked cast holds because CreateGameViewController installs a ZubViewController; a null
  // stays null, so callers test for it.
  return static_cast<ZubViewController*>(gameViewController());
}

void ZubAppDelegate::applicationWillResignActive() {
  IPhoneAppDelegate::applicationWillResignActive();
  VyrZuraDuzav::ApplicationWillResignActive();
  Statistics::GetInstance().Save();
  AudioManager::SaveSoundEnabledSetting();
  // Written out last, once both saves above have run; a further save belongs above this line.
  StoredValues::SynchronizeStoredValues();
}

void ZubAppDelegate::applicationDidEnterBackground() {
  IPhoneAppDelegate::applicationDidEnterBackground();
  if (ZubViewController* game = controller()) game->DismissOpenAlert();
  VyrZuraDuzav::ApplicationDidEnterBackground();
}

void ZubAppDelegate::applicationWillEnterForeground() {
  IPhoneAppDelegate::applicationWillEnterForeground();
  VyrZuraDuzav::ApplicationWillEnterForeground();
}

void ZubAppDelegate::applicationDidBecomeActive() {
  IPhoneAppDelegate::applicationDidBecomeActive();
  // Called at every activation, but it starts the social client only while that is not yet
  // initialised. It comes before the bridge call, so the client has been started by the time it
  // hears of the first activation.
  if (ZubViewController* game = controller()) game->initOF();
  VyrZuraDuzav::ApplicationDidBecomeActive();
}

void ZubAppDelegate::applicationWillTerminate() {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "Received: applicationWillTerminate");
  // Stopped first, so that the animation is not left running while networking is taken down.
  if (IPhoneViewController* game = gameViewController()) game->stopAnimation();
  Net::CleanUp();
  VyrZuraDuzav::ApplicationWillTerminate();
  // usleep counts microseconds, so the pause of 1000 blocks this thread for about one millisecond.
  usleep(kTerminationPause);
}

void ZubAppDelegate::didReceiveRemoteNotification(const ns::Dictionary& user_info) {
  VyrZuraDuzav::DidReceiveRemoteNotification(user_info);
}

void ZubAppDelegate::didRegisterForRemoteNotifications(const ns::Data& device_token) {
  VyrZuraDuzav::DidRegisterForRemoteNotifications(device_token);
}

void ZubAppDelegate::didFailToRegisterForRemoteNotifications(const std::string& error_description) {
  VyrLog::Msg(LOGCHANNEL_DEBUG, LOGTYPE_DEBUG, "Failed to register for remote notifications with error: %s",
              error_description.c_str());
  // The bridge learns only that registration failed; the description goes no further than the
  // debug log.
  VyrZuraDuzav::DidFailToRegisterForRemoteNotifications();
}
