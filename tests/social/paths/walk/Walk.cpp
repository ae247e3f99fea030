// Walk: a plan run against the servers with the model beside it.
#include "tests/social/paths/walk/Walk.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

// A percentage the device keeps may be a server's echo of one the player made, rounded to two
// decimals.
constexpr double kEchoTolerance = 0.006;
constexpr double kExact = 1e-4;

std::string describe(const Made& made) {
  return made.isScore ? "score " + made.value + " on " + made.id : made.value + " % of " + made.id;
}

std::string userOf(const DeviceRow& row) { return std::atoll(row.userId.c_str()) <= 0 ? "0" : row.userId; }

std::string joined(const std::set<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : " or ") + value;
  return text;
}

// The words of a line.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> found;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) found.push_back(word);
  return found;
}

std::filesystem::path fixtureFolder(Origin origin) {
  const std::filesystem::path fixtures =
      std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/previous-release";
  return fixtures / (origin == Origin::LoggedInPlayer ? "logged-in-player" : "no-server-player");
}

}  // namespace

Walk::Walk(WalkPlan plan, Programs programs, std::filesystem::path work, bool ownNetwork, bool keepGoing,
           std::ostream& out)
    : plan_(std::move(plan)),
      programs_(std::move(programs)),
      work_(std::move(work)),
      keepGoing_(keepGoing),
      out_(out) {
  std::filesystem::create_directories(work_);
  servers_ = std::make_unique<WalkServers>(ownNetwork, work_);
  setup_.documents = work_ / "documents";
  setup_.bundle = work_ / "bundle";
  setup_.caFile = servers_->caFile();
  setup_.workFolder = work_;
  writeBundle(setup_.bundle);
  if (!servers_->onDefaultPort())
    notes_.push_back(
        "X does not listen on the default port here: its spelling with the port written out is "
        "mixed case without the final \"/\" instead");
}

Walk::~Walk() = default;

bool Walk::run() {
  out_ << "walk of seed " << plan_.seed << ", " << plan_.steps.size() << " steps, from "
       << describe(plan_.origin) << "\n";
  for (ServerName name : kServerNames)
    out_ << "  " << nameOf(name) << " is " << servers_->url(name, 0) << "\n";
  startFrom(plan_.origin);
  int number = 0;
  int firstBroken = 0;
  for (const Step& step : plan_.steps) {
    if (!take(++number, step) && firstBroken == 0) firstBroken = number;
    if (firstBroken != 0 && !keepGoing_) break;
  }
  if ((firstBroken == 0 || keepGoing_) && !drain(number) && firstBroken == 0) firstBroken = number;
  for (const std::string& note : notes_) out_ << "note: " << note << "\n";
  if (firstBroken == 0) {
    out_ << "The model held: every record ended at its account and server.\n";
  } else {
    out_ << "The walk broke the model at step " << firstBroken
         << " (above). Replay it with:\n  tests/paths-run --seed " << plan_.seed << " --steps "
         << plan_.steps.size() << "\n";
  }
  return firstBroken == 0;
}

void Walk::startFrom(Origin origin) {
  // A folder a walk before left goes: the walk starts from its origin alone.
  std::filesystem::remove_all(setup_.documents);
  std::filesystem::create_directories(setup_.documents);
  if (origin == Origin::FreshInstall) return;
  for (const char* file : {"UserDefaults.json", "Keychain.json", "rivez_offline"}) {
    std::filesystem::copy_file(fixtureFolder(origin) / file, setup_.documents / file);
  }
  // What the previous release kept: its records as they stand, those it sent counted as at the server.
  for (const DeviceRow& row : readDeviceRecords(setup_.documents / "rivez_offline").rows) {
    const Made made{row.isScore, row.id, row.value};
    model_.add(made, {userOf(row)}, false, 0);
    if (!row.pending) model_.delivered({userOf(row), made});
  }
  if (origin == Origin::LoggedInPlayer) {
    ServerAccount& w = model_.at(ServerName::W);
    w = {{Approval::Yes}, {"1001"}, {"1001"}};
    model_.storeOwners() = {ServerName::W};
  }
}

