// ZDCoreHooks: the calls the client's foundation makes upward into the client's core. The foundation
// declares them here and never includes core headers; the core installs its implementation when it
// starts (ZuraDuzav::registerFoundationHooks). Until something is installed the foundation behaves
// as the core does with nothing registered: no add-ons, session "0", no presence pipe, no request
// handles; the version is then unknown and its request parameter is sent without a value.
#pragma once

#include <string>

namespace ns {
class Object;
class URLConnection;
class URLConnectionDelegate;
class URLRequest;
}  // namespace ns

class ZDSettings;

class ZDCoreHooks {
 public:
  // The installed hooks, or null. Main thread.
  static ZDCoreHooks* installed();
  // Installs hooks (not owned; they must outlive their use); null uninstalls.
  static void install(ZDCoreHooks* hooks);

  // Lets every registered add-on add default keys to new settings (+[ZuraDuzav setDefaultAddOnSettings:]).
  virtual void setDefaultAddOnSettings(ZDSettings& settings) = 0;
  // The facade's session identifier (+[ZuraDuzav sessionId]): "0" without a shared instance.
  virtual std::string sessionId() = 0;
  // The client's version number (+[ZuraDuzav versionNumber]).
  virtual unsigned versionNumber() = 0;
  // True when signed requests travel over the presence connection (+[ZDPresenceService isHttpPipeEnabled]).
  virtual bool isHttpPipeEnabled() = 0;
  // Hands an unstarted connection, its signed request and its delegate to the presence pipe, which
  // sends the request and reports the reply to the delegate as the connection would
  // (-[ZDPresenceService wrapUrlConnection:andRequest:andDelegate:]). Asked only while the pipe is enabled.
  virtual void wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request,
                                 ns::Object& delegateObject, ns::URLConnectionDelegate& delegate) = 0;
  // Strikes a finished request from every module's request handles (+[ZDRequestHandlesForModule
  // completeRequest:]). The request is named for its identity only; it may be in its destructor.
  virtual void completeRequest(const ns::Object& request) = 0;

 protected:
  ~ZDCoreHooks() = default;
};
