// ZDAchievement: its class object and field map, the local row reader, the text setters, the icon
// download and the game-facing progress calls.
#include "social/services/achievements/ZDAchievement.h"

#include "platform/ns/strings/StringConversions.h"
#include "platform/ns/time/DateFormatter.h"
#include "platform/ui/drawing/Image.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageCache.h"
#include "social/services/achievements/ZDAchievementDelegate.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using AchievementClassDelegate = ZDClassDelegate<ZDAchievementDelegate>;

// Fills achievements from server replies or from rows of the local table, and carries their
// progress and icon requests to the services. Replies arrive as text and pass through the field
// map's setters; local rows are copied column by column, with the progress looked up separately.
// Results go to one delegate shared by the whole class, which is fetched when a callback runs, so
// it may have been replaced or cleared since the request began. Request handles are filed under
// that delegate's module.
constexpr const char* kUnlockDateFormat = "yyy-MM-dd HH:mm:ss zzz";
// The length of a time such as "2011-03-04 05:06:07": 10 characters of date, a space and 8 of
// time.
constexpr size_t kDateWithoutZoneLength = 19;

std::string columnText(const ZDSqlQuery& row, const char* column) {
  // A null column becomes "", because building a std::string from a null pointer is undefined.
  const char* text = row.getText(column);
  return text != nullptr ? text : "";
}

// The delegate's progress callbacks: the class-side targets of submitDeferredAchievements.
class DeferredSubmission : public ns::Object, public ZDCallbackable {
 public:
  // This target keeps no state of its own, so it has nothing to wait for before a callback.
  bool canReceiveCallbacksNow() override { return true; }
  void succeeded(const ns::Value&, const ns::Value&) {
    if (ZDAchievementDelegate* target = AchievementClassDelegate::get())
      target->didSubmitDeferredAchievements();
  }
  void failed(const ns::Value&, const ns::Value&) {
    if (ZDAchievementDelegate* target = AchievementClassDelegate::get())
      target->didFailSubmittingDeferredAchievements();
  }
};

}  // namespace

