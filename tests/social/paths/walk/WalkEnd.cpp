// Walk: the end of a walk: every server answers, the client starts at each server with records
// waiting, and the player signs in to each account the player knows with records waiting; then
// every record must be at its account's server.
#include <algorithm>
#include <iterator>
#include <ostream>

#include "tests/social/paths/walk/Walk.h"

namespace paths {

bool Walk::drain(int& number) {
  out_ << "the end: every server answers, the client starts at each, and the player signs in to each account "
          "with records waiting\n";
  auto waits = [this](const ModelRecord& record) {
    return !record.maybe && !record.sentByAnotherBuild &&
           std::none_of(record.owners.begin(), record.owners.end(), [&](const Owner& owner) {
             return !owner.isDevicePlayer() && heldFor(owner, record.made, nullptr);
           });
  };
  std::vector<Step> ends;
  // The device's player's records go with the next login.
  const bool poolWaits = std::any_of(
      model_.records().begin(), model_.records().end(),
      [&](const ModelRecord& record) { return waits(record) && record.owners == std::set<Owner>{Owner{}}; });
  if (poolWaits) {
    Step adopt;
    adopt.server = ServerName::X;
    adopt.account = model_.at(ServerName::X).accounts.empty() ? AccountStep::NewAccount : AccountStep::SignIn;
    ends.push_back(adopt);
  }
  // The client sends what it holds for each server's accounts, with their own tokens where it keeps
  // them; then the player signs in to the accounts that still wait, knowing each but the strays.
  std::set<ServerName> starts;
  std::set<Owner> signIns;
  for (const ModelRecord& record : model_.records()) {
    if (!waits(record)) continue;
    for (const Owner& owner : record.owners) {
      if (owner.isDevicePlayer() || owner.server == ServerName::V || model_.forgotten().count(owner) != 0)
        continue;
      starts.insert(*owner.server);
      if (!model_.isStray(owner)) signIns.insert(owner);
    }
  }
  for (ServerName name : starts) {
    Step start;
    start.server = name;
    ends.push_back(start);
  }
  for (const Owner& owner : signIns) {
    Step signIn;
    signIn.server = owner.server;
    signIn.account = AccountStep::SignIn;
    std::vector<std::string> known;
    for (const std::string& user : model_.at(*owner.server).accounts) {
      const Owner each{*owner.server, user};
      if (!model_.isStray(each) && model_.forgotten().count(each) == 0) known.push_back(user);
    }
    signIn.signInRank =
        static_cast<int>(std::distance(known.begin(), std::find(known.begin(), known.end(), owner.user)));
    ends.push_back(signIn);
  }
  bool held = true;
  for (const Step& end : ends) {
    held = take(++number, end) && held;
    if (!held && !keepGoing_) return false;
  }
  faults_.clear();
  return allDelivered() && held;
}

bool Walk::allDelivered() {
  for (const ModelRecord& record : model_.records()) {
    if (record.maybe || record.sentByAnotherBuild) continue;
    bool atServer = false;
    bool forgotten = false;
    for (const Owner& owner : record.owners) {
      atServer = atServer || (!owner.isDevicePlayer() && heldFor(owner, record.made, nullptr));
      forgotten = forgotten || model_.forgotten().count(owner) != 0;
    }
    if (atServer || forgotten) continue;
    if (record.owners == std::set<Owner>{Owner{}}) {
      fault("the device's player's " + describe(record.made) + " (step " + std::to_string(record.step) +
            ") was never adopted by a login");
      continue;
    }
    const std::string whose = describe(record.owners);
    fault("the " + describe(record.made) + " of " + whose + " (step " + std::to_string(record.step) +
          ") never reached its server");
  }
  for (const std::string& found : faults_) out_ << "  FAULT: " << found << "\n";
  return faults_.empty();
}

}  // namespace paths
