// ZDHighScore: its class object and field map, the row reader, the class delegate, and submission.
#include "social/services/scores/ZDHighScore.h"

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/scores/ZDHighScoreDelegate.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboard.h"

namespace {

using HighScoreClassDelegate = ZDClassDelegate<ZDHighScoreDelegate>;

// Builds score objects from server elements, from offline table rows or from a bare number, and
// passes their submission and blob download to ZDHighScoreService. The map below ties each element
// name to a setter that takes text, or to a getter and setter pair for a nested resource. submitTo
// and downloadBlob hand the service callbacks on the score itself, and these forward the outcome
// to the one class delegate. That delegate is looked up when the answer arrives, so whoever is set
// at that moment hears it.
void populate(ZDResourceDataMap& map) {
  map.addField("score", &ZDHighScore::_setScore);
  map.addField("rank", &ZDHighScore::setRankText);
  map.addField("leaderboard_id", &ZDHighScore::setLeaderboardId);
  map.addField("display_text", &ZDHighScore::_setDisplayText);
  map.addField("to_high_rank_text", &ZDHighScore::setToHighRankText);
  map.addField("custom_data", &ZDHighScore::_setCustomData);
  map.addField("blob_url", &ZDHighScore::setBlobUrl);
  map.addField("lat", &ZDHighScore::setLatitudeText);
  map.addField("lng", &ZDHighScore::setLongitudeText);
  map.addField("distance", &ZDHighScore::setDistanceText);
  map.addField("gamecenter_timestamp", &ZDHighScore::setGameCenterSecondsText);
  map.addNestedResourceField("user", &ZDHighScore::setUser, &ZDHighScore::nestedUser, ZDUser::Class());
  map.addNestedResourceField("blob_upload_parameters", &ZDHighScore::setBlobUploadParameters,
                             &ZDHighScore::blobUploadParameters, ZDS3UploadParameters::Class());
}

}  // namespace

const ZDResourceClass& ZDHighScore::Class() {
  // Built on the first call and shared from then on, so populate fills the map once.
  static const ZDResourceClassDefinition<ZDHighScore> instance(
      "ZDHighScore", "high_score", "zuraduzav_high_score_discovered",
      [] { return static_cast<ZDService*>(ZDHighScoreService::sharedInstance()); }, populate);
  return instance;
}

ns::Ref<ZDHighScore> ZDHighScore::forSubmission(long long score) {
  auto highScore = ns::make<ZDHighScore>();
  // The board id stays empty; submitTo takes it from the board it is given.
  highScore->score_ = score;
  return highScore;
}

ns::Ref<ZDHighScore> ZDHighScore::fromLocalSQL(const ZDSqlQuery& row, ns::Ref<ZDUser> user, int rank) {
  auto highScore = ns::make<ZDHighScore>();
  // Every local row gets the same id, so resource ids cannot tell two local scores apart.
  highScore->setResourceId("1");
  // The column is a number while board ids are text here, so 42 becomes "42".
  highScore->leaderboardId_ = ns::format("%d", row.getInt("leaderboard_id"));
  highScore->score_ = row.getInt64("score");
  const char* displayText = row.getText("display_text");
  // An empty text is treated like a null column, so that displayText() falls back to the score's
  // digits instead of returning an empty string.
  if (displayText != nullptr && *displayText != '\0') highScore->displayText_ = displayText;
  const void* bytes = nullptr;
  int size = 0;
  row.getBlob("blob", bytes, size);
  // A null or zero-length column leaves blob_ unset, so hasBlob() is false for the row.
  if (bytes != nullptr && size > 0) highScore->blob_ = ns::Data(static_cast<const uint8_t*>(bytes), size);
  const char* customData = row.getText("custom_data");
  // Unlike the display text, an empty custom data text is kept here, whereas _setCustomData drops
  // it.
  if (customData != nullptr) highScore->customData_ = customData;
  highScore->user_ = std::move(user);
  highScore->rank_ = rank;
  return highScore;
}

void ZDHighScore::setDelegate(ZDHighScoreDelegate* delegate) { HighScoreClassDelegate::set(delegate); }

ns::Object& ZDHighScore::module() { return HighScoreClassDelegate::module(); }

std::vector<ns::Ref<ZDHighScore>> ZDHighScore::allHighScoresForCurrentUser() {
  std::vector<ns::Ref<ZDHighScore>> scores;
  for (const ns::Ref<ZDLeaderboard>& board : ZDLeaderboard::leaderboards()) {
    if (board->currentUserScore()) scores.push_back(board->currentUserScore());
  }
  return scores;
}

void ZDHighScore::submitTo(const ZDLeaderboard& leaderboard) {
  ZDHighScoreService::Submission submission;
  submission.score = score_;
  // Goes through the getter, so a score of 1500 without a display text is submitted with "1500".
  submission.displayText = displayText();
  submission.customData = customData_;
  submission.blob = blob_;
  // The target board decides. The score's own leaderboardId_ is neither read nor updated, so one
  // score object can be submitted to several boards.
  submission.leaderboardId = leaderboard.leaderboardId();
  ZDHighScoreService::setHighScore(submission, ZDDelegate(this, &ZDHighScore::onSubmitted),
                                   ZDDelegate(this, &ZDHighScore::onSubmitFailed));
}

