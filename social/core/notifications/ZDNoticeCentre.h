// ZDNoticeCentre: the notice centre as the client sees it. The UI framework, a higher layer,
// implements it (its shared ZDNotification) and installs its instance at start-up; until then
// sharedInstance is null and the client's notices go nowhere. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"

class OAuthAPIRequestLoader;
class ZDAchievement;
class ZDChallengeToUser;
class ZDResource;

class ZDNoticeCentre : public ns::Object {
 public:
  // The status of a failed operation's notice (ZDNotificationStatusFailure); success is nil.
  static constexpr const char* kStatusFailure = "ZDNotificationStatusFailure";

  // The installed notice centre, or null.
  static ZDNoticeCentre* sharedInstance();
  // Installs the notice centre (null removes it).
  static void setSharedInstance(ns::Ref<ZDNoticeCentre> centre);

  // Whether the notice may be shown (-allowNotice:).
  virtual bool allowNotice(const ns::Ref<ZDNotificationData>& notice) = 0;
  // A text banner with the notice and a status image name (nil for success).
  virtual void showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) = 0;
  // Shows the notice bound to the loader, which it starts; a refused notice still starts the loader
  // (-showBackgroundNoticeForLoader:withNotice:).
  virtual void showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader, ns::Ref<ZDNotificationData> notice) = 0;
  // Keeps a notice to show after the next server reply; showDefaultNotice shows it once and forgets it.
  virtual void setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) = 0;
  virtual void showDefaultNotice() = 0;
  // Forgets the kept notice without showing it.
  virtual void clearDefaultNotice() = 0;
  // A banner made from a notice the server attached to a reply (a server-notification resource).
  virtual void showServerNotification(ns::Ref<ZDResource> notification) = 0;
  // The unlocked-achievement banner for progress on the achievement (percent complete, 0-100).
  virtual void showAchievementNotice(ns::Ref<ZDAchievement> achievement, double percentComplete) = 0;
  // The banner of a challenge received by the local player.
  virtual void showChallengeNotice(ns::Ref<ZDChallengeToUser> challenge) = 0;

 protected:
  ~ZDNoticeCentre() override = default;
};
