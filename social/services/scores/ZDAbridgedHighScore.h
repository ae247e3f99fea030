// ZDAbridgedHighScore: the short form of a score (element "abridged_score"): the score and its
// display text with the user's id, name, picture URL and gamer score, and the download of that
// picture. The class keeps one delegate (not retained) for picture downloads. Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDAbridgedHighScoreDelegate;

class ZDAbridgedHighScore : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  // The class delegate; null cancels every request the class started.
  static void setDelegate(ZDAbridgedHighScoreDelegate* delegate);
  static ns::Object& module();

  // Reports the user's picture to the delegate: at once from the image cache, else after its
  // download, whose handle is returned (null when cached).
  ns::Ref<ZDRequestHandle> getProfilePicture();

  long long score() const { return score_; }
  const std::string& leaderboardId() const { return leaderboardId_; }
  // The display text, or the score's decimal text when there is none.
  std::string displayText() const;
  const std::optional<std::string>& userId() const { return userId_; }
  const std::optional<std::string>& userName() const { return userName_; }
  const std::optional<std::string>& userProfilePictureUrl() const { return userProfilePictureUrl_; }
  int userGamerScore() const { return userGamerScore_; }

  // Field setters of the map; the four texts of the user and display store nothing when empty.
  void setScoreText(const std::string& text);
  void setLeaderboardId(const std::string& text) { leaderboardId_ = text; }
  void setDisplayText(const std::string& text);
  void setUserId(const std::string& text);
  void setUserName(const std::string& text);
  void setUserProfilePictureUrl(const std::string& text);
  void setUserGamerScoreText(const std::string& text);

 protected:
  ~ZDAbridgedHighScore() override;

 private:
  void onPictureDownloaded(const ns::Value& image, const ns::Value&);
  void onPictureFailed(const ns::Value&, const ns::Value&);

  long long score_ = 0;
  std::string leaderboardId_;
  std::optional<std::string> displayText_;
  std::optional<std::string> userId_;
  std::optional<std::string> userName_;
  std::optional<std::string> userProfilePictureUrl_;
  int userGamerScore_ = 0;
  ZDPointer<ZDHttpService> httpService_;
  ZDPointer<ZDHttpServiceObserver> httpObserver_;
};
