// VyrZuraDuzavDelegate: the client's callbacks handed on to the bridge and its challenge manager.
#include "game/bridge/VyrZuraDuzavDelegate.h"

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/net/Net.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "platform/plat/system/Log.h"

// Routes the social client's events into the game: login, dashboard and notice events go to the
// bridge, challenge events to its challenge manager. Arguments arrive as loosely typed values, so
// the handlers that take arrays check their shape before use and log and drop what does not fit.
// The manager and the client are fetched anew in each handler that needs them, since either may be
// null. The only state held here is the two announcement lists of the last good download, which
// the mark-read methods index.
SocialClient::Callbacks VyrZuraDuzavDelegate::MakeCallbacks() {
  SocialClient::Callbacks callbacks;
  callbacks.userLoggedIn = ZDDelegate(this, &VyrZuraDuzavDelegate::userLoggedIn);
  callbacks.dashboardWillAppear = ZDDelegate(this, &VyrZuraDuzavDelegate::dashboardWillAppear);
  callbacks.dashboardDidAppear = ZDDelegate(this, &VyrZuraDuzavDelegate::dashboardDidAppear);
  callbacks.dashboardWillDisappear = ZDDelegate(this, &VyrZuraDuzavDelegate::dashboardWillDisappear);
  callbacks.dashboardDidDisappear = ZDDelegate(this, &VyrZuraDuzavDelegate::dashboardDidDisappear);
  callbacks.notificationWillShow = ZDDelegate(this, &VyrZuraDuzavDelegate::notificationWillShow);
  callbacks.userLaunchedChallenge = ZDDelegate(this, &VyrZuraDuzavDelegate::userLaunchedChallenge);
  callbacks.userRestartedChallenge = ZDDelegate(this, &VyrZuraDuzavDelegate::userRestartedChallenge);
  callbacks.userSentChallenges = ZDDelegate(this, &VyrZuraDuzavDelegate::userSentChallengesWithCount);
  callbacks.announcementsDownloaded = ZDDelegate(this, &VyrZuraDuzavDelegate::didDownloadAnnouncements);
  callbacks.announcementsFailed = ZDDelegate(this, &VyrZuraDuzavDelegate::didFailDownloadAnnouncements);
  return callbacks;
}

void VyrZuraDuzavDelegate::userLoggedIn(const ns::Value&, const ns::Value&) {
  // The user id in the callback is not used, as the bridge asks for the current user itself. This
  // call also works while the achievements queue is switched off, because it switches the queue on
  // for its own duration.
  VyrZuraDuzav::LoadAchievementsQueue();
  VyrZuraDuzav::UpdateSharingStatus();
}

void VyrZuraDuzavDelegate::dashboardWillAppear(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::dashboardWillAppear();
}

void VyrZuraDuzavDelegate::dashboardDidAppear(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::dashboardDidAppear();
}

void VyrZuraDuzavDelegate::dashboardWillDisappear(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::dashboardWillDisappear();
}

void VyrZuraDuzavDelegate::dashboardDidDisappear(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::dashboardDidDisappear();
}

void VyrZuraDuzavDelegate::notificationWillShow(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::notificationWillShow();
}

void VyrZuraDuzavDelegate::notificationWillHide(const ns::Value&, const ns::Value&) {
  VyrZuraDuzav::notificationWillDisappear();
}

void VyrZuraDuzavDelegate::userLaunchedChallenge(const ns::Value& challenge_and_data, const ns::Value&) {
  VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager();
  const ns::Array* pair = challenge_and_data.array();
  // The order matters: each test guards the next, so front() is reached only on an array with at
  // least one element.
  if (manager == nullptr || pair == nullptr || pair->empty() || !pair->front().object()) {
    plat::Log("Challenge launch without a challenge manager or a challenge, ignored");
    return;
  }
  std::optional<ns::Data> data;
  // Data is optional: with a one-element array, or a second element that is not data, the
  // challenge is still launched. It can be played, but it will not be active again after a
  // restart, since loading needs both files.
  if (pair->size() > 1 && pair->at(1).data() != nullptr) data = *pair->at(1).data();
  manager->ChallengeLaunched(pair->front().object(), std::move(data));
}

void VyrZuraDuzavDelegate::userRestartedChallenge(const ns::Value&, const ns::Value&) {
  // The event brings no challenge of its own; the manager announces again the one it still holds,
  // even when a result has already ended it.
  if (VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager())
    manager->ChallengeRelaunched();
}

void VyrZuraDuzavDelegate::userSentChallengesWithCount(const ns::Value& count, const ns::Value&) {
  if (VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager()) {
    manager->ChallengesSent(count.intValue());
  }
}

