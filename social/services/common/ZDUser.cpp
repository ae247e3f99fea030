// ZDUser: its class object and field map, the class's delegate and requests, the archive, the
// users-table row, and the profile picture.
#include "social/services/common/ZDUser.h"

#include <cstdio>

#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUserDelegate.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Fills users from three sources, namely server fields, an archive and a database row, and runs
// the requests that concern them. Server fields arrive as text through the setters named in the
// field map, while the other two sources mostly write the members directly. Replies about users
// and friends go to one shared UserModule, which passes them to the class-wide delegate. Picture
// replies go to the user object itself, but their handles are filed under the same module, so
// clearing the delegate cancels them too.
class UserClass final : public ZDResourceClassOf<ZDUser> {
 public:
  UserClass() : ZDResourceClassOf<ZDUser>("ZDUser") {}
  std::string getResourceName() const override { return "user"; }
  const ZDResourceDataMap& getDataMap() const override;
  std::optional<std::string> getResourceDiscoveredNotification() const override { return "user_discovered"; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

// Built on the first call and reused afterwards. Each entry pairs a setter that takes the field's
// text with a getter for the way back. These names are independent of the archive keys further
// down: latitude is "lat" here and "latitude" there, so a renamed field must be considered in both
// places.
const ZDResourceDataMap& UserClass::getDataMap() const {
  if (!map_) {
    map_.reset(new ZDResourceDataMap());
    map_->addField("name", &ZDUser::setName, &ZDUser::name);
    map_->addField("profile_picture_url", &ZDUser::setProfilePictureUrl, &ZDUser::profilePictureUrl);
    map_->addField("profile_picture_source", &ZDUser::setProfilePictureSource, &ZDUser::profilePictureSource);
    map_->addField("uses_facebook_profile_picture", &ZDUser::setUsesFacebookProfilePicture,
                   &ZDUser::getUsesFacebookProfilePictureAsString);
    map_->addField("last_played_game_id", &ZDUser::setLastPlayedGameId, &ZDUser::lastPlayedGameId);
    map_->addField("last_played_game_name", &ZDUser::setLastPlayedGameName, &ZDUser::lastPlayedGameName);
    map_->addField("gamer_score", &ZDUser::setGamerScore, &ZDUser::getGamerScoreAsString);
    map_->addField("following_local_user", &ZDUser::setFollowsLocalUserAsString,
                   &ZDUser::getFollowsLocalUserAsString);
    map_->addField("followed_by_local_user", &ZDUser::setFollowedByLocalUserAsString,
                   &ZDUser::getFollowedByLocalUserAsString);
    map_->addField("online", &ZDUser::setOnlineAsString, &ZDUser::getOnlineAsString);
    map_->addField("lat", &ZDUser::setLatitude, &ZDUser::getLatitudeAsString);
    map_->addField("lng", &ZDUser::setLongitude, &ZDUser::getLongitudeAsString);
  }
  return *map_;
}

// The class-level side of ZDUser: the target of its class calls' delegates, the module its requests
// are filed under, and the holder of the class-wide delegate.
class UserModule final : public ns::Object, public ZDCallbackable {
 public:
  // Unconditional, because each callback below tests the delegate for itself and does nothing when
  // there is none.
  bool canReceiveCallbacksNow() override { return true; }

  void didGetUser(const ns::Value& series, const ns::Value&) {
    auto page = series.objectAs<ZDPaginatedSeries>();
    // The series may be of another type, or its first object may not be a user. Both leave this
    // null, and a request that succeeded is then reported as a failure.
    ns::Ref<ZDUser> user =
        page ? ns::Ref<ZDUser>(dynamic_cast<ZDUser*>(page->objectAtIndex(0).get())) : nullptr;
    if (delegate == nullptr) return;
    if (user) {
      delegate->didGetUser(*user);
    } else {
      delegate->didFailGetUser();
    }
  }
  void didFailGetUser(const ns::Value&, const ns::Value&) {
    if (delegate != nullptr) delegate->didFailGetUser();
  }

  // The friend lists: the user asked about comes as the delegate's parameter.
  void didGetFriends(const ns::Value& series, const ns::Value& user) {
    // The dereference relies on getFriends, which attaches the user to both delegates as their
    // parameter. A delegate made for this callback without that parameter would have no user to
    // dereference.
    if (delegate != nullptr)
      delegate->didGetFriends(ZDUser::_extractUsersFromPaginatedSeries(series), *userOf(user));
  }
  void didFailGetFriends(const ns::Value&, const ns::Value& user) {
    if (delegate != nullptr) delegate->didFailGetFriends(*userOf(user));
  }
  void didGetFriendsWithThisApplication(const ns::Value& series, const ns::Value& user) {
    if (delegate != nullptr)
      delegate->didGetFriendsWithThisApplication(ZDUser::_extractUsersFromPaginatedSeries(series),
                                                 *userOf(user));
  }
  void didFailGetFriendsWithThisApplication(const ns::Value&, const ns::Value& user) {
    if (delegate != nullptr) delegate->didFailGetFriendsWithThisApplication(*userOf(user));
  }

  // Not owned. Whoever sets it must clear it through ZDUser::setDelegate before the object goes
  // away, or a late reply would call into a destroyed one.
  ZDUserDelegate* delegate = nullptr;

 private:
  static ns::Ref<ZDUser> userOf(const ns::Value& user) { return user.objectAs<ZDUser>(); }
};

// Created on first use. The static Ref keeps a reference of its own, so the temporary Refs that
// the request methods make from the module's address can come and go without destroying it.
UserModule& userModule() {
  static ns::Ref<UserModule> module = ns::make<UserModule>();
  return *module;
}

std::string flagText(bool flag) { return flag ? "1" : "0"; }

// "%f" writes six decimals, so 48.5 becomes "48.500000" and finer digits are lost. The bounded
// snprintf cuts off a longer number instead of overrunning the buffer.
std::string decimalText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// Turns an empty text into nil, so that the optional members have a single form for "no value".
std::optional<std::string> nonEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The archive's keys, in the order they are written.
constexpr const char* kUserResourceIdKey = "resourceId";
// encodeWithCoder and initWithCoder share these constants. Changing the text of one means that
// archives already written no longer yield that value.
constexpr const char* kNameKey = "name";
constexpr const char* kProfilePictureUrlKey = "profilePictureUrl";
constexpr const char* kProfilePictureSourceKey = "profilePictureSource";
constexpr const char* kUsesFacebookKey = "usesFacebookProfilePicture";
constexpr const char* kLastPlayedGameIdKey = "lastPlayedGameId";
constexpr const char* kLastPlayedGameNameKey = "lastPlayedGameName";
constexpr const char* kFollowsLocalUserKey = "followsLocalUser";
constexpr const char* kFollowedByLocalUserKey = "followedByLocalUser";
constexpr const char* kGamerScoreKey = "gamerScore";
constexpr const char* kOnlineKey = "online";
constexpr const char* kLatitudeKey = "latitude";
constexpr const char* kLongitudeKey = "longitude";

}  // namespace

using ZDArchiveValues::flagFromText;

const ZDResourceClass& ZDUser::Class() {
  static const UserClass instance;
  return instance;
}

ns::Ref<ZDUser> ZDUser::invalidUser() {
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  // isLocalUser treats the id "0" as the local user, so this placeholder counts as local and its
  // online() follows the live connection state.
  user->setResourceId("0");
  user->name_ = "Not Logged In";
  user->lastPlayedGameName_ = "ZuraDuzav Game";
  return user;
}

ns::Object& ZDUser::module() { return userModule(); }

// Only starts the request. The result reaches the class-wide delegate through the module's
// didGetUser or didFailGetUser, not through the returned handle.
ns::Ref<ZDRequestHandle> ZDUser::getUser(const std::optional<std::string>& userId) {
  UserModule& module = userModule();
  ns::Ref<ZDRequestHandle> handle = ZDUserService::getUser(
      userId, ZDDelegate(&module, &UserModule::didGetUser), ZDDelegate(&module, &UserModule::didFailGetUser));
  // Filing the handle under the module is what lets setDelegate(nullptr) cancel the request.
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module));
  return handle;
}

