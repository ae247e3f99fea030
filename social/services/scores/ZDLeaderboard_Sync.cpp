// ZDLeaderboard_Sync: its class object, field map, date reading and the row reader.
#include "social/services/scores/ZDLeaderboard_Sync.h"

#include "platform/ns/strings/StringConversions.h"
#include "platform/ns/time/DateFormatter.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

// Fills a leaderboard definition from two sources. For a server element, the class object's field
// map hands each child's text to a setter, which stores it or converts it to a flag, number or
// date. For a local table row, fromLocalSQL reads the columns and writes the members directly,
// without the text setters. Both paths end in the same members, which the getters expose.
constexpr size_t kSyncDateWithoutZoneLength = 19;

// A null column becomes an empty string here, because building a std::string from a null pointer
// is undefined behavior.
std::string syncColumnText(const ZDSqlQuery& row, const char* name) {
  const char* text = row.getText(name);
  return text != nullptr ? text : "";
}

// The keys are the element names in the server's reply, so they must match it exactly. Flags,
// score and date go through the Text setters because the map delivers text.
void populateSynced(ZDResourceDataMap& map) {
  map.addField("name", &ZDLeaderboard_Sync::setName);
  map.addField("active", &ZDLeaderboard_Sync::setActiveText);
  map.addField("allow_posting_lower_scores", &ZDLeaderboard_Sync::setAllowPostingLowerScoresText);
  map.addField("descending_sort_order", &ZDLeaderboard_Sync::setDescendingSortOrderText);
  map.addField("is_aggregate", &ZDLeaderboard_Sync::setIsAggregateText);
  map.addField("reached_at", &ZDLeaderboard_Sync::setReachedAtText);
  map.addField("score", &ZDLeaderboard_Sync::setScoreText);
  map.addField("end_version", &ZDLeaderboard_Sync::setEndVersion);
  map.addField("start_version", &ZDLeaderboard_Sync::setStartVersion);
  map.addField("visible", &ZDLeaderboard_Sync::setVisibleText);
  map.addField("display_text", &ZDLeaderboard_Sync::setDisplayText);
  map.addField("custom_data", &ZDLeaderboard_Sync::setCustomData);
}

}  // namespace

const ZDResourceClass& ZDLeaderboard_Sync::Class() {
  // Built on the first call and shared by every later one. The lambda puts off fetching the
  // service until the definition asks for it.
  static const ZDResourceClassDefinition<ZDLeaderboard_Sync> instance(
      "ZDLeaderboard_Sync", "leaderboard", "zuraduzav_leaderboard_discovered",
      [] { return static_cast<ZDService*>(ZDLeaderboardService::sharedInstance()); }, populateSynced);
  return instance;
}

ns::Ref<ZDLeaderboard_Sync> ZDLeaderboard_Sync::fromLocalSQL(const ZDSqlQuery& row) {
  // Members not read from the row keep their defaults, so score stays 0 and reachedAt stays empty.
  auto board = ns::make<ZDLeaderboard_Sync>();
  board->setResourceId(syncColumnText(row, "id"));
  board->name_ = syncColumnText(row, "name");
  board->active_ = row.getBool("active");
  board->allowPostingLowerScores_ = row.getBool("allow_posting_lower_scores");
  board->descendingSortOrder_ = row.getBool("descending_sort_order");
  board->isAggregate_ = row.getBool("is_aggregate");
  board->visible_ = row.getBool("visible");
  board->startVersion_ = syncColumnText(row, "start_version");
  board->endVersion_ = syncColumnText(row, "end_version");
  return board;
}

void ZDLeaderboard_Sync::setActiveText(const std::string& text) { active_ = ns::boolValue(text); }

void ZDLeaderboard_Sync::setAllowPostingLowerScoresText(const std::string& text) {
  allowPostingLowerScores_ = ns::boolValue(text);
}

void ZDLeaderboard_Sync::setDescendingSortOrderText(const std::string& text) {
  descendingSortOrder_ = ns::boolValue(text);
}

void ZDLeaderboard_Sync::setIsAggregateText(const std::string& text) { isAggregate_ = ns::boolValue(text); }

void ZDLeaderboard_Sync::setVisibleText(const std::string& text) { visible_ = ns::boolValue(text); }

void ZDLeaderboard_Sync::setScoreText(const std::string& text) { score_ = ns::longLongValue(text); }

void ZDLeaderboard_Sync::setReachedAtText(const std::string& text) {
  static const ns::DateFormatter formatter("yyy-MM-dd HH:mm:ss zzz", ns::TimeZone::gmt());
  // "2024-01-02 03:04:05" has 10 + 1 + 8 = 19 characters and gets " GMT" appended, since the
  // pattern's zzz needs a zone to read. A text of another length is parsed as it stands.
  reachedAt_ = formatter.dateFromString(text.size() == kSyncDateWithoutZoneLength ? text + " GMT" : text);
}