bool Walk::take(int number, const Step& step) {
  out_ << "step " << number << ": " << describe(step);
  if (step.server) out_ << " [" << servers_->url(*step.server, step.spelling) << "]";
  out_ << "\n";
  const std::string& program = step.build == Build::PreviousRelease ? programs_.previousGame
                               : step.build == Build::Game          ? programs_.game
                                                                    : programs_.driver;
  if (program.empty()) {
    out_ << "  skipped: "
         << (step.build == Build::PreviousRelease ? "the previous release's" : "this release's")
         << " game is not at hand\n";
    return true;
  }
  Step taken = step;
  if (taken.freeKiB != 0 && !canTightenDocuments(programs_)) {
    taken.freeKiB = 0;
    out_ << "  its documents stay on the ordinary disk: no mount namespace can be made here\n";
  }
  servers_->setHealth(step.server, step);
  setup_.serverUrl =
      step.server ? std::optional<std::string>(servers_->url(*step.server, step.spelling)) : std::nullopt;
  const std::vector<std::string> accountsBefore =
      step.server ? servers_->accountsMade(*step.server) : std::vector<std::string>();

  faults_.clear();
  if (step.build == Build::Client) {
    std::optional<std::string> signedInAs;
    std::optional<std::string> credentials;
    if (step.account == AccountStep::SignIn) {
      const std::set<std::string>& accounts = model_.at(*step.server).accounts;
      if (accounts.empty()) {
        out_ << "  the device has no account at " << nameOf(*step.server) << " to sign in to\n";
      } else {
        auto chosen = accounts.begin();
        std::advance(chosen, step.signInRank % static_cast<int>(accounts.size()));
        signedInAs = *chosen;
        const standin::StandinServer::Account account{*chosen, "", ""};
        credentials =
            standin::StandinServer::emailOf(account) + ":" + standin::StandinServer::passwordOf(account);
        out_ << "  signs in as " << *chosen << "\n";
      }
    }
    const RunOutcome outcome = runClient(programs_, setup_, taken, credentials);
    servers_->readAccounts();
    for (const std::string& line : outcome.lines) out_ << "  | " << line << "\n";
    if (outcome.hung) fault("the client did not end within its bound");
    if (!outcome.killed && !outcome.hung && !outcome.said("idle"))
      fault("the client ended (status " + std::to_string(outcome.status) + ") before it was idle");
    observeClient(number, taken, outcome, signedInAs, accountsBefore);
    checkServers(number, taken, outcome.killed);
    checkVerdicts();
    if (step.server && outcome.said("started")) checkStoredAccount(*step.server);
    checkDevice(taken, outcome.said("started"));
  } else {
    setup_.bundle = std::filesystem::path(program).parent_path() / "bundle";
    const RunOutcome outcome = runGame(program, setup_);
    servers_->readAccounts();
    setup_.bundle = work_ / "bundle";
    out_ << "  the game ended with status " << outcome.status << (outcome.hung ? " (stopped)" : "") << "\n";
    if (step.build == Build::Game && (outcome.hung || outcome.status != 0))
      fault("this release's game failed");
    observeOtherBuild(step, accountsBefore);
    learnGameRecords(number);
    checkServers(number, taken, false);
    if (step.build == Build::Game) checkVerdicts();
    checkDevice(taken, step.build == Build::Game && outcome.status == 0);
  }
  for (const std::string& found : faults_) out_ << "  FAULT: " << found << "\n";
  return faults_.empty();
}

void Walk::observeClient(int number, const Step& step, const RunOutcome& outcome,
                         const std::optional<std::string>& signedInAs,
                         const std::vector<std::string>& accountsBefore) {
  const bool started = outcome.said("started");
  const bool asked = outcome.said("asked");
  const bool ended = outcome.said("idle");
  if (step.server) {
    ServerAccount& server = model_.at(*step.server);
    if (started) {
      model_.storeOwners() = {*step.server};
    } else {
      model_.storeOwners().insert(*step.server);
    }
    if (asked && server.approval.count(Approval::Undecided) == 0) {
      fault("asked about the service at " + nameOf(*step.server) + ", where the player had answered it");
    }
    if (!asked && ended && server.approval == std::set<Approval>{Approval::Undecided}) {
      fault(nameOf(*step.server) + " was never answered for, and the player was not asked about it");
    }
    const Approval answer = step.approves ? Approval::Yes : Approval::No;
    if (asked) {
      // The answer is kept once the run went on past it.
      if (ended)
        server.approval = {answer};
      else
        server.approval.insert(answer);
    }
  }
  bool afterAccountStep = false;
  for (const std::string& line : outcome.lines) {
    if (line.starts_with("account ")) afterAccountStep = true;
    if (line.starts_with("login ")) observeLogin(step, line, afterAccountStep, signedInAs, accountsBefore);
    if (line.starts_with("logout ") && step.server) {
      ServerAccount& server = model_.at(*step.server);
      server.current = {"0"};
      server.approval = {Approval::No};
    }
  }
  if (step.server && outcome.killed) {
    // Whatever the server did before the kill may have been kept: the accounts it made, a logout.
    ServerAccount& server = model_.at(*step.server);
    for (const std::string& made : servers_->accountsMade(*step.server)) {
      if (std::find(accountsBefore.begin(), accountsBefore.end(), made) != accountsBefore.end()) continue;
      server.accounts.insert(made);
      server.current.insert(made);
      model_.mayBeAdoptedBy(made);
    }
    if (signedInAs) server.current.insert(*signedInAs);
    if (step.account == AccountStep::Logout || step.account == AccountStep::SignIn) {
      server.current.insert("0");
      server.approval.insert(Approval::No);
      server.approval.insert(Approval::Yes);
    }
    if (step.account == AccountStep::NewAccount || step.account == AccountStep::SignIn)
      server.approval.insert(Approval::Yes);
  }
  observeRecords(number, step, outcome);
}

