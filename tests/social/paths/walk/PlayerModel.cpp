// PlayerModel: the player's accounts and records as the walk knows them.
#include "tests/social/paths/walk/PlayerModel.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {

double sentPercent(const std::string& value) {
  return static_cast<double>(static_cast<float>(std::strtod(value.c_str(), nullptr)));
}

bool sameRecord(const Made& one, const Made& other, double tolerance) {
  if (one.isScore != other.isScore || one.id != other.id) return false;
  if (one.isScore) return std::atoll(one.value.c_str()) == std::atoll(other.value.c_str());
  return std::fabs(sentPercent(one.value) - sentPercent(other.value)) <= tolerance;
}

std::set<std::string> PlayerModel::players(const std::optional<ServerName>& server) const {
  if (server) return servers_.count(*server) != 0 ? at(*server).current : std::set<std::string>{"0"};
  std::set<std::string> players;
  for (const std::optional<ServerName>& owner : storeOwners_) {
    if (!owner || servers_.count(*owner) == 0) {
      players.insert("0");
    } else {
      players.insert(at(*owner).current.begin(), at(*owner).current.end());
    }
  }
  return players;
}

void PlayerModel::add(const Made& made, std::set<std::string> owners, bool maybe, int step) {
  records_.push_back({made, std::move(owners), maybe, step});
}

void PlayerModel::mayBeAdoptedBy(const std::string& userId) {
  for (ModelRecord& record : records_) {
    if (record.owners.count("0") != 0) record.owners.insert(userId);
  }
}

ModelRecord* PlayerModel::find(const Made& made, const std::string& account, double tolerance) {
  ModelRecord* found = nullptr;
  for (ModelRecord& record : records_) {
    if (record.owners.count(account) == 0 || !sameRecord(record.made, made, tolerance)) continue;
    // A record known to be the account's comes before one that may be.
    if (found == nullptr || (found->maybe && !record.maybe) || (found->owners.size() > record.owners.size()))
      found = &record;
  }
  return found;
}

bool PlayerModel::wasDelivered(const std::string& account, const Made& made) const {
  for (const Delivery& delivery : delivered_) {
    if (delivery.account == account && sameRecord(delivery.made, made, 1e-4)) return true;
  }
  return false;
}

bool PlayerModel::wasAcknowledged(const Delivery& delivery) const {
  for (const Delivery& earlier : acknowledged_) {
    if (earlier.account == delivery.account && sameRecord(earlier.made, delivery.made, 1e-4)) return true;
  }
  return false;
}

std::vector<const ModelRecord*> PlayerModel::bestRecords() const {
  std::map<std::tuple<std::string, bool, std::string>, const ModelRecord*> best;
  for (const ModelRecord& record : records_) {
    if (record.maybe || record.owners.size() != 1) continue;
    const Made& made = record.made;
    const ModelRecord*& kept = best[{*record.owners.begin(), made.isScore, made.id}];
    if (kept == nullptr) {
      kept = &record;
    } else if (made.isScore
                   ? beats(made.id, std::atoll(made.value.c_str()), std::atoll(kept->made.value.c_str()))
                   : sentPercent(made.value) > sentPercent(kept->made.value)) {
      kept = &record;
    }
  }
  std::vector<const ModelRecord*> records;
  for (const auto& [key, record] : best) records.push_back(record);
  return records;
}

}  // namespace paths
