// IPhoneApplication: the process's application object, the framework base of the game's
// application class. Created once during start-up (the delegate's CreateApplication), deleted by
// Cleanup() at shutdown, reached everywhere through GetInstance(). It keeps the start-up record,
// the device class, the framebuffer size and the background and suspended flags, owns the input
// adapter, the application parameters and the type database, and offers the game a static facade:
// stored values in the user defaults, slow and throttled frame modes, Game Center availability and
// screens, the more-games page and store referral links.
//
// Every facade call that needs the view controller does nothing (or answers zero) before
// SetApplicationViewController recorded one.
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/input/VyrPoint.h"
#include "framework/IPhoneApp/shell/IPhoneAppConfig.h"
#include "platform/ns/objects/Ref.h"

class IPhoneViewController;
class QexApplicationParameters;
class QexGestureRecogniser;
class QexUIInputAdapteriPhone;
class ReferralHandler;
class VyrCentralTypeDatabase2;

class IPhoneApplication {
 public:
  // Construction steps in order: instance, configuration copy, flags, input adapter, device class,
  // UI type, application parameters, the engine's object layer and type database, the framework's
  // resource kinds. Needs the resource factory (start-up step 5).
  explicit IPhoneApplication(const IPhoneAppConfig& config);
  virtual ~IPhoneApplication();
  IPhoneApplication(const IPhoneApplication&) = delete;
  IPhoneApplication& operator=(const IPhoneApplication&) = delete;

  static IPhoneApplication* GetInstance() { return instance_; }
  // Deletes the instance, if there is one.
  static void Cleanup();

  static QexUIInputAdapteriPhone* GetInputAdapter();
  static QexGestureRecogniser* GetGestureRecogniser();
  static const VyrString& GetLanguage();
  static const IPhoneAppConfig& GetAppConfig();
  // The device class: 0 to 4 for the five oldest models, -1 for every other machine.
  static int GetIPodVersion();
  static int GetUIType();
  // The device class of a machine name (the table of the five oldest models).
  static int DeviceClassForMachine(const std::string& machine);

  static void SetFramebufferSize(const VyrPoint<float>& size);
  static VyrPoint<float> GetFramebufferSize();
  static VyrPoint<float> GetViewportOrigin();
  // The view controller's content size in points; (0, 0) without one.
  static VyrPoint<float> GetContentSize();

  static void SetApplicationInBackground(bool in_background);
  static bool GetApplicationInBackground();
  static void SetApplicationSuspended(bool suspended);
  static bool GetApplicationSuspended();
  static void SetOpenGLVersion(int version);
  static int GetOpenGLVersion();

  // Game Center: available from system version 4.1, except on device class 4; authenticated when
  // available and the local player is signed in.
  static bool IsGameCenterAvailable();
  static bool IsGameCenterAuthenticated();
  // Screen 0: achievements; any other: leaderboards.
  static void LaunchGameCenter(int screen);
  static void LaunchMoreGamesBrowser();
  // Follows a store referral link's redirects and opens where they end in the browser (an alert
  // when it fails). Nothing for an empty text.
  static void OpenReferralURL(const VyrString& url);

  static void SetSlowModeActive(bool active);
  static void SetThrottleModeActive(bool active);
  static void WaitUntilEventSourceProcessed();

  // Stored values in the standard user defaults, keyed by the UTF-8 key. Missing numbers and flags
  // read as 0 and false, a missing text as empty. Setting does not write the store to disk.
  static int GetStoredIntForKey(const VyrString& key);
  static void SetStoredIntForKey(const VyrString& key, int value);
  static bool GetStoredBoolForKey(const VyrString& key);
  static void SetStoredBoolForKey(const VyrString& key, bool value);
  static float GetStoredFloatForKey(const VyrString& key);
  static void SetStoredFloatForKey(const VyrString& key, float value);
  static VyrString GetStoredStringForKey(const VyrString& key);
  static void SetStoredStringForKey(const VyrString& key, const VyrString& value);
  static void RemoveStoredValueForKey(const VyrString& key);

 protected:
  // The game's subclass sets the recogniser it owns.
  void SetGestureRecogniser(QexGestureRecogniser* recogniser) { gesture_recogniser_ = recogniser; }

 private:
  static IPhoneApplication* instance_;

  VyrString language_;
  std::unique_ptr<IPhoneAppConfig> config_;
  VyrPoint<float> framebuffer_size_{0.0f, 0.0f};
  VyrPoint<float> viewport_origin_{0.0f, 0.0f};
  bool in_background_ = false;
  bool suspended_ = false;
  std::unique_ptr<QexUIInputAdapteriPhone> input_adapter_;
  QexGestureRecogniser* gesture_recogniser_ = nullptr;
  int device_class_ = -1;
  int ui_type_ = 0;
  int opengl_version_ = 1;
  std::unique_ptr<QexApplicationParameters> parameters_;
  std::unique_ptr<VyrCentralTypeDatabase2> type_database_;
  ns::Ref<ReferralHandler> referral_handler_;
};

// Records the process's view controller (null: none); the application object asks it for
// everything it needs of the view.
void SetApplicationViewController(IPhoneViewController* controller);
IPhoneViewController* GetApplicationViewController();
