// Walk: the judgements of a step: what each server kept and was sent, the notices, the log, the
// stored values and the device's records, against the model.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "tests/social/paths/walk/ClientLogLines.h"
#include "tests/social/paths/walk/Walk.h"
#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

// The percentage as a server writes it in its answer: kept at its decimals, written with the step's.
std::string echoed(const std::string& kept, bool wholePercents) {
  if (!wholePercents) return kept;
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << std::strtod(kept.c_str(), nullptr);
  return text.str();
}

// The user named in a greeting ("Welcome back, Kicker 1001", "Hi Kicker 1001! You have ..."), or "".
std::string greeted(const std::string& notice) {
  constexpr const char* kName = "Kicker ";
  const size_t name = notice.find(kName);
  if (notice.find("Welcome back, ") == std::string::npos && notice.find("notice Hi ") == std::string::npos)
    return "";
  if (name == std::string::npos) return "";
  const size_t start = name + std::char_traits<char>::length(kName);
  size_t end = start;
  while (end < notice.size() && std::isdigit(static_cast<unsigned char>(notice[end])) != 0) ++end;
  return notice.substr(start, end - start);
}

}  // namespace

void Walk::checkServers(int number, const Step& step, bool killed) {
  answerCut_ = false;
  for (ServerName name : kStandinNames) {
    standin::StandinServer& server = servers_->server(name);
    std::vector<standin::KeptRecord> kept = server.keptRecords();
    size_t& read = keptRead_[name];
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(read, kept.size())));
    read += kept.size();
    const ServerReceipts receipts = receiptsOf(server.requests(), std::move(kept));
    server.clearRequests();
    for (const standin::RecordedRequest& request : receipts.requests)
      answerCut_ = answerCut_ || request.health == "cut";
    if (step.build != Build::PreviousRelease) checkSignatures(name, receipts.requests);
    checkKept(number, step, name, receipts.kept, killed);
  }
}

void Walk::checkSignatures(ServerName name, const std::vector<standin::RecordedRequest>& requests) {
  const std::string where = nameOf(name);
  for (const standin::RecordedRequest& request : requests) {
    const std::string what = request.method + " " + request.path;
    if (request.path.find("//") != std::string::npos)
      fault(where + " was sent a request with an empty part: " + what);
    if (request.signatureOutcome == "ok") continue;
    const std::optional<std::string> token = tokenOf(request);
    const auto issuer = token ? servers_->accountOfToken(*token) : std::nullopt;
    const Owner owner = issuer ? Owner{issuer->server, issuer->userId} : Owner{};
    const auto previous = issuer ? previousReleaseAccounts_.find(owner) : previousReleaseAccounts_.end();
    if (previous != previousReleaseAccounts_.end() && !previous->second &&
        WalkServers::host(issuer->server) == WalkServers::host(name)) {
      out_ << "  (" << where << " was sent the previous release's token of " << describe(owner)
           << ", kept for any port of the host)\n";
    } else if (issuer && issuer->server != name) {
      fault(where + " was sent the token of " + describe(owner) + " (" + what + ")");
    } else if (issuer && issuer->refused) {
      out_ << "  (" << where << " refused the token it took back from " << describe(owner) << ": " << what
           << ")\n";
    } else {
      fault(where + " could not verify " + what + ": " + request.signatureOutcome);
    }
  }
}