void Walk::observeLogin(const Step& step, const std::string& line, bool afterAccountStep,
                        const std::optional<std::string>& signedInAs,
                        const std::vector<std::string>& accountsBefore) {
  const std::vector<std::string> parts = words(line);
  if (parts.size() < 3 || !step.server) return;
  const std::string& user = parts[1];
  ServerAccount& server = model_.at(*step.server);
  const std::string where = nameOf(*step.server);
  if (parts[2] == "offline") {
    if (server.current.count(user) == 0)
      fault("a login at " + where + " that failed left the player as " + user + ", not as " +
            joined(server.current));
    return;
  }
  const bool isNew = std::find(accountsBefore.begin(), accountsBefore.end(), user) == accountsBefore.end() &&
                     server.accounts.count(user) == 0;
  if (servers_->serverOfUser(user) != step.server) {
    fault("a login at " + where + " got user " + user + ", who is no account of " + where);
  } else if (afterAccountStep && step.account == AccountStep::SignIn && signedInAs && user != *signedInAs) {
    fault("signed in as " + *signedInAs + " at " + where + ", the login got " + user);
  } else if (afterAccountStep && step.account == AccountStep::NewAccount && !isNew) {
    fault("asked for a new account at " + where + ", the login got the device's account " + user);
  } else if (!afterAccountStep && !isNew && server.current.count(user) == 0) {
    fault("the login at " + where + " got " + user + ", while the device was logged in there as " +
          joined(server.current));
  } else if (!afterAccountStep && isNew && server.current.count("0") == 0 &&
             server.approval.count(Approval::Undecided) == 0) {
    fault("the login at " + where + " made a new account, " + user +
          ", while the device was logged in there as " + joined(server.current));
  }
  server.current = {user};
  server.accounts.insert(user);
  server.approval = {Approval::Yes};
  model_.mayBeAdoptedBy(user);
  thisBuildHosts_.insert(WalkServers::host(*step.server));
}

void Walk::observeRecords(int number, const Step& step, const RunOutcome& outcome) {
  const std::set<std::string> players = model_.players(step.server);
  size_t next = 0;  // the step's record the lines speak of
  for (size_t index = 0; index < outcome.lines.size(); ++index) {
    const std::vector<std::string> parts = words(outcome.lines[index]);
    if (parts.size() != 5 || (parts[0] != "score" && parts[0] != "unlock") || next >= step.records.size())
      continue;
    const Made& made = step.records[next++];
    const std::string& user = parts[4];
    if (parts[3] == "lost") {
      for (size_t after = index + 1; after < outcome.lines.size(); ++after) {
        const std::string& line = outcome.lines[after];
        if (line.starts_with("score ") || line.starts_with("unlock ")) break;
        if (line.find("Saving locally") != std::string::npos)
          fault("the " + describe(made) + " was said to be saved (\"" + line.substr(7) +
                "\"), and was not kept");
      }
      continue;
    }
    if (players.count(user) == 0)
      fault("the " + describe(made) + " was made as user " + user + ", while the player is " +
            joined(players));
    model_.add(made, {user}, false, number);
  }
  // A killed start may have kept what it was making.
  for (; next < step.records.size(); ++next) model_.add(step.records[next], players, true, number);
}

