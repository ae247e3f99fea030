// ZDService: the base of every feature service. A service is a singleton whose calls each build
// their parameters and hand path, method, request type and notice to one of the four action
// helpers here; the helpers send the call through the request provider and, on success, turn the
// XML reply into resources with the service's name map before the caller's success delegate runs,
// which therefore receives a ZDPaginatedSeries (empty for an answer with nothing in it). The caller's
// failure delegate receives the failed loader, or, for a reply that came back cut short or garbled,
// the text kBrokenReplyFailure. A subclass fills its name map in populateKnownResources, once, from
// init.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResourceNameMap.h"

class ZDPoller;

class ZDService : public ns::Object, public ZDCallbackable {
 public:
  using Parameters = ZDPointer<ZDHttpNestedQueryStringWriter>;
  // A new, empty writer of a request's parameters.
  static Parameters newParameters() { return Parameters(new ZDHttpNestedQueryStringWriter()); }

  // Creates the name map and has populateKnownResources fill it.
  void init();
  const ZDResourceNameMap& getKnownResources() const { return *mKnownResources; }

  // How the road loads a request: quietly, or (both of the others) under the notice centre's
  // background notice.
  static constexpr int kPlainRequestType = 0;
  static constexpr int kNoticedRequestType = 1;
  static constexpr int kBackgroundRequestType = 2;

  // Each returns the provider's handle, or null when the call was refused (no delegate then runs).
  // GET and POST pass the writer's parameters or none; PUT and DELETE pass an empty list when there
  // is no writer.
  ns::Ref<ZDRequestHandle> getAction(const std::string& path, const Parameters& parameters,
                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure, int requestType,
                                     ns::Ref<ZDNotificationData> notice);
  ns::Ref<ZDRequestHandle> postAction(const std::string& path, const Parameters& parameters,
                                      const ZDDelegate& onSuccess, const ZDDelegate& onFailure, int requestType,
                                      ns::Ref<ZDNotificationData> notice);
  ns::Ref<ZDRequestHandle> putAction(const std::string& path, const Parameters& parameters,
                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure, int requestType,
                                     ns::Ref<ZDNotificationData> notice);
  ns::Ref<ZDRequestHandle> deleteAction(const std::string& path, const Parameters& parameters,
                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure, int requestType,
                                        ns::Ref<ZDNotificationData> notice);
  // The road of all four, with or without an access token required.
  ns::Ref<ZDRequestHandle> _performAction(const std::string& path, const Parameters& parameters,
                                          const std::string& httpMethod, const ZDDelegate& onSuccess,
                                          const ZDDelegate& onFailure, int requestType,
                                          ns::Ref<ZDNotificationData> notice, bool requiringAuthentication = true);

  // What a call's failure delegate receives for a reply that came back cut short or garbled.
  static constexpr const char* kBrokenReplyFailure = "the reply is cut short or garbled";

  // Success step, with the caller's two delegates: the reply as a series (status code set) after the
  // default notice is shown; a broken reply, logged, ends in the failure delegate instead.
  void _onActionSucceeded(const ns::Value& loader, const ns::Value& callerDelegates);
  // Failure step: passes the loader on unchanged.
  void _onActionFailed(const ns::Value& loader, const ns::Value& nextCall);

  // Registers the resource classes the poller may bring this service; none by default.
  virtual void registerPolledResources(ZDPoller& /*poller*/) {}

  bool canReceiveCallbacksNow() override { return true; }

 protected:
  ZDService() = default;
  ~ZDService() override = default;

  // Fills the name map; a service that forgot to is reported through the assertion handler.
  virtual void populateKnownResources(ZDResourceNameMap& map);
  // Reports "Controller '%s' forgot to override '%s'" for this service's class.
  void reportMissingOverride(const char* method) const;

  // Creates the singleton in slot when there is none (+initializeService).
  template <typename Service>
  static void initializeServiceIn(ns::Ref<Service>& slot) {
    if (slot) return;
    slot = ns::Ref<Service>::adopt(new Service());
    slot->init();
  }

 private:
  ZDPointer<ZDResourceNameMap> mKnownResources;
};
