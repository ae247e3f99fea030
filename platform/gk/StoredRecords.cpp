// The Game Center records kept in the stored values.
#include "platform/gk/StoredRecords.h"

#include <optional>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/UserDefaults.h"

namespace gk {

namespace {

// Keeps records as nested dictionaries under one stored key: player, then "scores" or
// "achievements", then category or identifier. A score entry holds value, text and date, while an
// achievement is a bare number. Reads walk down from allPlayers() and treat missing or misshapen
// levels as empty. The keep methods compare with the kept entry, change a copy of one part and
// hand it to storePart, which writes the whole tree back.
constexpr const char* kScores = "scores";
constexpr const char* kAchievements = "achievements";
constexpr const char* kValue = "value";
constexpr const char* kText = "text";
constexpr const char* kDate = "date";

// The dictionary under the key, or an empty one when it is absent or of another kind.
ns::Dictionary dictionaryIn(const ns::Dictionary& dictionary, std::string_view key) {
  // Returns a copy, so callers can change it freely; nothing is stored until storePart runs.
  const ns::Value* value = dictionary.find(key);
  const ns::Dictionary* found = value != nullptr ? value->dictionary() : nullptr;
  return found != nullptr ? *found : ns::Dictionary();
}

ns::Dictionary allPlayers() {
  return ns::UserDefaults::standardUserDefaults().dictionaryForKey(StoredRecords::kKey).value_or(ns::Dictionary());
}

// Replaces one part of the player's records and writes the stored values.
void storePart(const std::string& playerID, const char* part, ns::Dictionary contents) {
  // Reads the whole tree again and replaces one part, so other players and this player's other
  // part survive. The contents must be the complete part, because entries left out of it are lost.
  ns::Dictionary players = allPlayers();
  ns::Dictionary player = dictionaryIn(players, playerID);
  player.setObject(std::move(contents), part);
  players.setObject(std::move(player), playerID);
  ns::UserDefaults& stored = ns::UserDefaults::standardUserDefaults();
  stored.setObject(std::move(players), StoredRecords::kKey);
  stored.synchronize();
}

// The kept score of the category, or nothing when its entry is of the wrong shape.
std::optional<Score> scoreFrom(const std::string& playerID, const std::string& category, const ns::Value& entry) {
  const ns::Dictionary* fields = entry.dictionary();
  if (fields == nullptr) return std::nullopt;
  const ns::Value value = fields->objectForKey(kValue);
  const ns::Value date = fields->objectForKey(kDate);
  const ns::Value shown = fields->objectForKey(kText);
  const std::string* text = shown.string();
  // All three fields are required; an entry lacking one counts as no score, and keepScore then
  // overwrites it.
  if (!value.isNumber() || !date.isNumber() || text == nullptr) return std::nullopt;
  Score score(category);
  // The constructor filled in the local player and the current time, so both are replaced with the
  // kept ones.
  score.setPlayerID(playerID);
  score.setValue(value.longLongValue());
  score.setDate(ns::Date(date.doubleValue()));
  score.setFormattedValue(*text);
  return score;
}

}  // namespace

std::vector<Score> StoredRecords::bestScores(const std::string& playerID) {
  std::vector<Score> scores;
  const ns::Dictionary kept = dictionaryIn(dictionaryIn(allPlayers(), playerID), kScores);
  // The ordered map puts the scores in category order, whatever order the dictionary iterates in.
  std::map<std::string, Score> byCategory;
  for (const auto& [category, entry] : kept) {
    if (std::optional<Score> score = scoreFrom(playerID, category, entry)) byCategory.emplace(category, *score);
  }
  for (const auto& [category, score] : byCategory) scores.push_back(score);
  return scores;
}

std::map<std::string, double> StoredRecords::achievements(const std::string& playerID) {
  std::map<std::string, double> percentages;
  for (const auto& [identifier, percent] : dictionaryIn(dictionaryIn(allPlayers(), playerID), kAchievements)) {
    // Entries that are not numbers are left out rather than read as 0.
    if (percent.isNumber()) percentages[identifier] = percent.doubleValue();
  }
  return percentages;
}

void StoredRecords::keepScore(const Score& score) {
  ns::Dictionary scores = dictionaryIn(dictionaryIn(allPlayers(), score.playerID()), kScores);
  const std::optional<Score> kept = scoreFrom(score.playerID(), score.category(), scores.objectForKey(score.category()));
  // A tie keeps the older entry with its date and text: with 500 kept, a new 500 is ignored and
  // 501 replaces it.
  if (kept && kept->value() >= score.value()) return;
  // The text is stored as shown at this moment; a score of 1200 without a set text is kept with
  // "1200".
  scores.setObject(ns::Dictionary{{kValue, ns::Value(score.value())},
                                  {kText, ns::Value(score.formattedValue())},
                                  {kDate, ns::Value(score.date().timeIntervalSince1970())}},
                   score.category());
  storePart(score.playerID(), kScores, std::move(scores));
}

void StoredRecords::keepAchievement(const std::string& playerID, const std::string& identifier,
                                    double percentComplete) {
  ns::Dictionary achievements = dictionaryIn(dictionaryIn(allPlayers(), playerID), kAchievements);
  const ns::Value kept = achievements.objectForKey(identifier);
  // Progress does not go down: with 40 kept, 25 or 40 returns without a write and 60 is stored.
  if (kept.isNumber() && kept.doubleValue() >= percentComplete) return;
  achievements.setObject(ns::Value(percentComplete), identifier);
  storePart(playerID, kAchievements, std::move(achievements));
}

}  // namespace gk
