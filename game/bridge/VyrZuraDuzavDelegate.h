// VyrZuraDuzavDelegate: the object the social client calls back (as platform, challenge, notification
// and announcement delegate). Each callback is a ZDDelegate method that hands the event to the bridge
// or its challenge manager. It keeps the announcement objects of the last download, so that the game
// can mark them read. Made once by VyrZuraDuzav::Initialise. Main thread.
#pragma once

#include "game/bridge/SocialClient.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "social/foundation/common/ZDCallbackable.h"

class VyrZuraDuzavDelegate : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }

  // The ZDDelegate values of every callback, aimed at this object.
  SocialClient::Callbacks MakeCallbacks();

  void userLoggedIn(const ns::Value& user_id, const ns::Value& unused);
  void dashboardWillAppear(const ns::Value& unused, const ns::Value& unused_too);
  void dashboardDidAppear(const ns::Value& unused, const ns::Value& unused_too);
  void dashboardWillDisappear(const ns::Value& unused, const ns::Value& unused_too);
  void dashboardDidDisappear(const ns::Value& unused, const ns::Value& unused_too);
  void notificationWillShow(const ns::Value& notice, const ns::Value& unused);
  void notificationWillHide(const ns::Value& unused, const ns::Value& unused_too);
  // An array: the challenge object, then its data (or null).
  void userLaunchedChallenge(const ns::Value& challenge_and_data, const ns::Value& unused);
  void userRestartedChallenge(const ns::Value& unused, const ns::Value& unused_too);
  void userSentChallengesWithCount(const ns::Value& count, const ns::Value& unused);
  // An array: the game's announcement objects, then the developer's.
  void didDownloadAnnouncements(const ns::Value& app_and_dev, const ns::Value& unused);
  void didFailDownloadAnnouncements(const ns::Value& unused, const ns::Value& unused_too);
  // Credential index replies of the sharing check and of a social notification (its parameter).
  void onCheckSharingSuccess(const ns::Value& reply, const ns::Value& unused);
  void onCheckSharingFailure(const ns::Value& unused, const ns::Value& unused_too);
  void onSocialNotificationSuccess(const ns::Value& reply, const ns::Value& notification);
  void onSocialNotificationFailure(const ns::Value& unused, const ns::Value& unused_too);

  // The Game Center player was authenticated: accepted invitations may now reach the game.
  void OnGameCenterPlayerAuthenticated();

  // Marks the announcement at index read; nothing for an index outside the list.
  void markAppAnnouncementRead(int index);
  void markDevAnnouncementRead(int index);

 private:
  ~VyrZuraDuzavDelegate() override = default;

  ns::Array app_announcements_list_;
  ns::Array dev_announcements_list_;
};
