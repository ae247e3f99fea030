// The application object: construction steps, device facts and the stored-value facade.
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

#include "engine/VyrCentral/objects/VyrCentralLib.h"
#include "engine/VyrCentral/resources/VyrResourceFactory.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResourceInstancer.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrFontResourceInstancer.h"
#include "engine/VyrGfx/VyrTextureResourceInstancer.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/language/QexApplicationParameters.h"
#include "framework/IPhoneApp/screens/ReferralHandler.h"
#include "framework/IPhoneApp/shell/IPhoneViewController.h"
#include "framework/IPhoneApp/shell/SystemVersion.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/strings/PercentEncoding.h"
#include "platform/plat/system/DeviceInfo.h"

// Builds the process-wide application object and answers the static facade from it. The
// constructor publishes itself in instance_ first, then fills in its parts, ending with the type
// database and the resource kinds. Facade calls then read that instance, ask the view controller
// recorded in application_view_controller, or go to the standard user defaults. Calls of the first
// two groups test their pointer and fall back to a fixed answer or do nothing, so they may come
// before construction or after Cleanup; the stored-value calls need neither pointer.
IPhoneApplication* IPhoneApplication::instance_ = nullptr;

namespace {

// Not owned. The controller withdraws itself in its dealloc, so the facade calls do not reach it
// once it is gone.
IPhoneViewController* application_view_controller = nullptr;

// Stands in while no application object exists, so that GetAppConfig has something to return a
// reference to.
const IPhoneAppConfig& DefaultConfig() {
  static const IPhoneAppConfig config;
  return config;
}

// The framework's own resource kinds, registered after the engine's.
void RegisterFrameworkResourceKinds() {
  VyrResourceFactory* factory = VyrResourceFactory::GetInstance();
  if (factory == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "No resource factory: framework resource kinds not registered.");
    return;
  }
  // Registers one kind with the factory and describes it to the type database under the same name.
  // A full factory is only logged: the type is defined even then, and the remaining kinds are
  // still tried.
  const auto add = [factory](const char* type, std::unique_ptr<VyrInstancer<VyrResourceBase>> instancer,
                             const char* description) {
    if (!factory->RegisterInstancer(type, std::move(instancer))) {
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Resource factory full: '%s' not registered.", type);
    }
    VyrCentralTypeDatabase::DefineType(type, description, "VyrResourceBase", nullptr);
  };
  add("VyrStreamMemoryResource", std::make_unique<VyrStreamMemoryResourceInstancer>(-1), "Memory stream resource");
  add("VyrTextureResourceFile", std::make_unique<VyrTextureResourceInstancer>(-1), "Texture file resource");
  add("VyrFontResource", std::make_unique<VyrFontResourceInstancer>(-1), "Font resource");
}

std::string Key(const VyrString& key) { return std::string(std::string_view(key)); }

}  // namespace

// GetAppConfig reads config_ as soon as instance_ is set, so the copy is made directly after it.
// Code run by the later steps can already use the facade, but finds the members not yet reached at
// their initial values.
IPhoneApplication::IPhoneApplication(const IPhoneAppConfig& config) {
  instance_ = this;
  config_ = std::make_unique<IPhoneAppConfig>(config);
  input_adapter_ = std::make_unique<QexUIInputAdapteriPhone>(-1);
  device_class_ = DeviceClassForMachine(plat::DeviceInfo::machine());
  ui_type_ = 0;  // this device is never a tablet
  opengl_version_ = 1;
  parameters_ = std::make_unique<QexApplicationParameters>();
  VyrCentralLib::Initialise(0, 0, 2048, 512);
  // The object layer comes up before the type database is handed to it as a plain pointer; this
  // object stays the owner. The framework's kinds follow last because registering them also
  // defines types.
  type_database_ = std::make_unique<VyrCentralTypeDatabase2>(true);
  VyrCentralLib::DefineVyrCentralInterfaces(type_database_.get());
  RegisterFrameworkResourceKinds();
}

IPhoneApplication::~IPhoneApplication() {
  input_adapter_.reset();
  config_.reset();
  type_database_.reset();
  referral_handler_ = nullptr;
  // Clears the pointer only when it is this object's own, so destroying an older object leaves a
  // newer one reachable.
  if (instance_ == this) instance_ = nullptr;
}

