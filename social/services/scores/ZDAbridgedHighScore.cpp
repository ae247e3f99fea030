// ZDAbridgedHighScore: its class object and field map, and the picture download.
#include "social/services/scores/ZDAbridgedHighScore.h"

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/scores/ZDAbridgedHighScoreDelegate.h"
#include "social/services/scores/ZDHighScoreService.h"

namespace {

using AbridgedHighScoreClassDelegate = ZDClassDelegate<ZDAbridgedHighScoreDelegate>;

// Reads score entries from server text and fetches the player's picture. The field map in Class()
// sends each element's text to a setter. Setters for plain strings go through this helper, so an
// empty element leaves the field as it was, while the two number setters overwrite every time.
// getProfilePicture starts the picture load, and its result reaches the class's delegate either at
// once or later through onPictureDownloaded or onPictureFailed.
void storeUnlessEmpty(std::optional<std::string>& slot, const std::string& text) {
  if (!text.empty()) slot = text;
}

}  // namespace

const ZDResourceClass& ZDAbridgedHighScore::Class() {
  // A function-local static is built once, on the first call, even when several threads arrive
  // together.
  static const ZDResourceClassDefinition<ZDAbridgedHighScore> instance(
      "ZDAbridgedHighScore", "abridged_score", "zuraduzav_abridged_high_score_discovered",
      [] { return static_cast<ZDService*>(ZDHighScoreService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // These fields are added without getters, so ZDXmlResourceWriter does not write them back.
        map.addField("score", &ZDAbridgedHighScore::setScoreText);
        map.addField("leaderboard_id", &ZDAbridgedHighScore::setLeaderboardId);
        map.addField("display_text", &ZDAbridgedHighScore::setDisplayText);
        map.addField("user_id", &ZDAbridgedHighScore::setUserId);
        map.addField("user_name", &ZDAbridgedHighScore::setUserName);
        map.addField("user_profile_picture_url", &ZDAbridgedHighScore::setUserProfilePictureUrl);
        map.addField("user_gamer_score", &ZDAbridgedHighScore::setUserGamerScoreText);
      });
  return instance;
}

ZDAbridgedHighScore::~ZDAbridgedHighScore() { ZuraDuzav::destroyHttpService(httpService_); }

// One delegate serves the whole class rather than a single score, which is why the picture
// callbacks pass *this along to tell the scores apart.
void ZDAbridgedHighScore::setDelegate(ZDAbridgedHighScoreDelegate* delegate) {
  AbridgedHighScoreClassDelegate::set(delegate);
}

ns::Object& ZDAbridgedHighScore::module() { return AbridgedHighScoreClassDelegate::module(); }

// Answers in one of two ways. When getImageFromUrl fills cached, the delegate hears of the picture
// before this method returns, so a caller must be ready for the callback before it holds the
// handle. Otherwise one of the two bound callbacks reports the outcome.
ns::Ref<ZDRequestHandle> ZDAbridgedHighScore::getProfilePicture() {
  ns::Ref<ui::Image> cached;
  ns::Ref<ZDRequestHandle> handle = ZuraDuzav::getImageFromUrl(
      userProfilePictureUrl_.value_or(""), cached, httpService_, httpObserver_,
      ZDDelegate(this, &ZDAbridgedHighScore::onPictureDownloaded),
      ZDDelegate(this, &ZDAbridgedHighScore::onPictureFailed));
  if (cached) {
    if (AbridgedHighScoreClassDelegate::get() != nullptr)
      AbridgedHighScoreClassDelegate::get()->didGetProfilePicture(cached, *this);
  } else {
    // The handle is registered under the delegate's module only when no cached picture came back.
    ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  }
  return handle;
}

void ZDAbridgedHighScore::onPictureDownloaded(const ns::Value& image, const ns::Value&) {
  // Cleared before the delegate is told, so that if the delegate asks for the picture again from
  // inside its callback, the new observer is not wiped afterwards. It is also cleared when there
  // is no delegate.
  httpObserver_ = nullptr;
  ns::Ref<ui::Image> picture = image.objectAs<ui::Image>();
  if (AbridgedHighScoreClassDelegate::get() == nullptr) return;
  // A download that succeeds but does not yield an image is reported as a failure.
  if (picture) {
    AbridgedHighScoreClassDelegate::get()->didGetProfilePicture(picture, *this);
  } else {
    AbridgedHighScoreClassDelegate::get()->didFailGetProfilePicture(*this);
  }
}

void ZDAbridgedHighScore::onPictureFailed(const ns::Value&, const ns::Value&) {
  httpObserver_ = nullptr;
  if (AbridgedHighScoreClassDelegate::get() != nullptr)
    AbridgedHighScoreClassDelegate::get()->didFailGetProfilePicture(*this);
}

std::string ZDAbridgedHighScore::displayText() const {
  // Without a display text a score of 1500 reads as "1500". The number is formatted on each call,
  // even when the display text is used.
  return displayText_.value_or(ns::format("%lld", score_));
}

// Text that is not a number stores 0 and replaces an earlier score.
void ZDAbridgedHighScore::setScoreText(const std::string& text) { score_ = ns::longLongValue(text); }

// Because empty text is not stored, displayText() still falls back to the score after an empty
// element.
void ZDAbridgedHighScore::setDisplayText(const std::string& text) { storeUnlessEmpty(displayText_, text); }

void ZDAbridgedHighScore::setUserId(const std::string& text) { storeUnlessEmpty(userId_, text); }

void ZDAbridgedHighScore::setUserName(const std::string& text) { storeUnlessEmpty(userName_, text); }

void ZDAbridgedHighScore::setUserProfilePictureUrl(const std::string& text) {
  storeUnlessEmpty(userProfilePictureUrl_, text);
}

// Unlike the string fields, this one is overwritten by empty text as well.
void ZDAbridgedHighScore::setUserGamerScoreText(const std::string& text) { userGamerScore_ = ns::intValue(text); }
