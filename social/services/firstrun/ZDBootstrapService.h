// ZDBootstrapService: the login call. It POSTs "bootstrap.xml" with the device's identity, the user
// id to log in as, the offline synchronisation dates, the usage statistics and, for push, the device
// token; and hands the reply to the facade's stored options, the OAuth layer (the access token signs
// every later request), presence and the offline tables before the caller's success delegate runs.
// Only the facade limits how many bootstraps run at once. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

class ZDBootstrapService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDBootstrapService* sharedInstance();

  // Sends the login call; without the service, or when the provider refuses it, the failure
  // delegate runs at once with nil. A user id of "0" counts as none.
  static ns::Ref<ZDRequestHandle> doBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken,
                                                             bool forceCreateNewAccount,
                                                             const std::optional<std::string>& userId,
                                                             const ZDDelegate& onSucceededLoggingIn,
                                                             const ZDDelegate& onFailedLoggingIn);
  // Without a user id.
  static ns::Ref<ZDRequestHandle> doBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken,
                                                             bool forceCreateNewAccount,
                                                             const ZDDelegate& onSucceededLoggingIn,
                                                             const ZDDelegate& onFailedLoggingIn);

  // The parameters of the call, in the order they are sent.
  static Parameters bootstrapParameters(const std::optional<ns::Data>& deviceToken, bool forceCreateNewAccount,
                                        const std::optional<std::string>& userId);

  // The reply handler: the series of the reply's resources, and the caller's two delegates as the
  // user parameter.
  void _onReceivedConfiguration(const ns::Value& series, const ns::Value& callbacks);
  // Handles the reply's resources: a reply led by a bootstrap is stored and handed on, then the
  // success delegate runs; any other (no resources at all, another resource first, a reply cut short
  // or without a whole user) fails the login: the failure delegate runs with the text of what was
  // wrong with the reply (a failed request runs it with its loader instead).
  static void handleConfiguration(const ZDPaginatedSeries* series, const ZDDelegate& onSuccess,
                                  const ZDDelegate& onFailure);
  // The same for a reply body, read with the service's name map; nothing without the service.
  static void handleReplyBody(const ns::Data& body, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDBootstrapService() = default;
  ~ZDBootstrapService() override = default;
};
