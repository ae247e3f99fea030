// PlayerModel: the player's accounts and records as the walk knows them.
#include "tests/social/paths/walk/PlayerModel.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

// Decimals written after the point of a number's text.
int decimalsOf(const std::string& text) {
  // "33.33" has 5 characters and its point at 2, so 5 - 2 - 1 = 2 decimals; "33" has no point and
  // gives 0.
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace

std::string describe(const Owner& owner) {
  return owner.isDevicePlayer() ? "the device's player" : nameOf(*owner.server) + "'s " + owner.user;
}

std::string describe(const std::set<Owner>& owners) {
  std::string text;
  for (const Owner& owner : owners) text += (text.empty() ? "" : " or ") + describe(owner);
  return text;
}

Owner ownerAt(ServerName server, const std::string& user) {
  // The server is dropped for "0", so the device's player compares equal whichever server the user
  // was read at.
  return user == "0" ? Owner{} : Owner{server, user};
}

double sentPercent(const std::string& value) {
  // Narrowed to float and widened again: 33.333333 becomes about 33.333332. Both sides of a
  // comparison must pass through here, or equal percentages would differ in their last digits.
  return static_cast<double>(static_cast<float>(std::strtod(value.c_str(), nullptr)));
}

bool sameRecord(const Made& one, const Made& other, double tolerance) {
  if (one.isScore != other.isScore || one.id != other.id) return false;
  // Scores compare as whole numbers, so the way the text is written does not matter; the tolerance
  // is for percentages alone.
  if (one.isScore) return std::atoll(one.value.c_str()) == std::atoll(other.value.c_str());
  return std::fabs(sentPercent(one.value) - sentPercent(other.value)) <= tolerance;
}

bool saysPercent(const std::string& shown, const std::string& sent) {
  // Half a unit of the last decimal shown, widened by a hair for the binary form of both figures.
  const double halfUnit = 0.5 * std::pow(10.0, -decimalsOf(shown));
  // For "33.33" the half unit is 0.005 and the distance to 33.333333 about 0.0033, so it matches;
  // for "33.0" the half unit is 0.05 and the distance about 0.33, so it does not.
  return std::fabs(std::strtod(shown.c_str(), nullptr) - sentPercent(sent)) <= halfUnit * (1 + 1e-9) + 1e-9;
}

// Unlike the other at(), this one adds no entry for a server not met yet: it answers a shared
// default, undecided and playing as "0".
const ServerAccount& PlayerModel::at(ServerName server) const {
  static const ServerAccount kUnknown;
  const auto found = servers_.find(server);
  return found != servers_.end() ? found->second : kUnknown;
}

std::set<Owner> PlayerModel::players(const std::optional<ServerName>& server) const {
  std::set<Owner> players;
  // Without a server the stored options decide, and they may belong to any of the store owners, so
  // the players of all of them are candidates. The set folds the "0" of several servers into one
  // device's player.
  for (const std::optional<ServerName>& owner :
       server ? std::set<std::optional<ServerName>>{server} : storeOwners_) {
    if (!owner) {
      players.insert(Owner{});
      continue;
    }
    for (const std::string& user : at(*owner).current) players.insert(ownerAt(*owner, user));
  }
  return players;
}

void PlayerModel::add(const Made& made, std::set<Owner> owners, bool maybe, int step) {
  // addStray widens the records already made; this widens those made after it, so the order of the
  // two calls does not matter.
  for (const auto& [stray, inPlaceOf] : strays_) {
    if (owners.count(stray) != 0) owners.insert(inPlaceOf.begin(), inPlaceOf.end());
  }
  records_.push_back({made, std::move(owners), maybe, step, false, false, false});
}

void PlayerModel::addStray(const Owner& stray, const std::set<Owner>& inPlaceOf) {
  strays_[stray].insert(inPlaceOf.begin(), inPlaceOf.end());
  for (const Owner& owner : inPlaceOf) mayGoTo(stray, owner);
}

void PlayerModel::mayBeAdoptedBy(const Owner& owner) { mayGoTo(Owner{}, owner); }

void PlayerModel::mayGoTo(const Owner& from, const Owner& to) {
  for (ModelRecord& record : records_) {
    // The old owner stays a candidate: this only widens the choice, and narrowing is left to
    // whoever edits the records.
    if (record.owners.count(from) != 0) record.owners.insert(to);
  }
}

// The pointer leads into records_, so a later add() may leave it dangling.
ModelRecord* PlayerModel::find(const Made& made, const std::set<Owner>& owners, double tolerance) {
  ModelRecord* found = nullptr;
  for (ModelRecord& record : records_) {
    bool candidate = false;
    for (const Owner& owner : owners) candidate = candidate || record.owners.count(owner) != 0;
    if (!candidate || !sameRecord(record.made, made, tolerance)) continue;
    // A record known to be the owner's comes before one that may be.
    if (found == nullptr || (found->maybe && !record.maybe) || (found->owners.size() > record.owners.size()))
      found = &record;
  }
  return found;
}

bool PlayerModel::holds(const std::vector<Entry>& entries, const Owner& owner, const Made& made) {
  for (const Entry& entry : entries) {
    if (entry.owner != owner || entry.made.isScore != made.isScore || entry.made.id != made.id) continue;
    // The entry holds the text the server wrote, perhaps rounded, so its decimals set the
    // precision and the order of the arguments matters.
    if (made.isScore ? sameRecord(entry.made, made, 0) : saysPercent(entry.made.value, made.value))
      return true;
  }
  return false;
}

bool PlayerModel::wasKept(const Owner& owner, const Made& made) const { return holds(kept_, owner, made); }

void PlayerModel::acknowledged(const Owner& owner, const Made& made, bool surely) {
  (surely ? surelyAcknowledged_ : perhapsAcknowledged_).push_back({owner, made});
}

bool PlayerModel::wasAcknowledged(const Owner& owner, const Made& made, bool surely) const {
  // Asking with `surely` false accepts both lists, since a sure acknowledgement is also a possible
  // one.
  return holds(surelyAcknowledged_, owner, made) || (!surely && holds(perhapsAcknowledged_, owner, made));
}

bool PlayerModel::atLeastAsGood(const Made& other, const Made& made) {
  if (other.isScore != made.isScore || other.id != made.id) return false;
  if (!made.isScore) return sentPercent(other.value) >= sentPercent(made.value);
  const long long score = std::atoll(made.value.c_str());
  const long long otherScore = std::atoll(other.value.c_str());
  // Equal scores are settled here, without relying on what the board's order says of a tie.
  return otherScore == score || beats(made.id, otherScore, score);
}

std::vector<const ModelRecord*> PlayerModel::bestRecords() const {
  std::map<std::tuple<Owner, bool, std::string>, const ModelRecord*> best;
  for (const ModelRecord& record : records_) {
    // A record that may not exist, or with several possible owners, would set a best that no
    // server can be held to.
    if (record.maybe || record.owners.size() != 1) continue;
    const Made& made = record.made;
    const ModelRecord*& kept = best[{*record.owners.begin(), made.isScore, made.id}];
    // The map starts each key at null, so the first record is taken. Later ones replace it only
    // when strictly better: of 25, 40 and 40 percent, the first 40 stays.
    if (kept == nullptr || !atLeastAsGood(kept->made, made)) kept = &record;
  }
  std::vector<const ModelRecord*> records;
  for (const auto& [key, record] : best) records.push_back(record);
  return records;
}

}  // namespace paths
