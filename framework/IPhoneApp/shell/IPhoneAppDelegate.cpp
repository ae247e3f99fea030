// Start-up and shutdown of the application framework.
#include "framework/IPhoneApp/shell/IPhoneAppDelegate.h"

#include <cstdio>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "engine/VyrCore/time/VyrTime.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "framework/IPhoneApp/language/QexApplicationParameters.h"
#include "framework/IPhoneApp/language/QexLanguage.h"
#include "framework/IPhoneApp/language/QexStringTableResource.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/shell/QexGlobalCommandLine.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"

namespace {

// The pieces of a ";"-separated list, empty pieces skipped.
VyrVector<VyrString> SplitList(const char* text) {
  VyrVector<VyrString> pieces;
  const VyrString list = text != nullptr ? text : "";
  std::size_t start = 0;
  // The last piece has no separator, so its end is clamped to the text's size, and the next start
  // then passes the size and ends the loop. "qex;proj" gives 0 to 3 and 4 to 8, then start is 9. A
  // null or empty text gives no pieces.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) pieces.push_back(VyrString(list.substr(start, end - start)));
    start = end + 1;
  }
  return pieces;
}

// Log types in the order they are tested.
constexpr LOGTYPE kLogTypeOrder[] = {LOGTYPE_INFO, LOGTYPE_DEBUG, LOGTYPE_ERROR, LOGTYPE_WARN};

}  // namespace

// Covers an owner that never called Shutdown; after an explicit call this one does nothing.
IPhoneAppDelegate::~IPhoneAppDelegate() { Shutdown(); }

// Runs the start-up in dependency order: files and pack, resource services, the application
// object, log, language and string tables, then controller and window. It returns false for an
// unusable required pack, for a missing controller, or when the loaded view has no GL view.
bool IPhoneAppDelegate::Setup(const IPhoneAppConfig& config, IPhoneAppDelegate& delegate) {
  // Set before the first step, so Shutdown also cleans up after a Setup that returned false part
  // of the way through.
  set_up_ = true;
  file_system_result_ = VyrFileSystemStartup::Initialise(config.file_path_count);  // steps 1 to 4
  const bool pack_unusable = file_system_result_ == VyrFileSystemStartup::Result::PackMissing ||
                             file_system_result_ == VyrFileSystemStartup::Result::PackDamaged;
  // Without pack_required an unusable pack does not stop the start-up; the result stays in
  // file_system_result_ either way.
  if (config.pack_required && pack_unusable) return false;
  VyrResourceFactory::Initialise(-1);
  VyrGlobalResourceSet::Initialise(-1, config.resource_set_size);
  VyrGlobalStringPool::Initialise(config.string_pool_size, 0);
  VyrFileSystemStartup::AddSearchPaths(config.search_paths);
  VyrXDS::Initialise(0);
  VyrTime::Initialise();

  delegate.CreateApplication(config);

  // Looked up only after the application has been created. Without an instance the log file is not
  // initialised here either, while the channel and type switches below still apply.
  if (QexApplicationParameters* parameters = QexApplicationParameters::GetInstance()) {
    parameters->app_name = config.app_name;
    parameters->app_short_name = config.app_short_name;
    parameters->build_date = config.build_date;
    parameters->build_time = config.build_time;
    parameters->depth = 32;
    parameters->log_targets = config.log_targets;
    VyrLog::Initialise(VyrFilePath(parameters->log_path), config.log_targets);
  }
  VyrLog::EnableChannels(config.log_channels);
  for (LOGTYPE type : kLogTypeOrder) {
    // Only switches types on; a clear bit leaves that type as it was.
    if ((config.log_types & static_cast<uint32_t>(type)) != 0) VyrLog::EnableType(type, true);
  }

  new VyrGlobalTranslationManager();  // owned through VyrGlobalTranslationManager::instance
  // The language has to be chosen before the core file name is read, because that name selects the
  // string table files loaded below.
  QexLanguage::SetCurrentLanguage(QexLanguage::GetSystemLanguageID());
  QexLanguage::InitialiseLanguage(0);
  const VyrString core_file_name = QexLanguage::GetCurrentLanguageCoreFileName();
  for (const VyrString& table : SplitList(config.string_tables)) {
    char file[256];
    char name[128];
    // For the table "qex" the path is "language/qex_" plus the core file name and ".xds", and the
    // resource is called "qex_string_table". snprintf cuts longer texts to 255 and 127 characters
    // instead of overrunning the buffers.
    std::snprintf(file, sizeof file, "language/%s_%s.xds", table.c_str(), core_file_name.c_str());
    std::snprintf(name, sizeof name, "%s_string_table", table.c_str());
    // Owned by the global resource set, which destroys it at shutdown.
    auto* resource = new QexStringTableResource(0, "ID", VyrFilePath(file), name, false);
    resource->AddRef(false);
  }
  QexGlobalCommandLine::InitialiseGlobalCommandLine(0, ' ');

  // The controller must be in game_view_controller_ when this returns, since the next line hands
  // it to the application.
  delegate.CreateGameViewController();
  SetApplicationViewController(game_view_controller_.get());

  window_background_ = config.display_mode == 1 ? WindowBackground::Black : WindowBackground::Red;
  ui::StatusBar::shared().setHidden(true, false);
  ui::registerInterfaceClasses();
  window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
  window_->makeKeyAndVisible();
  window_visible_ = true;
  // The window is already visible at this point, so a missing controller fails the start-up but
  // still leaves a window for Shutdown to release.
  if (!game_view_controller_) return false;
  game_view_controller_->view();  // the window shows the view: it loads now
  // Asked only after view() has loaded the view; before that there is no result to report.
  return game_view_controller_->hasGLView();
}

