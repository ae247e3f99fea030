// ZDCoreHooks: the calls the client's foundation makes upward into the client's core. The foundation
// declares them here and never includes core headers; the core installs its implementation when it
// starts (ZuraDuzav::registerFoundationHooks). Until something is installed the foundation behaves
// as the core does with nothing registered.
#pragma once

class ZDSettings;

class ZDCoreHooks {
 public:
  // The installed hooks, or null. Main thread.
  static ZDCoreHooks* installed();
  // Installs hooks (not owned; they must outlive their use); null uninstalls.
  static void install(ZDCoreHooks* hooks);

  // Lets every registered add-on add default keys to new settings (+[ZuraDuzav setDefaultAddOnSettings:]).
  virtual void setDefaultAddOnSettings(ZDSettings& settings) = 0;

 protected:
  ~ZDCoreHooks() = default;
};