void Walk::observeOtherBuild(const Step& step, const std::vector<std::string>& accountsBefore) {
  if (!step.server) return;
  // What the game did there is known only by what follows: every state it could have left.
  ServerAccount& server = model_.at(*step.server);
  const bool hadHost = thisBuildHosts_.count(WalkServers::host(*step.server)) != 0;
  for (const std::string& made : servers_->accountsMade(*step.server)) {
    if (std::find(accountsBefore.begin(), accountsBefore.end(), made) != accountsBefore.end()) continue;
    server.accounts.insert(made);
    if (step.build == Build::PreviousRelease) previousReleaseAccounts_.emplace(made, hadHost);
  }
  if (step.build == Build::Game) thisBuildHosts_.insert(WalkServers::host(*step.server));
  server.current = server.accounts;
  server.current.insert("0");
  server.approval = {Approval::Undecided, Approval::Yes, Approval::No};
  model_.storeOwners().insert(*step.server);
  for (const std::string& account : server.accounts) model_.mayBeAdoptedBy(account);
}

void Walk::checkServers(int number, const Step& step, bool killed) {
  const bool thisBuild = step.build != Build::PreviousRelease;
  std::vector<Delivery> acknowledged;
  answerCut_ = false;
  for (ServerName name : kServerNames) {
    standin::StandinServer& server = servers_->server(name);
    const ServerReceipts receipts = receiptsOf(server.requests());
    server.clearRequests();
    const std::string where = nameOf(name);
    for (const standin::RecordedRequest& request : receipts.requests)
      answerCut_ = answerCut_ || request.health == "cut";
    if (thisBuild) {
      for (const standin::RecordedRequest& request : receipts.requests) {
        const std::string what = request.method + " " + request.path;
        if (request.path.find("//") != std::string::npos)
          fault(where + " was sent a request with an empty part: " + what);
        if (request.signatureOutcome == "ok") continue;
        const std::optional<std::string> token = tokenOf(request);
        const auto issuer = token ? servers_->accountOfToken(*token) : std::nullopt;
        const auto previous =
            issuer ? previousReleaseAccounts_.find(issuer->second) : previousReleaseAccounts_.end();
        if (previous != previousReleaseAccounts_.end() && !previous->second &&
            WalkServers::host(issuer->first) == WalkServers::host(name)) {
          out_ << "  (" << where << " was sent the previous release's token of " << nameOf(issuer->first)
               << "'s account " << issuer->second << ", kept for any port of the host)\n";
        } else if (issuer && issuer->first != name) {
          fault(where + " was sent the token of " + nameOf(issuer->first) + "'s account " + issuer->second +
                " (" + what + ")");
        } else {
          fault(where + " could not verify " + what + ": " + request.signatureOutcome);
        }
      }
    }
    for (const SentRecord& sent : receipts.records) {
      if (!sent.account) continue;
      const Made made{sent.isScore, sent.id, sent.value};
      const Delivery delivery{*sent.account, made};
      out_ << "  " << where << " got the " << describe(made) << " as " << *sent.account << "'s"
           << (sent.answeredWhole ? ", and answered it whole" : "") << "\n";
      ModelRecord* record = model_.find(made, *sent.account, kExact);
      if (record == nullptr && thisBuild) {
        fault(where + " was sent the " + describe(made) + " as " + *sent.account + "'s, who never made it");
      } else if (record == nullptr) {
        model_.add(made, {*sent.account}, false, number);
      } else if (thisBuild) {
        record->owners = {*sent.account};
        record->maybe = false;
      } else {
        // The previous release sends what it takes for its player's and may leave the row where it
        // was (the device's player's, say): the record is that account's too, not that account's alone.
        record->owners.insert(*sent.account);
        record->maybe = false;
      }
      // The game network's catch-up at a login sends every best score again, as it should: only the
      // client's own sends are held to "once".
      if (step.build == Build::Client && model_.wasAcknowledged(delivery))
        fault(where + " was sent the " + describe(made) + " of " + *sent.account +
              " again, after it took it whole");
      model_.delivered(delivery);
      // The client keeps an answer once it can write it: not when killed, nor on a disk too full.
      if (sent.answeredWhole && !killed && step.freeKiB == 0 && thisBuild) acknowledged.push_back(delivery);
    }
  }
  for (const Delivery& delivery : acknowledged) model_.acknowledged(delivery);
}

void Walk::checkStoredAccount(ServerName server) {
  std::ifstream file(setup_.documents / "UserDefaults.json");
  const nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
  const nlohmann::json* owner = stored.is_object() && stored.contains(ZuraDuzavUserOptionAccountServer)
                                    ? &stored[ZuraDuzavUserOptionAccountServer]
                                    : nullptr;
  if (owner == nullptr || !owner->is_string() || owner->get<std::string>() != servers_->origin(server)) {
    fault("after a start at " + nameOf(server) + " the stored values keep the account of " +
          (owner != nullptr ? owner->dump() : std::string("no server")) + ", not of " +
          servers_->origin(server));
  }
}