void IPhoneAppDelegate::Shutdown() {
  if (!set_up_) return;
  // Cleared before the teardown begins, so a nested or repeated call returns at once.
  set_up_ = false;
  if (game_view_controller_) {
    // Called explicitly so that the controller's teardown runs now, while the log, file system and
    // application it may use still exist, and not whenever its last reference goes.
    game_view_controller_->dealloc();
    game_view_controller_ = nullptr;
  }
  // Pairs with the bare new in Setup, which keeps no pointer of its own.
  delete VyrGlobalTranslationManager::instance;
  VyrLog::Cleanup();
  VyrFileSystem::Cleanup();
  IPhoneApplication::Cleanup();
  window_.reset();
  window_visible_ = false;
  // The engine services the start-up created and nothing else releases.
  QexGlobalCommandLine::Cleanup();
  QexLanguage::ReleaseCurrentLanguage();
  // The set goes before the factory, the reverse of their creation; destroying it also destroys
  // the string tables Setup loaded.
  VyrGlobalResourceSet::Cleanup();
  VyrResourceFactory::Cleanup();
}

void IPhoneAppDelegate::setGameViewController(ns::Ref<IPhoneViewController> controller) {
  // Takes over the caller's reference and drops the one held before.
  game_view_controller_ = std::move(controller);
}

void IPhoneAppDelegate::applicationWillResignActive() {
  // The life-cycle calls are passed on only while a controller exists, so one that arrives before
  // Setup has made it or after Shutdown is ignored.
  if (game_view_controller_) game_view_controller_->applicationWillResignActive();
}

void IPhoneAppDelegate::applicationDidEnterBackground() {
  if (game_view_controller_) game_view_controller_->applicationDidEnterBackground();
}

void IPhoneAppDelegate::applicationWillEnterForeground() {
  if (game_view_controller_) game_view_controller_->applicationWillEnterForeground();
}

void IPhoneAppDelegate::applicationDidBecomeActive() {
  if (game_view_controller_) game_view_controller_->applicationDidBecomeActive();
}
