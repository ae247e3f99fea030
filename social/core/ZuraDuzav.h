// ZuraDuzav: the facade of the social-gaming client, through which the game and the client's own
// layers reach its shared state. Nearly all of it is class-level (static) calls that consult the
// single shared instance and fall back to fixed answers when there is none.
//
// This holds the facade's identity (version number, session identifier), its add-on registry, and
// the installation of its answers to the foundation's upward calls (ZDCoreHooks). Main thread.
#pragma once

#include <string>

#include "core/ZDAddOn.h"
#include "foundation/common/ZDCallbackable.h"
#include "ns/Object.h"

class ZDSettings;

class ZuraDuzav : public ns::Object, public ZDCallbackable {
 public:
  // The client's version, sent with requests as "info_client_zuraduzav_version".
  static constexpr unsigned kVersionNumber = 11022010;

  // The shared instance, or null before start-up and after shutdown.
  static ZuraDuzav* sharedInstance();
  static unsigned versionNumber() { return kVersionNumber; }
  // The identifier of this application session held by the shared instance; "0" without one.
  static std::string sessionId();

  // Appends an add-on (not owned; it must live as long as the client) to the registry.
  static void registerAddOn(ZDAddOn& addOn);
  // Hands new settings to every registered add-on, in registration order, to add its defaults.
  static void setDefaultAddOnSettings(ZDSettings& settings);

  // Installs the facade's implementation of the foundation's upward calls; start-up calls it before
  // it creates the settings. Calling it again changes nothing.
  static void registerFoundationHooks();

  // Whether the system is 3.0 or later (is3PointOhSystemVersion).
  static bool isTargetAndSystemVersionThreeOh();
  // Whether the main screen is tablet-sized: its bounds reach x = 768 points.
  static bool isLargeScreen();

  // Callbacks aimed at the facade are always delivered.
  bool canReceiveCallbacksNow() override { return true; }

 private:
  ~ZuraDuzav() override = default;

  std::string mSessionId;
};