// The object must have been created with new. Deleting null does nothing and the destructor resets
// instance_, so a repeated call has no effect.
void IPhoneApplication::Cleanup() { delete instance_; }

int IPhoneApplication::DeviceClassForMachine(const std::string& machine) {
  // These two names are tested before the families because the substring search would claim them:
  // "iPhone1,2" contains "iPhone1" and would give 2, "iPhone2,1" contains "iPhone2" and would give
  // 3. "iPhone1,1" does fall through to the table and gives 2.
  if (machine == "iPhone1,2" || machine == "iPhone2,1") return 4;
  static const std::pair<const char*, int> kFamilies[] = {{"iPod1", 0}, {"iPod2", 1}, {"iPhone1", 2}, {"iPhone2", 3}};
  for (const auto& [family, device_class] : kFamilies) {
    if (machine.find(family) != std::string::npos) return device_class;
  }
  return -1;
}

QexUIInputAdapteriPhone* IPhoneApplication::GetInputAdapter() {
  return instance_ != nullptr ? instance_->input_adapter_.get() : nullptr;
}

QexGestureRecogniser* IPhoneApplication::GetGestureRecogniser() {
  return instance_ != nullptr ? instance_->gesture_recogniser_ : nullptr;
}

const VyrString& IPhoneApplication::GetLanguage() {
  static const VyrString kNone;
  return instance_ != nullptr ? instance_->language_ : kNone;
}

// The reference points into the application object and ends with it; copy the record to keep it
// longer.
const IPhoneAppConfig& IPhoneApplication::GetAppConfig() {
  return instance_ != nullptr ? *instance_->config_ : DefaultConfig();
}

int IPhoneApplication::GetIPodVersion() { return instance_ != nullptr ? instance_->device_class_ : -1; }

int IPhoneApplication::GetUIType() { return instance_ != nullptr ? instance_->ui_type_ : 0; }

// loadView records the size once the GL view exists; until then the getter answers (0, 0).
void IPhoneApplication::SetFramebufferSize(const VyrPoint<float>& size) {
  if (instance_ != nullptr) instance_->framebuffer_size_ = size;
}

VyrPoint<float> IPhoneApplication::GetFramebufferSize() {
  return instance_ != nullptr ? instance_->framebuffer_size_ : VyrPoint<float>{};
}

VyrPoint<float> IPhoneApplication::GetViewportOrigin() {
  return instance_ != nullptr ? instance_->viewport_origin_ : VyrPoint<float>{};
}

VyrPoint<float> IPhoneApplication::GetContentSize() {
  return application_view_controller != nullptr ? application_view_controller->GetContentSize() : VyrPoint<float>{};
}

// Set as soon as the application resigns active, while the suspended flag waits until the
// background is entered. An interruption that never leaves the foreground therefore sets this flag
// alone.
void IPhoneApplication::SetApplicationInBackground(bool in_background) {
  if (instance_ != nullptr) instance_->in_background_ = in_background;
}

bool IPhoneApplication::GetApplicationInBackground() { return instance_ != nullptr && instance_->in_background_; }

void IPhoneApplication::SetApplicationSuspended(bool suspended) {
  if (instance_ != nullptr) instance_->suspended_ = suspended;
}

bool IPhoneApplication::GetApplicationSuspended() { return instance_ != nullptr && instance_->suspended_; }

void IPhoneApplication::SetOpenGLVersion(int version) {
  if (instance_ != nullptr) instance_->opengl_version_ = version;
}

int IPhoneApplication::GetOpenGLVersion() { return instance_ != nullptr ? instance_->opengl_version_ : 1; }

// Class 4 covers "iPhone1,2" and "iPhone2,1", so both answer false even on system 4.1. Without an
// application object the class is -1 and the system version alone decides.
bool IPhoneApplication::IsGameCenterAvailable() {
  return SystemVersion::AtLeast(plat::DeviceInfo::deviceSystemVersion(), "4.1") && GetIPodVersion() != 4;
}

bool IPhoneApplication::IsGameCenterAuthenticated() {
  return IsGameCenterAvailable() && gk::LocalPlayer::localPlayer().isAuthenticated();
}

