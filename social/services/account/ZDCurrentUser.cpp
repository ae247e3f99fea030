// ZDCurrentUser: the stored counters, and the requests whose outcomes become delegate messages.
#include "social/services/account/ZDCurrentUser.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/account/ZDCurrentUserDelegate.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

using CurrentUserClassDelegate = ZDClassDelegate<ZDCurrentUserDelegate>;
using CurrentUserMessage = void (ZDCurrentUserDelegate::*)();

// Whether the first section of a credentials reply holds a Twitter or Facebook credential.
bool holdsSocialNetworkCredential(const ns::Value& seriesValue) {
  // The reply is nested: the series' first object is a section, and that section's page holds the
  // credentials. A missing level (no series, an empty one, a first object of another type, a
  // section without a page) counts as not connected rather than as an error.
  const auto series = seriesValue.objectAs<ZDPaginatedSeries>();
  if (!series || series->count() == 0) return false;
  const auto section = ns::Value(series->objectAtIndex(0)).objectAs<ZDTableSectionDescription>();
  if (!section || section->page() == nullptr) return false;
  for (const ns::Ref<ns::Object>& object : *section->page()) {
    // Objects of another type give null here and are passed over.
    const auto* credential = dynamic_cast<const ZDUsersCredential*>(object.get());
    if (credential != nullptr && (credential->isTwitter() || credential->isFacebook())) return true;
  }
  return false;
}

// Receives the services' answers and passes them to the class delegate of the moment.
class Receiver final : public ns::Object, public ZDCallbackable {
 public:
  // One receiver serves every request and is never released during the run, so it outlives any
  // request that answers to it. It keeps no data per request.
  static Receiver& shared() {
    static const ns::Ref<Receiver> sReceiver = ns::make<Receiver>();
    return *sReceiver;
  }
  // The receiver is always ready; whether anyone listens is decided for each message, when the
  // delegate is looked up.
  bool canReceiveCallbacksNow() override { return true; }

  // A delegate that sends the message taken from the table below.
  ZDDelegate send(CurrentUserMessage message) {
    // The message travels as its index in kMessages and comes back as the second argument of
    // sendMessage. For example, didUnfriend is sent as 2.
    return ZDDelegate(this, &Receiver::sendMessage, messageIndex(message));
  }
  void sendMessage(const ns::Value&, const ns::Value& index) {
    // Uses the delegate set when the answer arrives; with none set, the outcome is dropped.
    if (ZDCurrentUserDelegate* delegate = CurrentUserClassDelegate::get())
      (delegate->*kMessages[index.intValue()])();
  }
  // The success road of the credentials request: a reply without a matching credential still sends
  // this message, with false. A failed request sends didFailCheckConnectedToSocialNetwork instead.
  void checked(const ns::Value& series, const ns::Value&) {
    if (ZDCurrentUserDelegate* delegate = CurrentUserClassDelegate::get())
      delegate->didCheckConnectedToSocialNetwork(holdsSocialNetworkCredential(series));
  }

 private:
  // Both directions read this one table, so its order is free, but every message given to send()
  // must be listed.
  static constexpr CurrentUserMessage kMessages[] = {
      &ZDCurrentUserDelegate::didSendFriendRequest,
      &ZDCurrentUserDelegate::didFailSendFriendRequest,
      &ZDCurrentUserDelegate::didUnfriend,
      &ZDCurrentUserDelegate::didFailUnfriend,
      &ZDCurrentUserDelegate::didFavoriteCurrentGame,
      &ZDCurrentUserDelegate::didFailFavoriteCurrentGame,
      &ZDCurrentUserDelegate::didFailCheckConnectedToSocialNetwork};

  // The search has no end test and relies on the message being in the table, so a new message is
  // added there before it is sent. didFavoriteCurrentGame, the fifth entry, gives 4.
  static int messageIndex(CurrentUserMessage message) {
    int index = 0;
    while (kMessages[index] != message) ++index;
    return index;
  }
};

