// ZDBootstrapService: the login call. It POSTs "bootstrap.xml" with the device's identity, the user
// id to log in as, the offline synchronisation dates, the usage statistics and, for push, the device
// token; and hands the reply to the facade's stored options, the OAuth layer (the access token signs
// every later request), presence and the offline tables before the caller's success delegate runs.
// Only the facade limits how many bootstraps run at once. Main thread.
#pragma once

#include <optional>
#include <string>

#include "foundation/common/ZDDelegate.h"
#include "ns/Data.h"
#include "ns/Ref.h"
#include "services/ZDRequestHandle.h"
#include "services/ZDService.h"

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

  // The reply handler: the series of the reply's resources, and the caller's success delegate as the
  // chained next call. A reply that is not led by a bootstrap resource fails the login: the chained
  // failure delegate (the user parameter's second half) runs with nil.
  void _onReceivedConfiguration(const ns::Value& series, const ns::Value& nextCalls);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDBootstrapService() = default;
  ~ZDBootstrapService() override = default;
};
