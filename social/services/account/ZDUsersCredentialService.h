// ZDUsersCredentialService: the local player's credentials (e-mail and password, Twitter,
// Facebook): listing them, importing friends from a social network, and choosing, refreshing or
// uploading the profile picture. Replies are series of ZDUsersCredential; failures reach the
// caller's failure delegate through the request road. One shared instance. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

namespace ui {
class Image;
}

class ZDUsersCredentialService : public ZDService {
 public:
  // The uploaded picture's JPEG quality.
  static constexpr double kProfilePictureJpegQuality = 0.7;

  static void initializeService();
  static void shutdownService();
  static ZDUsersCredentialService* sharedInstance();

  // GET "users_credentials"; a sectioned reply whose first section holds the credentials. The
  // handle, or null when the call was refused.
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                    bool onlyIncludeLinkedCredentials);
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                    bool onlyIncludeNotLinkedCredentials,
                                                    bool onlyIncludeFriendsCredentials);
  static void importFriendsFromCredentialType(const std::string& credentialType, const ZDDelegate& onSuccess,
                                              const ZDDelegate& onFailure);
  static void getProfilePictureCredentialsForLocalUserOnSuccess(const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure);
  static void requestProfilePictureUpdateForLocalUserOnSuccess(const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure);
  // An empty type selects the e-mail credential's picture.
  static void selectProfilePictureSourceForLocalUser(const std::string& credentialType, const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure);
  // Uploads the picture as JPEG (an empty field for none or an image without pixels) and selects it.
  static void uploadProfilePictureLocalUser(const ui::Image* image, const ZDDelegate& onSuccess,
                                            const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDUsersCredentialService() = default;
  ~ZDUsersCredentialService() override = default;
};