ns::Ref<ZDRequestHandle> ZDUser::getFriends() {
  UserModule& module = userModule();
  // Replies for different users all arrive at the same module, so the user asked about travels
  // with the delegates and comes back as the callback's second argument.
  const ns::Value self(ns::Ref<ZDUser>(this));
  ns::Ref<ZDRequestHandle> handle = ZDFriendsService::getAllUsersFollowedByUserAlphabetical(
      resourceId(), ZDDelegate(&module, &UserModule::didGetFriends, self),
      ZDDelegate(&module, &UserModule::didFailGetFriends, self));
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module));
  return handle;
}

ns::Ref<ZDRequestHandle> ZDUser::getFriendsWithThisApplication() {
  UserModule& module = userModule();
  const ns::Value self(ns::Ref<ZDUser>(this));
  // Unlike getFriends, this also passes the running game's application id, which narrows the list
  // to friends who have it.
  ns::Ref<ZDRequestHandle> handle = ZDFriendsService::getAllUsersWithApp(
      ZuraDuzav::clientApplicationId(), resourceId(),
      ZDDelegate(&module, &UserModule::didGetFriendsWithThisApplication, self),
      ZDDelegate(&module, &UserModule::didFailGetFriendsWithThisApplication, self));
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module));
  return handle;
}

