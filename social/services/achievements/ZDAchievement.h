// ZDAchievement: one achievement definition (element "achievement") with the viewing user's
// progress, from the server's replies or a row of the local achievement tables; and the game-facing
// progress calls, which go through ZDAchievementService. The class keeps one delegate (not
// retained); requests it starts are filed under its module, and no delegate cancels them. Main
// thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/achievements/ZDShownPercent.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDAchievementDelegate;
class ZDSqlQuery;

class ZDAchievement : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  // The current row of an achievement query of the local tables (-initWithLocalSQL:).
  static ns::Ref<ZDAchievement> fromLocalSQL(const ZDSqlQuery& row);
  // The local achievement with its unlock information, or a new one that carries only the id.
  static ns::Ref<ZDAchievement> achievement(const std::string& achievementId);
  // Every local achievement of this application version.
  static std::vector<ns::Ref<ZDAchievement>> achievements();

  static void setDelegate(ZDAchievementDelegate* delegate);
  static ns::Object& module();
  // The link attached to the social post of a single unlock.
  static void setCustomUrlForSocialNotificaion(const std::string& url);
  // Sends the deferred progress; the delegate hears the outcome. The handle, or null.
  static ns::Ref<ZDRequestHandle> submitDeferredAchievements();

  // Raises this achievement's progress (the direct road); the delegate hears the outcome.
  ns::Ref<ZDRequestHandle> updateProgressionComplete(double percentComplete, bool showNotification);
  ns::Ref<ZDRequestHandle> unlock() { return updateProgressionComplete(100.0, false); }
  // Records progress now, sent with the next submitDeferredAchievements or synchronisation.
  void deferUpdateProgressionComplete(double percentComplete, bool showNotification);
  void unlockAndDefer() { deferUpdateProgressionComplete(100.0, false); }
  // The icon: at once through the delegate when cached (null returned), else its download's handle.
  ns::Ref<ZDRequestHandle> getIcon();

  bool isUnlocked() const { return percentComplete_.value() >= 100.0; }

  std::string achievementId() const { return resourceId().value_or(""); }
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& description() const { return description_; }
  void setDescription(const std::string& description) { description_ = description; }
  int gamerscore() const { return gamerscore_; }
  void setGamerscore(int gamerscore) { gamerscore_ = gamerscore; }
  void setGamerscoreFromString(const std::string& text);
  const std::string& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& url) { iconUrl_ = url; }
  bool isSecret() const { return isSecret_; }
  void setIsSecretFromString(const std::string& text);
  double percentComplete() const { return percentComplete_.value(); }
  // The percentage with the precision the server's text showed it with.
  const ZDShownPercent& shownPercentComplete() const { return percentComplete_; }
  void setPercentComplete(double percent) { percentComplete_ = percent; }
  void setPercentCompleteFromString(const std::string& text);
  bool isUnlockedByComparedToUser() const { return isUnlockedByComparedToUser_; }
  void setIsUnlockedByComparedToUserFromString(const std::string& text);
  const std::string& comparedToUserId() const { return comparedToUserId_; }
  void setComparedToUserId(const std::string& id) { comparedToUserId_ = id; }
  const std::optional<ns::Date>& unlockDate() const { return unlockDate_; }
  void setUnlockDate(std::optional<ns::Date> date) { unlockDate_ = date; }
  // "yyy-MM-dd HH:mm:ss zzz"; a 19-character text (no zone) is read as GMT; anything else unreadable
  // leaves no date.
  void setUnlockDateFromString(const std::string& text);
  int position() const { return position_; }
  void setPositionFromString(const std::string& text);
  const std::string& startVersion() const { return startVersion_; }
  void setStartVersion(const std::string& version) { startVersion_ = version; }
  const std::string& endVersion() const { return endVersion_; }
  void setEndVersion(const std::string& version) { endVersion_ = version; }

  // Targets of the progress request's and the icon download's delegates.
  void _updateProgressionSuccess(const ns::Value& page, const ns::Value& unused);
  void _updateProgressionFailure(const ns::Value& loader, const ns::Value& unused);
  void _getIconSuccess(const ns::Value& bytes, const ns::Value& unused);
  void _getIconFailure(const ns::Value& unused, const ns::Value& unusedToo);

 private:
  std::string title_;
  std::string description_;
  int gamerscore_ = 0;
  std::string iconUrl_;
  bool isSecret_ = false;
  ZDShownPercent percentComplete_ = 0.0;
  bool isUnlockedByComparedToUser_ = false;
  std::string comparedToUserId_;
  std::optional<ns::Date> unlockDate_;
  int position_ = 0;
  std::string startVersion_;
  std::string endVersion_;
  ZDPointer<ZDHttpService> mHttpService;
  ZDPointer<ZDHttpServiceObserver> mHttpServiceObserver;
};
