// ServerSettingsAddOn: the game's run-time server settings handed to the client for as long as the
// add-on lives. It is registered as a client add-on, so every new ZDSettings takes the given API
// base (also as the Facebook callback base, which follows it by default), presence host and port in
// place of the built-in ones; a CA file becomes the certificates trusted by HTTPS and presence, and
// the system's again when the add-on goes. Empty fields change nothing. Main thread.
#pragma once

#include "game/bridge/SocialClient.h"
#include "social/core/facade/ZDAddOn.h"

class ServerSettingsAddOn final : public ZDAddOn {
 public:
  explicit ServerSettingsAddOn(SocialClient::ServerSettings settings);
  ~ServerSettingsAddOn();
  ServerSettingsAddOn(const ServerSettingsAddOn&) = delete;
  ServerSettingsAddOn& operator=(const ServerSettingsAddOn&) = delete;

  void defaultSettings(ZDSettings& settings) override;

 private:
  const SocialClient::ServerSettings settings_;
};
