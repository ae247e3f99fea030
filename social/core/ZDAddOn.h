// ZDAddOn: an optional extension of the client, registered with ZuraDuzav::registerAddOn and told
// about the facade's events in registration order. The game registers none.
#pragma once

class ZDSettings;

class ZDAddOn {
 public:
  // Adds the add-on's default server settings to new settings (defaultSettings:). Main thread.
  virtual void defaultSettings(ZDSettings& settings) = 0;

 protected:
  ~ZDAddOn() = default;
};