// Flattens a reply into one list in the order received, whether it holds users directly or
// sections of users. Any other value gives an empty list.
std::vector<ns::Ref<ZDUser>> ZDUser::_extractUsersFromPaginatedSeries(const ns::Value& seriesValue) {
  std::vector<ns::Ref<ZDUser>> users;
  // A starting capacity, not a limit.
  users.reserve(32);
  const auto series = seriesValue.objectAs<ZDPaginatedSeries>();
  if (!series) return users;
  auto addUser = [&users](const ns::Ref<ns::Object>& object) {
    // Objects of another class are skipped silently, so a section passed in here adds nothing.
    if (auto* user = dynamic_cast<ZDUser*>(object.get())) users.emplace_back(user);
  };
  for (const ns::Ref<ns::Object>& object : *series) {
    // An unsectioned reply (the list with this game) holds the users themselves.
    addUser(object);
    const auto* section = dynamic_cast<const ZDTableSectionDescription*>(object.get());
    // The online section is left out so that a user listed both there and in another section
    // appears once. With "Online Now" holding Bea and "B" holding Bea and Bob, the result is Bea,
    // Bob. The comparison needs that exact title.
    if (section == nullptr || section->title() == "Online Now" || section->page() == nullptr) continue;
    for (const ns::Ref<ns::Object>& entry : *section->page()) addUser(entry);
  }
  return users;
}

void ZDUser::setDelegate(ZDUserDelegate* delegate) {
  // Stored before the cancellation, so a callback that still arrives meanwhile finds no delegate.
  // Replacing one delegate by another cancels nothing, and replies to requests already under way
  // then go to the new one.
  userModule().delegate = delegate;
  if (delegate == nullptr) ZDRequestHandlesForModule::cancelAllRequestsForModule(userModule());
}

ZDUserDelegate* ZDUser::delegate() { return userModule().delegate; }

// Optional texts go through fromOptionalText, while the plain members are stored as they are. A
// member added here needs its counterpart in initWithCoder.
ns::Dictionary ZDUser::encodeWithCoder() const {
  ns::Dictionary coder;
  coder.setObject(ZDArchiveValues::fromOptionalText(resourceId()), kUserResourceIdKey);
  coder.setObject(name_, kNameKey);
  coder.setObject(ZDArchiveValues::fromOptionalText(profilePictureUrl_), kProfilePictureUrlKey);
  coder.setObject(ZDArchiveValues::fromOptionalText(profilePictureSource_), kProfilePictureSourceKey);
  coder.setObject(usesFacebookProfilePicture_, kUsesFacebookKey);
  coder.setObject(lastPlayedGameId_, kLastPlayedGameIdKey);
  coder.setObject(lastPlayedGameName_, kLastPlayedGameNameKey);
  coder.setObject(followsLocalUser_, kFollowsLocalUserKey);
  coder.setObject(followedByLocalUser_, kFollowedByLocalUserKey);
  // Stored as a signed int; initWithCoder casts it back to unsigned.
  coder.setObject(static_cast<int>(gamerScore_), kGamerScoreKey);
  // The stored flag, not online(), which for the local user would put the momentary connection
  // state into the archive.
  coder.setObject(online_, kOnlineKey);
  coder.setObject(latitude_, kLatitudeKey);
  coder.setObject(longitude_, kLongitudeKey);
  return coder;
}