void Walk::checkKept(int number, const Step& step, ServerName name, const std::vector<KeptEntry>& kept,
                     bool killed) {
  const bool thisBuild = step.build != Build::PreviousRelease;
  const bool stepServer = step.server == name;
  const std::string where = nameOf(name);
  // Acknowledgements take effect once every entry of their request was seen: a batch that holds a
  // record twice is one send.
  std::vector<std::pair<Owner, Made>> surely;
  std::vector<std::pair<Owner, Made>> perhaps;
  std::optional<size_t> request;
  auto settle = [&] {
    for (const auto& [owner, made] : surely) model_.acknowledged(owner, made, true);
    for (const auto& [owner, made] : perhaps) model_.acknowledged(owner, made, false);
    surely.clear();
    perhaps.clear();
  };
  for (const KeptEntry& entry : kept) {
    const standin::KeptRecord& record = entry.record;
    if (record.request != request) settle();
    request = record.request;
    if (record.madeElsewhere || !record.account) continue;
    // A list of where every achievement stands names those not started at 0 %: no record.
    if (!record.isScore && std::strtod(record.value.c_str(), nullptr) <= 0) continue;
    const Owner owner = ownerAt(name, *record.account);
    const Made made{record.isScore, record.id, record.value};
    out_ << "  " << where << " kept the " << describe(made) << " as " << describe(owner) << "'s"
         << (entry.answeredWhole ? ", and answered it whole" : "") << "\n";
    // The server keeps a percentage at its own precision: a record is the one it says.
    ModelRecord* found = nullptr;
    for (ModelRecord& candidate : model_.records()) {
      if (candidate.owners.count(owner) == 0 || candidate.made.isScore != made.isScore ||
          candidate.made.id != made.id)
        continue;
      const bool says =
          made.isScore ? sameRecord(candidate.made, made, 0) : saysPercent(made.value, candidate.made.value);
      if (says && (found == nullptr || (found->maybe && !candidate.maybe))) found = &candidate;
    }
    if (found == nullptr && thisBuild) {
      fault(where + " kept the " + describe(made) + " as " + describe(owner) + "'s, who never made it");
    } else if (found == nullptr) {
      model_.add(made, {owner}, false, number);
    } else if (thisBuild) {
      // A stray's record may be sent for the account it stands in place of and still wait as the
      // stray's: it keeps both homes.
      if (std::none_of(found->owners.begin(), found->owners.end(),
                       [this](const Owner& each) { return model_.isStray(each); }))
        found->owners = {owner};
      found->maybe = false;
    } else {
      // The previous release sends what it takes for its player's and may leave the row where it
      // was (the device's player's, say): the record is that account's too, not that account's alone.
      found->owners.insert(owner);
      found->maybe = false;
    }
    // The game network's catch-up at a login sends every best score again, as it should: only the
    // client's own sends are held to once.
    if (step.build == Build::Client && model_.wasAcknowledged(owner, made, true))
      fault(where + " kept the " + describe(made) + " of " + describe(owner) +
            " again, after it answered it whole");
    model_.kept(owner, made);
    if (!entry.answeredWhole) continue;
    // An answer with nothing in it takes what was sent; an echo says what the server holds: a
    // percentage at the precision its text shows, a score of its own as good or better. An answer
    // naming another user's rows has two readings.
    bool says = true;
    bool oneReading = true;
    if (!entry.answeredEmpty && !made.isScore && found != nullptr)
      says = saysPercent(echoed(made.value, stepServer && step.echoesWholePercents), found->made.value);
    if (!entry.answeredEmpty && made.isScore && stepServer && step.scoreAnswer == ScoreAnswer::OtherUser)
      oneReading = false;
    if (!says) continue;
    // The client writes the answer down when it lives on and has room.
    const bool written = thisBuild && !killed && step.freeKiB == 0 && oneReading;
    (written ? surely : perhaps).push_back({owner, made});
  }
  settle();
}

void Walk::checkNotice(const std::string& line, const std::set<Owner>& players,
                       const std::string& lastLogin) {
  const std::vector<std::string> parts = wordsOf(line);
  if (line.starts_with("notice Achievement Unlocked!") && parts.size() == 5) {
    const std::string& achievement = parts[3];
    const double percent = sentPercent(parts[4]);
    if (players.empty()) return;
    // Progress the device holds for each candidate (its alone).
    for (const Owner& player : players) {
      double held = -1;
      for (const ModelRecord& record : model_.records()) {
        if (record.made.isScore || record.made.id != achievement || !record.onDevice ||
            record.owners != std::set<Owner>{player})
          continue;
        held = std::max(held, sentPercent(record.made.value));
      }
      if (static_cast<float>(held) < static_cast<float>(percent)) return;
    }
    fault("\"Achievement Unlocked!\" again for " + parts[4] + " % of " + achievement +
          ", which the device held already");
    return;
  }
  const std::string user = greeted(line);
  if (user.empty()) return;
  const bool named = !lastLogin.empty()
                         ? user == lastLogin
                         : std::any_of(players.begin(), players.end(),
                                       [&](const Owner& player) { return player.user == user; });
  if (!named)
    fault("the player read \"" + line.substr(7) + "\", naming another account than " +
          (lastLogin.empty() ? std::string("the device's") : "the login's, " + lastLogin));
}

void Walk::checkStoredAccount(ServerName server) {
  std::ifstream file(setup_.documents / "UserDefaults.json");
  const nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
  const nlohmann::json* owner = stored.is_object() && stored.contains(ZuraDuzavUserOptionAccountServer)
                                    ? &stored[ZuraDuzavUserOptionAccountServer]
                                    : nullptr;
  std::optional<std::optional<ServerName>> held;
  if (owner == nullptr) {
    held.emplace(std::nullopt);
  } else if (owner->is_string()) {
    for (ServerName name : kServerNames) {
      if (owner->get<std::string>() == servers_->origin(name)) held.emplace(name);
    }
  }
  if (!held || model_.storeOwners().count(*held) == 0) {
    fault("after a start at " + nameOf(server) + " the stored values keep the account of " +
          (owner != nullptr ? owner->dump() : std::string("no server")) + ", not of " +
          servers_->origin(server));
    return;
  }
  model_.storeOwners() = {*held};
}

void Walk::checkVerdicts() {
  if (answerCut_) return;
  std::ifstream log(setup_.documents / "log.txt");
  for (std::string line; std::getline(log, line);) {
    if (tellsOfACutAnswer(line)) fault("no server cut an answer, and the client's log says: " + line);
  }
}

