// ZDLeaderboard_Sync: a leaderboard definition as the server sends it for offline use (element
// "leaderboard" in the offline service's replies and the bundle's offline configuration): the rules
// the local score writes follow (sort order, lower scores allowed, aggregate, active, visible, the
// application-version window) and the user's best score known to the server. Also read back from a
// row of the leaderboards table. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/time/Date.h"
#include "social/services/resources/ZDResource.h"

class ZDSqlQuery;

class ZDLeaderboard_Sync : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The definition of the current row of a query over leaderboards (-initWithLocalSQL:): id, name,
  // the five flags and the version window; no score, date, display text or custom data.
  static ns::Ref<ZDLeaderboard_Sync> fromLocalSQL(const ZDSqlQuery& row);

  // Field setters of the map take the element's text.
  void setName(const std::string& text) { name_ = text; }
  void setActiveText(const std::string& text);
  void setAllowPostingLowerScoresText(const std::string& text);
  void setDescendingSortOrderText(const std::string& text);
  void setIsAggregateText(const std::string& text);
  void setVisibleText(const std::string& text);
  void setScoreText(const std::string& text);
  // "yyy-MM-dd HH:mm:ss zzz"; a text of exactly 19 characters has no zone and is GMT; an empty or
  // unreadable text clears the date.
  void setReachedAtText(const std::string& text);
  void setStartVersion(const std::string& text) { startVersion_ = text; }
  void setEndVersion(const std::string& text) { endVersion_ = text; }
  void setDisplayText(const std::string& text) { displayText_ = text; }
  void setCustomData(const std::string& text) { customData_ = text; }

  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  bool visible() const { return visible_; }
  bool isAggregate() const { return isAggregate_; }
  bool descendingSortOrder() const { return descendingSortOrder_; }
  bool allowPostingLowerScores() const { return allowPostingLowerScores_; }
  const std::string& startVersion() const { return startVersion_; }
  const std::string& endVersion() const { return endVersion_; }
  long long score() const { return score_; }
  const std::optional<ns::Date>& reachedAt() const { return reachedAt_; }
  const std::string& displayText() const { return displayText_; }
  const std::string& customData() const { return customData_; }

 private:
  std::string name_;
  bool active_ = false;
  bool visible_ = false;
  bool isAggregate_ = false;
  bool descendingSortOrder_ = false;
  bool allowPostingLowerScores_ = false;
  std::string startVersion_;
  std::string endVersion_;
  long long score_ = 0;
  std::optional<ns::Date> reachedAt_;
  std::string displayText_;
  std::string customData_;
};