void IPhoneApplication::LaunchGameCenter(int screen) {
  if (application_view_controller == nullptr) return;
  if (screen == 0) {
    application_view_controller->launchGameCenterAchievements();
  } else {
    application_view_controller->launchGameCenterLeaderboards();
  }
}

void IPhoneApplication::LaunchMoreGamesBrowser() {
  if (application_view_controller != nullptr) application_view_controller->showMoreGamesBrowser();
}

void IPhoneApplication::OpenReferralURL(const VyrString& url) {
  if (url.empty() || instance_ == nullptr) return;
  // Escapes what a URL cannot hold as it stands; the link's own structure stays.
  const std::string escaped = ns::percentEscape(std::string_view(url), [](unsigned char byte) {
    // Keeps printable ASCII apart from the nine characters listed. '%', '/', '?' and '&' pass, so
    // an escape already in the link is not escaped twice; a space (0x20) and the bytes of
    // non-ASCII UTF-8 characters (0x80 and up) do not.
    return byte > 0x20 && byte < 0x7f && byte != '"' && byte != '<' && byte != '>' && byte != '\\' && byte != '^' &&
           byte != '`' && byte != '{' && byte != '|' && byte != '}';
  });
  const std::optional<ns::URL> link = ns::URL::URLWithString(escaped);
  if (!link) {
    VyrLog::Msg(LOGCHANNEL_NETWORK, LOGTYPE_WARN, "Referral link is not a URL: %s", escaped.c_str());
    return;
  }
  // Made for the first link and reused for later ones. The instance holds the reference, so the
  // handler outlives this call.
  if (!instance_->referral_handler_) instance_->referral_handler_ = ns::make<ReferralHandler>();
  instance_->referral_handler_->openReferralURL(*link);
}

void IPhoneApplication::SetSlowModeActive(bool active) {
  if (application_view_controller != nullptr) application_view_controller->animTimer().SetSlowMode(active);
}

void IPhoneApplication::SetThrottleModeActive(bool active) {
  if (application_view_controller != nullptr) application_view_controller->setThrottleModeActive(active);
}

void IPhoneApplication::WaitUntilEventSourceProcessed() {
  if (application_view_controller != nullptr) application_view_controller->animTimer().WaitUntilEventSourceProcessed();
}

int IPhoneApplication::GetStoredIntForKey(const VyrString& key) {
  return ns::UserDefaults::standardUserDefaults().integerForKey(Key(key));
}

void IPhoneApplication::SetStoredIntForKey(const VyrString& key, int value) {
  ns::UserDefaults::standardUserDefaults().setInteger(value, Key(key));
}

bool IPhoneApplication::GetStoredBoolForKey(const VyrString& key) {
  return ns::UserDefaults::standardUserDefaults().boolForKey(Key(key));
}

void IPhoneApplication::SetStoredBoolForKey(const VyrString& key, bool value) {
  ns::UserDefaults::standardUserDefaults().setBool(value, Key(key));
}

float IPhoneApplication::GetStoredFloatForKey(const VyrString& key) {
  return ns::UserDefaults::standardUserDefaults().floatForKey(Key(key));
}

void IPhoneApplication::SetStoredFloatForKey(const VyrString& key, float value) {
  ns::UserDefaults::standardUserDefaults().setFloat(value, Key(key));
}

// A missing key and a stored empty text both come back empty, so a caller cannot tell them apart.
VyrString IPhoneApplication::GetStoredStringForKey(const VyrString& key) {
  const std::optional<std::string> value = ns::UserDefaults::standardUserDefaults().stringForKey(Key(key));
  return value ? VyrString(value->c_str()) : VyrString();
}

void IPhoneApplication::SetStoredStringForKey(const VyrString& key, const VyrString& value) {
  ns::UserDefaults::standardUserDefaults().setObject(ns::Value(std::string_view(value)), Key(key));
}

void IPhoneApplication::RemoveStoredValueForKey(const VyrString& key) {
  ns::UserDefaults::standardUserDefaults().removeObjectForKey(Key(key));
}

// A later call replaces the earlier controller. The controller's dealloc compares before it
// clears, so an old one going away does not wipe out the record of its successor.
void SetApplicationViewController(IPhoneViewController* controller) { application_view_controller = controller; }

IPhoneViewController* GetApplicationViewController() { return application_view_controller; }