// A missing name or game text becomes empty, while a missing picture URL or source stays nil,
// matching the types of the members.
ns::Ref<ZDUser> ZDUser::initWithCoder(const ns::Dictionary& coder) {
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  user->setResourceId(ZDArchiveValues::text(coder, kUserResourceIdKey));
  user->name_ = ZDArchiveValues::text(coder, kNameKey).value_or("");
  user->profilePictureUrl_ = ZDArchiveValues::text(coder, kProfilePictureUrlKey);
  user->profilePictureSource_ = ZDArchiveValues::text(coder, kProfilePictureSourceKey);
  user->usesFacebookProfilePicture_ = coder.objectForKey(kUsesFacebookKey).boolValue();
  user->lastPlayedGameId_ = ZDArchiveValues::text(coder, kLastPlayedGameIdKey).value_or("");
  user->lastPlayedGameName_ = ZDArchiveValues::text(coder, kLastPlayedGameNameKey).value_or("");
  user->followsLocalUser_ = coder.objectForKey(kFollowsLocalUserKey).boolValue();
  user->followedByLocalUser_ = coder.objectForKey(kFollowedByLocalUserKey).boolValue();
  user->gamerScore_ = static_cast<uint32_t>(coder.objectForKey(kGamerScoreKey).intValue());
  user->online_ = coder.objectForKey(kOnlineKey).boolValue();
  user->latitude_ = coder.objectForKey(kLatitudeKey).doubleValue();
  user->longitude_ = coder.objectForKey(kLongitudeKey).doubleValue();
  return user;
}

// Reads only the id, name and picture URL; the remaining members keep their defaults. A NULL id or
// name becomes empty text.
ns::Ref<ZDUser> ZDUser::initWithLocalSQL(const ZDSqlQuery& row) {
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  const char* id = row.getText("id");
  const char* name = row.getText("name");
  const char* url = row.getText("profile_picture_url");
  user->setResourceId(std::string(id != nullptr ? id : ""));
  user->name_ = name != nullptr ? name : "";
  // A NULL URL stays nil rather than becoming text.
  user->profilePictureUrl_ = url != nullptr ? std::optional<std::string>(url) : std::nullopt;
  return user;
}

// A user without an id is never local. The id "0" is local even when nobody has logged in, which
// is why it is tested before the last login is looked up.
bool ZDUser::isLocalUser() const {
  if (!resourceId()) return false;
  if (*resourceId() == "0") return true;
  const std::string lastUserId = ZuraDuzav::lastLoggedInUserId();
  // The emptiness test matters because initWithLocalSQL can produce an empty id, which would
  // otherwise match an empty last login.
  return !lastUserId.empty() && *resourceId() == lastUserId;
}

// For the local user the facade's live state replaces the flag the server sent, which may be out
// of date.
bool ZDUser::online() const { return isLocalUser() ? ZuraDuzav::isOnline() : online_; }

// Changes only this object; nothing is sent to the server. The flags are tried in order and the
// first one set wins, so facebook and uploaded together give "FbconnectCredential". With none set
// the source becomes nil, which clears an earlier one.
void ZDUser::changeProfilePictureUrl(const std::string& url, bool facebook, bool twitter, bool uploaded) {
  setProfilePictureUrl(url);
  usesFacebookProfilePicture_ = facebook;
  if (facebook) {
    profilePictureSource_ = "FbconnectCredential";
  } else if (twitter) {
    profilePictureSource_ = "TwitterCredential";
  } else if (uploaded) {
    profilePictureSource_ = "Upload";
  } else {
    profilePictureSource_ = std::nullopt;
  }
}