// Files a handle under the current-user module and returns the same handle to the caller; a null
// one is returned unfiled.
ns::Ref<ZDRequestHandle> registeredUnderCurrentUser(ns::Ref<ZDRequestHandle> handle) {
  if (handle)
    ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&CurrentUserClassDelegate::module()));
  return handle;
}

}  // namespace

ns::Ref<ZDUser> ZDCurrentUser::currentUser() { return ZuraDuzav::localUser(); }

// The sum of three counters, read afresh on each call: 2 unviewed challenges, 1 pending friend and
// 4 unread inbox items give 7.
int ZDCurrentUser::ZuraDuzavBadgeCount() {
  return unviewedChallengesCount() + ZuraDuzav::pendingFriendsCount() + ZuraDuzav::unreadInboxTotal();
}

int ZDCurrentUser::unviewedChallengesCount() { return ZuraDuzav::unviewedChallengesCount(); }
bool ZDCurrentUser::allowsAutoSocialNotifications() { return ZuraDuzav::userAllowsNotifications(); }
bool ZDCurrentUser::hasFriends() { return ZuraDuzav::lastLoggedInUserHadFriendsOnBootup(); }

void ZDCurrentUser::setDelegate(ZDCurrentUserDelegate* delegate) { CurrentUserClassDelegate::set(delegate); }
ZDCurrentUserDelegate* ZDCurrentUser::delegate() { return CurrentUserClassDelegate::get(); }
// The key under which this class's requests are filed, so passing it to handlesForModule lists
// them.
ns::Object& ZDCurrentUser::module() { return CurrentUserClassDelegate::module(); }

// A user without a resource id is passed on as an empty string, and the call is still made. The
// outcome messages carry no user, so a delegate cannot tell two running requests apart by them.
ns::Ref<ZDRequestHandle> ZDCurrentUser::sendFriendRequest(const ZDUser& user) {
  Receiver& receiver = Receiver::shared();
  return registeredUnderCurrentUser(ZDFriendsService::makeLocalUserFollow(
      user.resourceId().value_or(""), receiver.send(&ZDCurrentUserDelegate::didSendFriendRequest),
      receiver.send(&ZDCurrentUserDelegate::didFailSendFriendRequest)));
}

ns::Ref<ZDRequestHandle> ZDCurrentUser::unfriend(const ZDUser& user) {
  Receiver& receiver = Receiver::shared();
  return registeredUnderCurrentUser(ZDFriendsService::makeLocalUserStopFollowing(
      user.resourceId().value_or(""), receiver.send(&ZDCurrentUserDelegate::didUnfriend),
      receiver.send(&ZDCurrentUserDelegate::didFailUnfriend)));
}

// The game is the running application itself; a missing application id becomes an empty string,
// and the review text is passed on unchanged.
ns::Ref<ZDRequestHandle> ZDCurrentUser::favoriteCurrentGame(const std::string& reviewText) {
  Receiver& receiver = Receiver::shared();
  return registeredUnderCurrentUser(ZDClientApplicationService::makeGameFavorite(
      ZuraDuzav::clientApplicationId().value_or(""), reviewText,
      receiver.send(&ZDCurrentUserDelegate::didFavoriteCurrentGame),
      receiver.send(&ZDCurrentUserDelegate::didFailFavoriteCurrentGame)));
}

// Success goes to checked and not through send(), because the answer has to be worked out from the
// returned series; failure needs no data and uses the message table.
ns::Ref<ZDRequestHandle> ZDCurrentUser::checkConnectedToSocialNetwork() {
  Receiver& receiver = Receiver::shared();
  return registeredUnderCurrentUser(ZDUsersCredentialService::getIndexOnSuccess(
      ZDDelegate(&receiver, &Receiver::checked),
      receiver.send(&ZDCurrentUserDelegate::didFailCheckConnectedToSocialNetwork), true));
}
