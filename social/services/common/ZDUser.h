// ZDUser: a person known to the service (the local player, friends, authors, search results), read
// from replies by its field map, kept for the local player as an archive (a dictionary of the
// thirteen keyed values, stored in the user defaults as a JSON object), and rebuilt from a row of
// the offline users table.
//
// The class keeps one delegate (ZDUserDelegate, not retained). Every request ZDUser starts is filed
// under the class's module (ZDRequestHandlesForModule); setting the delegate to null cancels them,
// so no callback reaches a delegate that has gone. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDSqlQuery;
class ZDUserDelegate;

class ZDUser : public ZDResource, public ZDCallbackable {
 public:
  ZDUser() = default;

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The stand-in for the local user while nobody is logged in: id "0", name "Not Logged In", last
  // played game "ZuraDuzav Game".
  static ns::Ref<ZDUser> invalidUser();

  // Asks the user service for the user; the delegate hears didGetUser with the first user of the
  // reply, or didFailGetUser for a failure or an empty reply. Null when the answer came at once.
  static ns::Ref<ZDRequestHandle> getUser(const std::optional<std::string>& userId);
  // Stores the class-wide delegate (not retained); null cancels every request of the class.
  static void setDelegate(ZDUserDelegate* delegate);
  static ZDUserDelegate* delegate();
  // The object the class's requests are filed under.
  static ns::Object& module();

  // The archived form (encodeWithCoder:): the thirteen keyed values.
  ns::Dictionary encodeWithCoder() const;
  // A user from an archive (initWithCoder:); a missing or mistyped key reads as nil, false or 0.
  static ns::Ref<ZDUser> initWithCoder(const ns::Dictionary& coder);
  // A user from the current row of the users table (initWithLocalSQL:); a NULL name reads as "".
  static ns::Ref<ZDUser> initWithLocalSQL(const ZDSqlQuery& row);

  // The id is "0" (the placeholder) or the last logged-in user's.
  bool isLocalUser() const;
  // The local user is online when the platform is; others as the server said.
  bool online() const;
  void adjustGamerscore(int amount) { gamerScore_ += static_cast<uint32_t>(amount); }
  // Sets the URL ("" stores none), whether it is the Facebook picture, and its source: Facebook,
  // else Twitter, else an upload, else none.
  void changeProfilePictureUrl(const std::string& url, bool facebook, bool twitter, bool uploaded);
  // The users this user follows, as one alphabetical list: the delegate hears didGetFriends or
  // didFailGetFriends. The handle, filed under the class's module, or null when refused.
  ns::Ref<ZDRequestHandle> getFriends();
  // The same, only those who own the running game: didGetFriendsWithThisApplication or
  // didFailGetFriendsWithThisApplication.
  ns::Ref<ZDRequestHandle> getFriendsWithThisApplication();
  // The users of every section of a sectioned reply but those titled "Online Now" (the server lists
  // online friends there a second time), in order; the users of an unsectioned reply as they are.
  static std::vector<ns::Ref<ZDUser>> _extractUsersFromPaginatedSeries(const ns::Value& series);
  // The picture from the image cache (the delegate hears of it before this returns, and the result
  // is null) or the handle of its download, filed under the class's module.
  ns::Ref<ZDRequestHandle> getProfilePicture();

  std::optional<std::string> userId() const { return resourceId(); }
  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::optional<std::string>& profilePictureUrl() const { return profilePictureUrl_; }
  // "" stores nil.
  void setProfilePictureUrl(const std::string& url);
  const std::optional<std::string>& profilePictureSource() const { return profilePictureSource_; }
  // "" stores nil.
  void setProfilePictureSource(const std::string& source);
  bool usesFacebookProfilePicture() const { return usesFacebookProfilePicture_; }
  void setUsesFacebookProfilePicture(const std::string& flag);
  const std::string& lastPlayedGameId() const { return lastPlayedGameId_; }
  void setLastPlayedGameId(const std::string& id) { lastPlayedGameId_ = id; }
  const std::string& lastPlayedGameName() const { return lastPlayedGameName_; }
  void setLastPlayedGameName(const std::string& name) { lastPlayedGameName_ = name; }
  bool followsLocalUser() const { return followsLocalUser_; }
  void setFollowsLocalUserAsString(const std::string& flag);
  bool followedByLocalUser() const { return followedByLocalUser_; }
  void setFollowedByLocalUser(bool followed) { followedByLocalUser_ = followed; }
  void setFollowedByLocalUserAsString(const std::string& flag);
  uint32_t gamerScore() const { return gamerScore_; }
  void setGamerScore(const std::string& score);
  void setOnlineAsString(const std::string& flag);
  double latitude() const { return latitude_; }
  void setLatitude(const std::string& degrees);
  double longitude() const { return longitude_; }
  void setLongitude(const std::string& degrees);

  // The field map's written forms: flags and the score as "%u", positions as "%f".
  std::string getUsesFacebookProfilePictureAsString() const;
  std::string getGamerScoreAsString() const;
  std::string getFollowsLocalUserAsString() const;
  std::string getFollowedByLocalUserAsString() const;
  std::string getOnlineAsString() const;
  std::string getLatitudeAsString() const;
  std::string getLongitudeAsString() const;

  // The ends of the picture download: the downloaded image (or its bytes), or a failure.
  void _getProfilePictureSuccess(const ns::Value& image, const ns::Value&);
  void _getProfilePictureFailure(const ns::Value&, const ns::Value&);

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ~ZDUser() override = default;

  std::string name_;
  std::optional<std::string> profilePictureUrl_;
  std::optional<std::string> profilePictureSource_;
  bool usesFacebookProfilePicture_ = false;
  std::string lastPlayedGameId_;
  std::string lastPlayedGameName_;
  bool followsLocalUser_ = false;
  bool followedByLocalUser_ = false;
  uint32_t gamerScore_ = 0;
  bool online_ = false;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  ZDPointer<ZDHttpService> mHttpService;
  ZDPointer<ZDHttpServiceObserver> mHttpServiceObserver;
};