const ZDResourceClass& ZDAchievement::Class() {
  // Built on the first call and kept. The service is looked up through a function and not stored,
  // so the class object can exist before the service starts and after it stops.
  static const ZDResourceClassDefinition<ZDAchievement> instance(
      "ZDAchievement", "achievement", "zuraduzav_achievement_discovered",
      [] { return static_cast<ZDService*>(ZDAchievementService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("title", &ZDAchievement::setTitle);
        map.addField("description", &ZDAchievement::setDescription);
        // Fields arrive as text, so numbers, flags and dates go through FromString setters that
        // convert them.
        map.addField("gamerscore", &ZDAchievement::setGamerscoreFromString);
        map.addField("icon_url", &ZDAchievement::setIconUrl);
        map.addField("is_secret", &ZDAchievement::setIsSecretFromString);
        map.addField("percent_complete", &ZDAchievement::setPercentCompleteFromString);
        map.addField("is_unlocked_by_compared_to_user", &ZDAchievement::setIsUnlockedByComparedToUserFromString);
        map.addField("compared_to_user_id", &ZDAchievement::setComparedToUserId);
        map.addField("unlock_date", &ZDAchievement::setUnlockDateFromString);
        map.addField("position", &ZDAchievement::setPositionFromString);
        map.addField("end_version", &ZDAchievement::setEndVersion);
        map.addField("start_version", &ZDAchievement::setStartVersion);
      });
  return instance;
}

ns::Ref<ZDAchievement> ZDAchievement::fromLocalSQL(const ZDSqlQuery& row) {
  auto achievement = ns::make<ZDAchievement>();
  achievement->title_ = columnText(row, "title");
  achievement->description_ = columnText(row, "description");
  achievement->startVersion_ = columnText(row, "start_version");
  achievement->endVersion_ = columnText(row, "end_version");
  // The local icon name goes into the same member as the server's icon_url, so getIcon treats both
  // kinds of achievement alike.
  achievement->iconUrl_ = columnText(row, "icon_file_name");
  achievement->gamerscore_ = row.getInt("gamerscore");
  achievement->position_ = row.getInt("position");
  achievement->isSecret_ = row.getBool("is_secret");
  const int64_t unlocked = row.getInt64("unlocked_date");
  // A stored date of 0 or less means not unlocked and leaves unlockDate_ empty.
  if (unlocked > 0) achievement->unlockDate_ = ns::Date(static_cast<double>(unlocked));
  // Must come before the progress lookup below, which asks for this achievement's id.
  achievement->setResourceId(columnText(row, "id"));
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  // Progress is kept per user; with nobody logged in, percentComplete_ keeps its initial value.
  if (!userId.empty()) {
    achievement->percentComplete_ = ZDAchievementService::getPercentComplete(achievement->achievementId(), userId);
  }
  return achievement;
}

// An id missing from the local table still gives a usable object that carries just that id, enough
// for updateProgressionComplete and deferUpdateProgressionComplete. Its title, icon and other
// details stay at their defaults.
ns::Ref<ZDAchievement> ZDAchievement::achievement(const std::string& achievementId) {
  if (ns::Ref<ZDAchievement> stored = ZDAchievementService::getAchievementLocalWithUnlockInfo(achievementId)) {
    return stored;
  }
  auto bare = ns::make<ZDAchievement>();
  bare->setResourceId(achievementId);
  return bare;
}

std::vector<ns::Ref<ZDAchievement>> ZDAchievement::achievements() { return ZDAchievementService::getAchievementsLocal(); }

void ZDAchievement::setDelegate(ZDAchievementDelegate* delegate) { AchievementClassDelegate::set(delegate); }

ns::Object& ZDAchievement::module() { return AchievementClassDelegate::module(); }

void ZDAchievement::setCustomUrlForSocialNotificaion(const std::string& url) {
  // Without a running service the address is dropped, not kept for later, so this must be called
  // after start-up.
  if (ZDAchievementService* service = ZDAchievementService::sharedInstance()) service->setCustomUrlWithSocialNotification(url);
}

ns::Ref<ZDRequestHandle> ZDAchievement::submitDeferredAchievements() {
  // The queue belongs to no single achievement, so a separate object receives the outcome and
  // passes it to the class delegate.
  auto targets = ns::make<DeferredSubmission>();
  ns::Ref<ZDRequestHandle> handle = ZDAchievementService::submitQueuedUpadteAchievements(
      ZDDelegate(targets.get(), &DeferredSubmission::succeeded), ZDDelegate(targets.get(), &DeferredSubmission::failed));
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// Neither this method nor its two callbacks writes percentComplete_, so a successful update does
// not by itself change the value this object holds.
ns::Ref<ZDRequestHandle> ZDAchievement::updateProgressionComplete(double percentComplete, bool showNotification) {
  ns::Ref<ZDRequestHandle> handle = ZDAchievementService::updateAchievement(
      achievementId(), percentComplete, showNotification, ZDDelegate(this, &ZDAchievement::_updateProgressionSuccess),
      ZDDelegate(this, &ZDAchievement::_updateProgressionFailure));
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// Only queues the change and reports nothing to the delegate. The outcome is announced for the
// queue as a whole, once submitDeferredAchievements has sent it.
void ZDAchievement::deferUpdateProgressionComplete(double percentComplete, bool showNotification) {
  ZDAchievementService::queueUpdateAchievement(achievementId(), percentComplete, showNotification);
}

void ZDAchievement::_updateProgressionSuccess(const ns::Value&, const ns::Value&) {
  if (ZDAchievementDelegate* target = AchievementClassDelegate::get())
    target->didUpdateProgressionCompleteZDAchievement(*this);
}

void ZDAchievement::_updateProgressionFailure(const ns::Value&, const ns::Value&) {
  if (ZDAchievementDelegate* target = AchievementClassDelegate::get())
    target->didFailUpdateProgressionCompleteZDAchievement(*this);
}

ns::Ref<ZDRequestHandle> ZDAchievement::getIcon() {
  ns::Ref<ui::Image> cached;
  // Either fills cached at once or starts a download that ends in _getIconSuccess or
  // _getIconFailure.
  ns::Ref<ZDRequestHandle> handle =
      ZuraDuzav::getImageFromUrl(iconUrl_, cached, mHttpService, mHttpServiceObserver,
                                 ZDDelegate(this, &ZDAchievement::_getIconSuccess),
                                 ZDDelegate(this, &ZDAchievement::_getIconFailure));
  if (cached) {
    // A cached icon is delivered before getIcon returns, so a null handle here does not mean
    // failure and the delegate must expect the early call.
    if (ZDAchievementDelegate* target = AchievementClassDelegate::get()) target->didGetIcon(cached, *this);
    return nullptr;
  }
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

void ZDAchievement::_getIconSuccess(const ns::Value& bytes, const ns::Value&) {
  ns::Ref<ui::Image> icon = bytes.objectAs<ui::Image>();
  // The result may already be an image or still be raw bytes; bytes are decoded only when no image
  // came.
  if (!icon && bytes.data() != nullptr) icon = ui::Image::imageWithData(*bytes.data());
  if (!icon) {
    // Bytes that cannot be decoded count as a failed download. _getIconFailure also drops the
    // observer, so returning straight away leaves nothing undone.
    _getIconFailure(ns::Value(), ns::Value());
    return;
  }
  // Stored under the address that getIcon asks for, and before the delegate hears of it, so that
  // the icon is already cached when the delegate runs.
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(icon, iconUrl_);
  if (ZDAchievementDelegate* target = AchievementClassDelegate::get()) target->didGetIcon(icon, *this);
  mHttpServiceObserver = nullptr;
}

void ZDAchievement::_getIconFailure(const ns::Value&, const ns::Value&) {
  if (ZDAchievementDelegate* target = AchievementClassDelegate::get())
    target->didFailGetIconZDAchievement(*this);
  mHttpServiceObserver = nullptr;
}

void ZDAchievement::setGamerscoreFromString(const std::string& text) { gamerscore_ = ns::intValue(text); }

void ZDAchievement::setIsSecretFromString(const std::string& text) { isSecret_ = ns::boolValue(text); }

void ZDAchievement::setPercentCompleteFromString(const std::string& text) {
  // Goes through ZDShownPercent instead of a plain number conversion, so the reply's text is read
  // by that type's rules.
  percentComplete_ = ZDShownPercent::fromText(text);
}

void ZDAchievement::setIsUnlockedByComparedToUserFromString(const std::string& text) {
  isUnlockedByComparedToUser_ = ns::boolValue(text);
}

void ZDAchievement::setPositionFromString(const std::string& text) { position_ = ns::intValue(text); }

void ZDAchievement::setUnlockDateFromString(const std::string& text) {
  unlockDate_.reset();
  // The format ends in a zone, so a text without one gets GMT: "2011-03-04 05:06:07" has 19
  // characters and becomes "2011-03-04 05:06:07 GMT". With " UTC" already attached it has 23 and
  // passes unchanged.
  const std::string zoned = text.size() == kDateWithoutZoneLength ? text + " GMT" : text;
  unlockDate_ = ns::DateFormatter(kUnlockDateFormat, ns::TimeZone::gmt()).dateFromString(zoned);
}