// Has two outcomes. A cached image goes to the delegate before this method returns, so the caller
// must be ready for that call from inside its own. Otherwise the handle is filed and one of the
// two callbacks below reports later.
ns::Ref<ZDRequestHandle> ZDUser::getProfilePicture() {
  ns::Ref<ui::Image> cached;
  ns::Ref<ZDRequestHandle> handle =
      ZuraDuzav::getImageFromUrl(profilePictureUrl_.value_or(""), cached, mHttpService, mHttpServiceObserver,
                                 ZDDelegate(this, &ZDUser::_getProfilePictureSuccess),
                                 ZDDelegate(this, &ZDUser::_getProfilePictureFailure));
  if (cached) {
    // The delegate is fetched at the moment of use, here and in both callbacks, so a delegate set
    // or cleared in the meantime is respected.
    if (ZDUserDelegate* target = delegate()) target->didGetProfilePicture(cached, *this);
  } else {
    ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&userModule()));
  }
  return handle;
}

void ZDUser::_getProfilePictureSuccess(const ns::Value& image, const ns::Value&) {
  ns::Ref<ui::Image> picture = image.objectAs<ui::Image>();
  // The value may carry a finished image or only its raw bytes, and the bytes are decoded here. If
  // neither yields a picture, the download counts as failed.
  if (!picture && image.data() != nullptr) picture = ui::Image::imageWithData(*image.data());
  if (!picture) {
    // The failure path also drops the observer, so returning early leaves nothing behind.
    _getProfilePictureFailure(ns::Value(), ns::Value());
    return;
  }
  if (ZDImageCache* cache = ZDImageCache::sharedInstance())
    cache->store(picture, profilePictureUrl_.value_or(""));
  if (ZDUserDelegate* target = delegate()) target->didGetProfilePicture(picture, *this);
  // The transfer is over, so its observer is released; mHttpService is left as it is.
  mHttpServiceObserver = nullptr;
}

void ZDUser::_getProfilePictureFailure(const ns::Value&, const ns::Value&) {
  if (ZDUserDelegate* target = delegate()) target->didFailGetProfilePicture(*this);
  mHttpServiceObserver = nullptr;
}

// An empty URL is stored as nil, and getProfilePicture then asks with an empty text.
void ZDUser::setProfilePictureUrl(const std::string& url) { profilePictureUrl_ = nonEmpty(url); }

void ZDUser::setProfilePictureSource(const std::string& source) { profilePictureSource_ = nonEmpty(source); }

void ZDUser::setUsesFacebookProfilePicture(const std::string& flag) {
  usesFacebookProfilePicture_ = flagFromText(flag);
}

void ZDUser::setFollowsLocalUserAsString(const std::string& flag) { followsLocalUser_ = flagFromText(flag); }

void ZDUser::setFollowedByLocalUserAsString(const std::string& flag) {
  followedByLocalUser_ = flagFromText(flag);
}

void ZDUser::setGamerScore(const std::string& score) {
  // ns::Value does the conversion from text to number, and the signed result is then cast to the
  // unsigned member.
  gamerScore_ = static_cast<uint32_t>(ns::Value(score).intValue());
}

void ZDUser::setOnlineAsString(const std::string& flag) { online_ = flagFromText(flag); }

void ZDUser::setLatitude(const std::string& degrees) { latitude_ = ns::Value(degrees).doubleValue(); }

void ZDUser::setLongitude(const std::string& degrees) { longitude_ = ns::Value(degrees).doubleValue(); }

std::string ZDUser::getUsesFacebookProfilePictureAsString() const {
  return flagText(usesFacebookProfilePicture_);
}
std::string ZDUser::getGamerScoreAsString() const { return std::to_string(gamerScore_); }
std::string ZDUser::getFollowsLocalUserAsString() const { return flagText(followsLocalUser_); }
std::string ZDUser::getFollowedByLocalUserAsString() const { return flagText(followedByLocalUser_); }
// Writes the stored flag, so for the local user the text can differ from what online() returns.
std::string ZDUser::getOnlineAsString() const { return flagText(online_); }
// Passing through text keeps six decimals of a degree, as decimalText explains.
std::string ZDUser::getLatitudeAsString() const { return decimalText(latitude_); }
std::string ZDUser::getLongitudeAsString() const { return decimalText(longitude_); }
