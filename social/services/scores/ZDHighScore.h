// ZDHighScore: one score of one user on one leaderboard (element "high_score"), from the server's
// replies or from a row of the offline table high_scores, with its display and rank texts, custom
// data, blob (loaded bytes or the URL to fetch them from), the user and, for location boards, the
// position. The class keeps one delegate (not retained) that hears the outcome of submitTo and
// downloadBlob, and the storage-service upload parameters the server sends with an accepted score.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/scores/ZDS3UploadParameters.h"

class ZDHighScoreDelegate;
class ZDLeaderboard;
class ZDSqlQuery;

class ZDHighScore : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  // A high score holding only the score (-initForSubmissionWithScore:).
  static ns::Ref<ZDHighScore> forSubmission(long long score);
  // The current row of a query over high_scores (-initWithLocalSQL:forUser:rank:), with resource
  // id "1".
  static ns::Ref<ZDHighScore> fromLocalSQL(const ZDSqlQuery& row, ns::Ref<ZDUser> user, int rank);

  // The class delegate; null cancels every request the class started.
  static void setDelegate(ZDHighScoreDelegate* delegate);
  // The object the class's requests are filed under.
  static ns::Object& module();

  // The current user's score of every local leaderboard that has one, in the boards' order.
  static std::vector<ns::Ref<ZDHighScore>> allHighScoresForCurrentUser();
  // Submits this score to the board (not silently, not deferred); the delegate hears the local write.
  void submitTo(const ZDLeaderboard& leaderboard);
  // Reports the blob to the delegate: failure without a blob, success when it is loaded, else after
  // its download by URL, whose handle is returned (null when there is no request).
  ns::Ref<ZDRequestHandle> downloadBlob();

  long long score() const { return score_; }
  void setScore(long long score) { score_ = score; }
  int rank() const { return rank_; }
  void setRank(int rank) { rank_ = rank; }
  const std::string& leaderboardId() const { return leaderboardId_; }
  void setLeaderboardId(const std::string& id) { leaderboardId_ = id; }
  // The display text, or the score's decimal text when there is none.
  std::string displayText() const;
  void setDisplayText(std::optional<std::string> text) { displayText_ = std::move(text); }
  // "99.999+" when the server gave none.
  std::string toHighRankText() const { return toHighRankText_.value_or("99.999+"); }
  const std::optional<std::string>& customData() const { return customData_; }
  void setCustomData(std::optional<std::string> data) { customData_ = std::move(data); }
  const std::optional<ns::Data>& blob() const { return blob_; }
  void setBlob(std::optional<ns::Data> blob) { blob_ = std::move(blob); }
  const std::optional<std::string>& blobUrl() const { return blobUrl_; }
  // The blob is loaded or can be fetched from its URL.
  bool hasBlob() const { return blob_.has_value() || (blobUrl_ && !blobUrl_->empty()); }
  const ns::Ref<ZDUser>& user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
  ns::Ref<ZDUser> nestedUser() const { return user_; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  double distance() const { return distance_; }
  const std::optional<std::string>& gameCenterName() const { return gameCenterName_; }
  void setGameCenterName(std::optional<std::string> name) { gameCenterName_ = std::move(name); }
  unsigned gameCenterSeconds() const { return gameCenterSeconds_; }
  // Where the blob of an accepted score is to be uploaded; null when the server sent none.
  ns::Ref<ZDS3UploadParameters> blobUploadParameters() const { return blobUploadParameters_; }
  void setBlobUploadParameters(ns::Ref<ZDS3UploadParameters> parameters);
  // The Game Center player of a score that came from Game Center; none for the client's scores.
  const std::optional<std::string>& gameCenterId() const { return gameCenterId_; }
  void setGameCenterId(std::optional<std::string> id) { gameCenterId_ = std::move(id); }
  // A new score with every field of this one but the Game Center player, ranked rank
  // (initWithOfScore:withRank:).
  ns::Ref<ZDHighScore> copyWithRank(int rank) const;

  // Field setters of the map: element text, empty texts store nothing where noted.
  void _setScore(const std::string& text);
  void setRankText(const std::string& text);
  void _setDisplayText(const std::string& text);      // empty: nothing
  void setToHighRankText(const std::string& text);    // empty: nothing
  void _setCustomData(const std::string& text);       // empty: nothing
  void setBlobUrl(const std::string& text);           // empty: nothing
  void setLatitudeText(const std::string& text);
  void setLongitudeText(const std::string& text);
  void setDistanceText(const std::string& text);
  void setGameCenterSecondsText(const std::string& text);

 private:
  void onSubmitted(const ns::Value&, const ns::Value&);
  void onSubmitFailed(const ns::Value&, const ns::Value&);
  void onBlobDownloaded(const ns::Value&, const ns::Value&);
  void onBlobDownloadFailed(const ns::Value&, const ns::Value&);

  long long score_ = 0;
  int rank_ = 0;
  std::string leaderboardId_;
  std::optional<std::string> displayText_;
  std::optional<std::string> toHighRankText_;
  std::optional<std::string> customData_;
  std::optional<ns::Data> blob_;
  std::optional<std::string> blobUrl_;
  ns::Ref<ZDUser> user_;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  double distance_ = 0.0;
  std::optional<std::string> gameCenterName_;
  unsigned gameCenterSeconds_ = 0;
  std::optional<std::string> gameCenterId_;
  ns::Ref<ZDS3UploadParameters> blobUploadParameters_;
};
