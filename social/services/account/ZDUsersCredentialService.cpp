// ZDUsersCredentialService: the shared instance and the credential and profile-picture calls.
#include "social/services/account/ZDUsersCredentialService.h"

#include "platform/ui/drawing/Image.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Sends the local player's credential and profile-picture requests to the server. Each request
// first obtains the shared service, or fails through onFailure, then builds a path and parameters
// and passes both delegates on to the request layer. The credential list and the friend import
// name the player with a user_id parameter, while the picture calls send none. initializeService
// must have run before a request can leave, and shutdownService makes later calls fail again.
constexpr const char* kCredentialsPath = "users_credentials";
constexpr const char* kImportFriendsPath = "users_credentials/import_friends";
constexpr const char* kProfilePicturePath = "profile_picture";
constexpr const char* kRefreshPath = "profile_picture/refresh";
constexpr const char* kSelectPathStart = "profile_picture/select/";
constexpr const char* kHttpBasicType = "http_basic";
constexpr const char* kLocalUser = "me";

// The single owner of the instance: filled by initializeService, emptied by shutdownService and
// read by sharedInstance.
ns::Ref<ZDUsersCredentialService>& usersCredentialServiceSlot() {
  static ns::Ref<ZDUsersCredentialService> sInstance;
  return sInstance;
}

// Names the player as "me" instead of a real id, so these requests need no local user object at
// hand.
void writeLocalUser(ZDService::Parameters& parameters) { parameters->io("user_id", kLocalUser); }

// A call refused for want of the service fails at once.
ZDUsersCredentialService* serviceOrFail(const ZDDelegate& onFailure) {
  ZDUsersCredentialService* service = ZDUsersCredentialService::sharedInstance();
  // onFailure runs before the refused call returns and gets no arguments, so a caller must be
  // ready for it at once and must not count on a loader being passed.
  if (service == nullptr) onFailure.invoke();
  return service;
}

}  // namespace

void ZDUsersCredentialService::initializeService() { initializeServiceIn(usersCredentialServiceSlot()); }

void ZDUsersCredentialService::shutdownService() { usersCredentialServiceSlot() = nullptr; }

ZDUsersCredentialService* ZDUsersCredentialService::sharedInstance() {
  return usersCredentialServiceSlot().get();
}

void ZDUsersCredentialService::populateKnownResources(ZDResourceNameMap& map) {
  // The name comes from the class object, so the registration follows the element name given
  // there.
  map.addResource(ZDUsersCredential::Class().getResourceName(), ZDUsersCredential::Class());
}

ns::Ref<ZDRequestHandle> ZDUsersCredentialService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                     const ZDDelegate& onFailure,
                                                                     bool onlyIncludeLinkedCredentials) {
  ZDUsersCredentialService* service = serviceOrFail(onFailure);
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  // The flag is sent in both cases, false included; it does not depend on the server's default.
  parameters->io("only_include_linked_credentials", onlyIncludeLinkedCredentials);
  writeLocalUser(parameters);
  return service->getAction(kCredentialsPath, parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}

// Chosen over the other overload by its second flag, so adding or dropping one bool at a call site
// changes both the filter and the request type. The two flags are sent independently, and any
// combination can be requested.
ns::Ref<ZDRequestHandle> ZDUsersCredentialService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                     const ZDDelegate& onFailure,
                                                                     bool onlyIncludeNotLinkedCredentials,
                                                                     bool onlyIncludeFriendsCredentials) {
  ZDUsersCredentialService* service = serviceOrFail(onFailure);
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("only_include_not_linked_credentials", onlyIncludeNotLinkedCredentials);
  parameters->io("only_include_friends_credentials", onlyIncludeFriendsCredentials);
  writeLocalUser(parameters);
  // Unlike the list of linked credentials, this one runs as a background request and carries a
  // foreground notification text.
  return service->getAction(kCredentialsPath, parameters, onSuccess, onFailure, kBackgroundRequestType,
                            ZDNotificationData::foreGroundDataWithText("Downloaded"));
}

// Returns no handle, so the delegates are the caller's only sign of how the import ended.
void ZDUsersCredentialService::importFriendsFromCredentialType(const std::string& credentialType,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  ZDUsersCredentialService* service = serviceOrFail(onFailure);
  if (service == nullptr) return;
  Parameters parameters = ZDService::newParameters();
  std::string type = credentialType;
  parameters->io("credential_name", type);
  writeLocalUser(parameters);
  service->getAction(kImportFriendsPath, parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}

void ZDUsersCredentialService::getProfilePictureCredentialsForLocalUserOnSuccess(const ZDDelegate& onSuccess,
                                                                                 const ZDDelegate& onFailure) {
  if (ZDUsersCredentialService* service = serviceOrFail(onFailure)) {
    // Parameters() is passed without being filled; the request is described by its path alone.
    service->getAction(kProfilePicturePath, Parameters(), onSuccess, onFailure, kPlainRequestType, nullptr);
  }
}

void ZDUsersCredentialService::requestProfilePictureUpdateForLocalUserOnSuccess(const ZDDelegate& onSuccess,
                                                                                const ZDDelegate& onFailure) {
  if (ZDUsersCredentialService* service = serviceOrFail(onFailure)) {
    // A POST, since it asks the server to renew the picture, where
    // getProfilePictureCredentialsForLocalUserOnSuccess just reads with GET from the parent path.
    service->postAction(kRefreshPath, Parameters(), onSuccess, onFailure, kPlainRequestType, nullptr);
  }
}

void ZDUsersCredentialService::selectProfilePictureSourceForLocalUser(const std::string& credentialType,
                                                                      const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure) {
  if (ZDUsersCredentialService* service = serviceOrFail(onFailure)) {
    // The type becomes the last path segment: "twitter" posts to "profile_picture/select/twitter",
    // and "" posts to "profile_picture/select/http_basic", so the path never ends in a bare slash.
    const std::string type = credentialType.empty() ? kHttpBasicType : credentialType;
    service->postAction(kSelectPathStart + type, Parameters(), onSuccess, onFailure, kPlainRequestType, nullptr);
  }
}

void ZDUsersCredentialService::uploadProfilePictureLocalUser(const ui::Image* image, const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure) {
  ZDUsersCredentialService* service = serviceOrFail(onFailure);
  if (service == nullptr) return;
  Parameters parameters = ZDService::newParameters();
  std::optional<ns::Data> jpeg;
  // Stays empty for a null image, and also when the image yields no JPEG; both cases take the same
  // branch below.
  if (image != nullptr) jpeg = image->jpegRepresentation(kProfilePictureJpegQuality);
  if (jpeg) {
    parameters->addBlobParameter("uploaded_profile_picture", std::move(*jpeg));
  } else {
    // The field is still sent, but empty, so the request has the same field name with or without a
    // picture.
    parameters->addAsciiParameter("uploaded_profile_picture", std::string());
  }
  // Posts to the path that selectProfilePictureSourceForLocalUser uses for the e-mail credential,
  // so one request both uploads and selects. The std::string is needed because two C strings
  // cannot be joined with +.
  service->postAction(std::string(kSelectPathStart) + kHttpBasicType, parameters, onSuccess, onFailure,
                      kPlainRequestType, nullptr);
}