namespace {

// Turns the client's announcement objects into plain text entries for the bridge, in the order
// received. Elements that hold no object are left out, as the client needs one to read the title,
// the body and the unread flag from.
VyrVector<VyrZuraDuzav::Announcement> ConvertAnnouncements(const SocialClient& client,
                                                           const ns::Array& objects) {
  VyrVector<VyrZuraDuzav::Announcement> converted;
  for (const ns::Value& value : objects) {
    const ns::Ref<ns::Object> object = value.object();
    if (!object) continue;
    const SocialClient::AnnouncementText text = client.announcementText(*object);
    converted.push_back({VyrString(text.title), VyrString(text.body), text.unread});
  }
  return converted;
}

}  // namespace

void VyrZuraDuzavDelegate::didDownloadAnnouncements(const ns::Value& app_and_dev, const ns::Value&) {
  const ns::Array* lists = app_and_dev.array();
  const SocialClient* client = VyrZuraDuzav::GetClient();
  // Exactly two elements, both arrays, are accepted. The size is tested before the elements are
  // read, and a rejected download leaves the earlier lists and the bridge's announcements as they
  // were.
  if (client == nullptr || lists == nullptr || lists->size() != 2 || lists->at(0).array() == nullptr ||
      lists->at(1).array() == nullptr) {
    plat::Log("Announcements arrived in an unexpected form, ignored");
    return;
  }
  // Both lists are replaced before the bridge is told, so that marking an announcement read in
  // response already works on the new download. The objects themselves are kept because the client
  // needs them for that; the bridge gets only their text.
  app_announcements_list_ = *lists->at(0).array();
  dev_announcements_list_ = *lists->at(1).array();
  VyrZuraDuzav::receivedAnnouncements(ConvertAnnouncements(*client, app_announcements_list_),
                                      ConvertAnnouncements(*client, dev_announcements_list_));
}

void VyrZuraDuzavDelegate::didFailDownloadAnnouncements(const ns::Value&, const ns::Value&) {
  // Announcements of an earlier download stay in place.
  plat::Log("Failed to download Announcements");
}

namespace {

void MarkRead(const ns::Array& list, int index) {
  SocialClient* client = VyrZuraDuzav::GetClient();
  // The sign is tested before the cast, which would turn -1 into a huge number. In a list of
  // three, indexes 0 to 2 pass while 3 and -1 are ignored; before the first download the lists are
  // empty, so no index passes.
  if (client == nullptr || index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  if (const ns::Ref<ns::Object> announcement = list[static_cast<std::size_t>(index)].object()) {
    client->markAnnouncementRead(*announcement);
  }
}

}  // namespace

void VyrZuraDuzavDelegate::markAppAnnouncementRead(int index) { MarkRead(app_announcements_list_, index); }

void VyrZuraDuzavDelegate::markDevAnnouncementRead(int index) { MarkRead(dev_announcements_list_, index); }

void VyrZuraDuzavDelegate::onCheckSharingSuccess(const ns::Value& reply, const ns::Value&) {
  const SocialClient* client = VyrZuraDuzav::GetClient();
  // The reply is first reduced to the player's linked credentials, and the client then judges
  // whether those allow sharing. Without a client the answer is no.
  const bool enabled = client != nullptr &&
                       client->hasGlobalPermissionsOnLinkedCredentials(client->linkedCredentialsOf(reply));
  VyrZuraDuzav::setSharingEnabled(enabled);
  plat::LogInfo(enabled ? "Has sharing enabled" : "Has sharing disabled");
}

void VyrZuraDuzavDelegate::onCheckSharingFailure(const ns::Value&, const ns::Value&) {
  plat::Log("Check sharing failed");
  // A failed check counts as sharing disabled, so that a yes from an earlier check does not
  // outlive it.
  VyrZuraDuzav::setSharingEnabled(false);
}

// Second step of a social notification: the credentials have arrived, and the notification itself
// comes back as the second argument. The player is asked for permission only if the linked
// networks allow sharing, judged from this reply and not from the flag the bridge keeps; otherwise
// the notification ends here without a log line.
void VyrZuraDuzavDelegate::onSocialNotificationSuccess(const ns::Value& reply,
                                                       const ns::Value& notification) {
  SocialClient* client = VyrZuraDuzav::GetClient();
  if (client == nullptr) return;
  const ns::Array credentials = client->linkedCredentialsOf(reply);
  if (client->hasGlobalPermissionsOnLinkedCredentials(credentials)) {
    client->launchRequestUserPermissionForSocialNotification(notification.object(), credentials);
  }
}

// Goes straight to the network layer; neither the bridge nor the challenge manager takes part.
void VyrZuraDuzavDelegate::OnGameCenterPlayerAuthenticated() { Net::BindInviteHandler(); }

// Nothing to undo: the permission request is launched only on success, and the sharing flag is
// left as it was.
void VyrZuraDuzavDelegate::onSocialNotificationFailure(const ns::Value&, const ns::Value&) {}