void ZDHighScore::onSubmitted(const ns::Value&, const ns::Value&) {
  if (HighScoreClassDelegate::get() != nullptr) HighScoreClassDelegate::get()->didSubmit(*this);
}

void ZDHighScore::onSubmitFailed(const ns::Value&, const ns::Value&) {
  if (HighScoreClassDelegate::get() != nullptr) HighScoreClassDelegate::get()->didFailSubmit(*this);
}

ns::Ref<ZDRequestHandle> ZDHighScore::downloadBlob() {
  // True when there is nothing to fetch: either no bytes and no URL, or the bytes are already
  // here. The check of blob_ below tells the two apart. Both are reported before this method
  // returns, so the delegate must expect its callback during the call.
  if (!hasBlob() || blob_) {
    if (HighScoreClassDelegate::get() == nullptr) return nullptr;
    if (blob_) {
      HighScoreClassDelegate::get()->didDownloadBlob(*this);
    } else {
      HighScoreClassDelegate::get()->didFailDownloadBlob(*this);
    }
    return nullptr;
  }
  ns::Ref<ZDRequestHandle> handle = ZDHighScoreService::downloadBlobForHighScore(
      ns::Ref<ZDHighScore>(this), ZDDelegate(this, &ZDHighScore::onBlobDownloaded),
      ZDDelegate(this, &ZDHighScore::onBlobDownloadFailed));
  // Filed under the module object so that the class's requests can be found and cancelled
  // together. A null handle means no request was started and there is nothing to file.
  if (handle) ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// The arguments are ignored and nothing is stored here: the service was given the score itself
// along with this callback.
void ZDHighScore::onBlobDownloaded(const ns::Value&, const ns::Value&) {
  if (HighScoreClassDelegate::get() != nullptr) HighScoreClassDelegate::get()->didDownloadBlob(*this);
}

void ZDHighScore::onBlobDownloadFailed(const ns::Value&, const ns::Value&) {
  if (HighScoreClassDelegate::get() != nullptr) HighScoreClassDelegate::get()->didFailDownloadBlob(*this);
}

void ZDHighScore::setBlobUploadParameters(ns::Ref<ZDS3UploadParameters> parameters) {
  blobUploadParameters_ = std::move(parameters);
}

// Copies field by field, so a field added to the class must be added here too or the copy silently
// keeps its default. The user and the upload parameters are references, so both scores share those
// objects and a change to one shows in the other. gameCenterName_ and gameCenterId_ are left
// unset.
ns::Ref<ZDHighScore> ZDHighScore::copyWithRank(int rank) const {
  auto copy = ns::make<ZDHighScore>();
  copy->setResourceId(resourceId());
  copy->user_ = user_;
  copy->score_ = score_;
  copy->rank_ = rank;
  copy->leaderboardId_ = leaderboardId_;
  copy->displayText_ = displayText_;
  copy->customData_ = customData_;
  copy->blob_ = blob_;
  copy->blobUrl_ = blobUrl_;
  copy->toHighRankText_ = toHighRankText_;
  copy->gameCenterSeconds_ = gameCenterSeconds_;
  copy->latitude_ = latitude_;
  copy->longitude_ = longitude_;
  copy->distance_ = distance_;
  copy->blobUploadParameters_ = blobUploadParameters_;
  return copy;
}

// The score's own text is built only when there is no display text.
std::string ZDHighScore::displayText() const { return displayText_ ? *displayText_ : std::to_string(score_); }

// Read as long long because scores may exceed the int range; 3000000000 would not fit a 32-bit
// int.
void ZDHighScore::_setScore(const std::string& text) { score_ = ns::longLongValue(text); }

void ZDHighScore::setRankText(const std::string& text) { rank_ = ns::intValue(text); }

void ZDHighScore::_setDisplayText(const std::string& text) {
  // An empty element leaves the earlier value alone, so a score that never had a text keeps
  // showing its digits.
  if (!text.empty()) displayText_ = text;
}

void ZDHighScore::setToHighRankText(const std::string& text) {
  // Skipping an empty text keeps the getter's "99.999+" fallback in force.
  if (!text.empty()) toHighRankText_ = text;
}

void ZDHighScore::_setCustomData(const std::string& text) {
  if (!text.empty()) customData_ = text;
}

void ZDHighScore::setBlobUrl(const std::string& text) {
  // With an empty URL and no loaded bytes hasBlob() stays false, and downloadBlob reports failure
  // without a request.
  if (!text.empty()) blobUrl_ = text;
}

void ZDHighScore::setLatitudeText(const std::string& text) { latitude_ = ns::doubleValue(text); }

void ZDHighScore::setLongitudeText(const std::string& text) { longitude_ = ns::doubleValue(text); }

void ZDHighScore::setDistanceText(const std::string& text) { distance_ = ns::doubleValue(text); }

void ZDHighScore::setGameCenterSecondsText(const std::string& text) {
  // Parsed wider than it is stored, so values above 2147483647 still fit a 32-bit unsigned. A
  // negative number would wrap: -1 becomes 4294967295.
  gameCenterSeconds_ = static_cast<unsigned>(ns::longLongValue(text));
}