void Walk::checkVerdicts() {
  if (answerCut_) return;
  std::ifstream log(setup_.documents / "log.txt");
  for (std::string line; std::getline(log, line);) {
    if (line.find("cut short") != std::string::npos)
      fault("no server cut an answer, and the client's log says: " + line);
  }
}

void Walk::checkDevice(const Step& step, bool startedWhole) {
  const DeviceRecords device = readDeviceRecords(setup_.documents / "rivez_offline");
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
    const Made made{row.isScore, row.id, row.value};
    ModelRecord* record = model_.find(made, user, kEchoTolerance);
    if (record == nullptr) {
      fault("the device keeps a record user " + user + " never made: " + describe(row));
    } else {
      record->owners = {user};
      record->maybe = false;
    }
    if (!row.server) continue;
    if (user == "0" && !row.server->empty())
      fault("the device's player's " + describe(row) + " names a server");
    const std::optional<ServerName> home = servers_->serverOfUser(user);
    for (ServerName name : kServerNames) {
      if (user != "0" && name != home && *row.server == servers_->origin(name))
        fault("the device keeps the " + describe(row) + " under " + nameOf(name) + ", another server");
    }
  }
  if (thisBuild) checkBestRecords(device);
}

void Walk::learnGameRecords(int number) {
  for (const DeviceRow& row : readDeviceRecords(setup_.documents / "rivez_offline").rows) {
    const Made made{row.isScore, row.id, row.value};
    // A game may copy a record to its account and leave the row it came from: each row is a record
    // of its own user's.
    const ModelRecord* known = model_.find(made, userOf(row), kEchoTolerance);
    if (known != nullptr && known->owners == std::set<std::string>{userOf(row)}) continue;
    out_ << "  the game keeps " << describe(row) << "\n";
    model_.add(made, {userOf(row)}, false, number);
  }
}

void Walk::checkBestRecords(const DeviceRecords& device) {
  for (const ModelRecord* best : model_.bestRecords()) {
    const std::string& owner = *best->owners.begin();
    if (model_.wasDelivered(owner, best->made)) continue;
    const auto waiting = std::find_if(device.rows.begin(), device.rows.end(), [&](const DeviceRow& row) {
      return row.pending && userOf(row) == owner &&
             sameRecord({row.isScore, row.id, row.value}, best->made, kExact);
    });
    if (waiting == device.rows.end()) {
      fault("the best " + describe(best->made) + " of " +
            (owner == "0" ? "the device's player" : "user " + owner) + " (step " +
            std::to_string(best->step) + ") is neither at its server nor waiting on the device");
    }
  }
}

bool Walk::drain(int& number) {
  out_ << "the end: every server answers, and the player signs in to each account with records waiting\n";
  // The device's player's records go with the next login.
  const bool poolWaits = std::any_of(
      model_.records().begin(), model_.records().end(),
      [](const ModelRecord& record) { return !record.maybe && record.owners == std::set<std::string>{"0"}; });
  std::vector<Step> ends;
  if (poolWaits) {
    Step adopt;
    adopt.server = ServerName::X;
    adopt.account = model_.at(ServerName::X).accounts.empty() ? AccountStep::NewAccount : AccountStep::SignIn;
    ends.push_back(adopt);
  }
  for (ServerName name : kServerNames) {
    std::set<std::string> waiting;
    for (const ModelRecord* best : model_.bestRecords()) {
      const std::string& owner = *best->owners.begin();
      if (owner != "0" && servers_->serverOfUser(owner) == name && !model_.wasDelivered(owner, best->made))
        waiting.insert(owner);
    }
    for (const std::string& owner : waiting) {
      Step signIn;
      signIn.server = name;
      signIn.account = AccountStep::SignIn;
      const std::set<std::string>& accounts = model_.at(name).accounts;
      signIn.signInRank = static_cast<int>(std::distance(accounts.begin(), accounts.find(owner)));
      ends.push_back(signIn);
    }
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
  for (const ModelRecord* best : model_.bestRecords()) {
    const std::string& owner = *best->owners.begin();
    if (owner == "0") {
      fault("the device's player's " + describe(best->made) + " (step " + std::to_string(best->step) +
            ") was never adopted by a login");
    } else if (!model_.wasDelivered(owner, best->made)) {
      fault("the best " + describe(best->made) + " of user " + owner + " (step " +
            std::to_string(best->step) + ") never reached its server");
    }
  }
  for (const std::string& found : faults_) out_ << "  FAULT: " << found << "\n";
  return faults_.empty();
}

void Walk::fault(const std::string& what) { faults_.push_back(what); }

}  // namespace paths
