// ZDUserService: fetching, finding and locating users, and the offline users table that keeps the
// users met at bootstrap for reading while offline. Replies are "user" resources (ZDUser).
//
// The table's two statements are prepared by setupOfflineSupport (the offline service calls it at
// start-up, perhaps before this service exists) and kept until shutdownService. Without them the
// table calls read nothing and write nothing. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDUserService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  // The shared instance, or null.
  static ZDUserService* sharedInstance();

  // The user as a one-user series: the local user at once for nil, "" or the local user's id; from
  // the users table while offline (an unknown id calls onFailure with nil); else GET "users/<id>/".
  // The handle of the request, or null when answered here or refused.
  static ns::Ref<ZDRequestHandle> getUser(const std::optional<std::string>& userId,
                                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The user's e-mail credential ("http_basic_credential"); nil asks for the local user's.
  static ns::Ref<ZDRequestHandle> getEmailForUser(const std::optional<std::string>& userId,
                                                  const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Reports a position for the user (nil: the local user); "allowed" is sent only when allowed.
  static ns::Ref<ZDRequestHandle> setUserLocation(const std::optional<std::string>& userId, double latitude,
                                                  double longitude, bool allowed, const ZDDelegate& onSuccess,
                                                  const ZDDelegate& onFailure);
  // Users whose name matches, one page of them.
  static ns::Ref<ZDRequestHandle> findUsersByName(const std::string& name, int pageIndex,
                                                  const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The accounts used on this device; needs no access token.
  static ns::Ref<ZDRequestHandle> findUsersForLocalDeviceOnSuccess(const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure);

  // Creates the users table and its index (dropping the table first when recreate) and prepares the
  // table's statements on the offline database. Without a database it prepares nothing.
  static void setupOfflineSupport(bool recreate);
  // Prepares the table's statements again (after a change of the file's tables was undone).
  static void prepareOfflineStatements();
  // Writes (or replaces) the row of the id; true when the write completed.
  static bool createLocalUser(const std::optional<std::string>& userId,
                              const std::optional<std::string>& userName,
                              const std::optional<std::string>& profilePictureUrl);
  // The user of that row, or null.
  static ns::Ref<ZDUser> getLocalUser(const std::optional<std::string>& userId);
  // The same, delivered at once: a one-user series to onSuccess, or nil to onFailure.
  static void getLocalUser(const std::optional<std::string>& userId, const ZDDelegate& onSuccess,
                           const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDUserService() = default;
  ~ZDUserService() override = default;

  static ns::Ref<ZDUserService>& shared();
};