void Walk::checkDevice(const Step& step, bool startedWhole, bool killed) {
  const DeviceRecords device = readDeviceRecords(setup_.documents / "rivez_offline", work_ / "device-copy");
  if (!device.readable) return;
  const bool thisBuild = step.build != Build::PreviousRelease;
  if (device.integrity != "ok") fault("the offline database fails its integrity check: " + device.integrity);
  for (const std::string& key : device.doubled) {
    if (startedWhole) fault("the device holds one key twice: " + key);
  }
  for (const DeviceRow& row : device.rows) {
    const std::string user = userOf(row);
    if (row.keyedByServer && !row.server && startedWhole)
      fault("the device keeps a record with no server: " + describe(row));
    if (row.server && user == "0" && !row.server->empty())
      fault("the device's player's " + describe(row) + " names a server");
    const std::set<Owner> owners = ownersOfRow(row);
    // A record kept under a server is of an account that server has.
    if (owners.size() == 1 && !owners.begin()->isDevicePlayer() && !isAccount(*owners.begin()->server, user))
      fault(nameOf(*owners.begin()->server) + " has no account " + user +
            ", and the device keeps one's record under it: " + describe(row));
    const Made made{row.isScore, row.id, row.value};
    ModelRecord* record = model_.find(made, owners, kEchoTolerance);
    if (record == nullptr) {
      const std::string whose = describe(owners);
      fault("the device keeps a record " + whose + " never made: " + describe(row));
      continue;
    }
    // A stray's row keeps the accounts the stray stands in for as homes of its record.
    std::set<Owner> narrowed;
    for (const Owner& owner : record->owners) {
      if (owners.count(owner) != 0) narrowed.insert(owner);
    }
    for (const auto& [stray, inPlaceOf] : model_.strays()) {
      if (narrowed.count(stray) == 0) continue;
      for (const Owner& owner : inPlaceOf) {
        if (record->owners.count(owner) != 0) narrowed.insert(owner);
      }
    }
    record->owners = narrowed;
    record->maybe = false;
    record->onDevice = true;
    // A record the device held waiting is taken as sent only on a whole answer that says so. Only its
    // owner's best on the board counts: a better one makes the others needless, as sent.
    const bool best = std::none_of(device.rows.begin(), device.rows.end(), [&](const DeviceRow& other) {
      return &other != &row && other.userId == row.userId && other.server == row.server && other.isScore &&
             row.isScore && other.id == row.id &&
             !PlayerModel::atLeastAsGood({true, row.id, row.value}, {true, other.id, other.value});
    });
    if (thisBuild && record->seenWaiting && !row.pending && best) {
      const bool told = std::any_of(narrowed.begin(), narrowed.end(), [&](const Owner& owner) {
        return model_.wasAcknowledged(owner, record->made, false);
      });
      if (!told)
        fault("the device takes the " + describe(record->made) + " of " + describe(*narrowed.begin()) +
              " as sent, and no server answered that it has it");
    }
    record->seenWaiting = row.pending;
  }
  // A score the player was told was saved is on the device.
  for (const std::pair<std::set<Owner>, Made>& saved : savedLocally_) {
    const bool kept =
        killed || std::any_of(device.rows.begin(), device.rows.end(), [&](const DeviceRow& row) {
          const std::set<Owner> rowOwners = ownersOfRow(row);
          return sameRecord({row.isScore, row.id, row.value}, saved.second, 0) &&
                 std::any_of(saved.first.begin(), saved.first.end(),
                             [&](const Owner& owner) { return rowOwners.count(owner) != 0; });
        });
    if (!kept)
      fault("the player was told the " + describe(saved.second) +
            " was saved locally, and the device has it not");
  }
  if (thisBuild) checkRecordsHeld(device);
}

bool Walk::heldFor(const Owner& owner, const Made& made, const DeviceRecords* device) const {
  for (const ModelRecord& record : model_.records()) {
    if (record.owners.count(owner) == 0 || !PlayerModel::atLeastAsGood(record.made, made)) continue;
    if (model_.wasKept(owner, record.made)) return true;
  }
  if (device == nullptr) return false;
  // A percentage waiting may be a server's echo, rounded.
  return std::any_of(device->rows.begin(), device->rows.end(), [&](const DeviceRow& row) {
    if (!row.pending || row.isScore != made.isScore || row.id != made.id ||
        ownersOfRow(row).count(owner) == 0)
      return false;
    return row.isScore ? PlayerModel::atLeastAsGood({true, row.id, row.value}, made)
                       : sentPercent(row.value) + kEchoTolerance >= sentPercent(made.value);
  });
}

void Walk::checkRecordsHeld(const DeviceRecords& device) {
  for (const ModelRecord& record : model_.records()) {
    if (record.maybe || record.sentByAnotherBuild) continue;
    const bool held = std::any_of(record.owners.begin(), record.owners.end(), [&](const Owner& owner) {
      return model_.forgotten().count(owner) != 0 || heldFor(owner, record.made, &device);
    });
    if (held) continue;
    const std::string whose = describe(record.owners);
    fault("the " + describe(record.made) + " of " + whose + " (step " + std::to_string(record.step) +
          ") is neither at its server nor waiting on the device");
  }
}

}  // namespace paths
