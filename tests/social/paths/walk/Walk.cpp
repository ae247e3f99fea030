// Walk: a plan run against the servers with the model beside it; the steps and what the model
// learns from them (the judgements are in WalkChecks.cpp, the end in WalkEnd.cpp).
#include "tests/social/paths/walk/Walk.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <sstream>

#include "tests/social/paths/walk/OriginFolder.h"
#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

std::string joined(const std::set<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : " or ") + value;
  return text;
}

bool contains(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The announcements a stand-in lists (its built-in answer, standin/feed_routes.py): a client keeps
// all of them or none, never the part of a list an answer cut short.
constexpr size_t kAnnouncementsListed = 2;

// The better bests a server holds from another device, one per board: beyond what the walk's
// player scores on a board where higher is better, nothing where lower is.
std::string bestElsewhere(const WalkBoard& board) { return board.higherIsBetter ? "999" : "0"; }

}  // namespace

Walk::Walk(WalkPlan plan, Programs programs, std::filesystem::path work, bool ownNetwork, bool keepGoing,
           std::ostream& out)
    : plan_(std::move(plan)),
      programs_(std::move(programs)),
      work_(std::move(work)),
      keepGoing_(keepGoing),
      out_(out) {
  std::filesystem::create_directories(work_);
  servers_ = std::make_unique<WalkServers>(ownNetwork, work_, plan_);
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
       << describe(plan_.origin)
       << (plan_.alikeNumbering ? ", X and Y numbering their accounts as W does" : "") << "\n";
  for (ServerName name : kServerNames)
    out_ << "  " << nameOf(name) << " is " << servers_->url(name, 0)
         << (name == ServerName::V ? " (nothing there)" : "") << "\n";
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
  writeOriginFolder(origin, setup_.documents, servers_->origin(ServerName::W));
  // What the previous release kept: its records as they stand, those it sent counted as at the server.
  for (const DeviceRow& row :
       readDeviceRecords(setup_.documents / "rivez_offline", work_ / "device-copy").rows) {
    const Made made{row.isScore, row.id, row.value};
    // Its players are W's (the fixtures' server), or the device's.
    const Owner owner = ownerAt(ServerName::W, userOf(row));
    model_.add(made, {owner}, false, 0);
    model_.records().back().seenWaiting = row.pending;
    model_.records().back().onDevice = true;
    if (!row.pending) {
      model_.kept(owner, made);
      model_.acknowledged(owner, made, false);
    }
  }
  if (origin == Origin::FreshInstall || origin == Origin::NoServerPlayer) return;
  ServerAccount& w = model_.at(ServerName::W);
  w = {{Approval::Yes}, {"1001"}, {"1001"}};
  model_.storeOwners() = {ServerName::W};
  if (origin == Origin::LoggedInPlayer) return;
  // This release ran first there.
  thisBuildHosts_.insert(WalkServers::host(ServerName::W));
  thisBuildServers_.insert(ServerName::W);
  if (origin != Origin::DowngradedLoggedInPlayer) return;
  // The previous release, unable to read this release's token, made an account in the player's place.
  const Owner stray{ServerName::W, "1002"};
  w = {{Approval::Yes}, {"1001", "1002"}, {"1001", "1002"}};
  model_.addStray(stray, {Owner{ServerName::W, "1001"}});
  previousReleaseAccounts_[stray] = true;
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
  // A second start on a folder of its own would not meet the first.
  if (taken.freeKiB != 0) taken.secondStart.reset();
  const bool answers = step.server && step.server != ServerName::V;
  servers_->setHealth(answers ? step.server : std::nullopt, step);
  faults_.clear();
  savedLocally_.clear();
  prepareServer(number, taken);
  setup_.serverUrl =
      step.server ? std::optional<std::string>(servers_->url(*step.server, step.spelling)) : std::nullopt;
  const std::vector<std::string> accountsBefore =
      answers ? servers_->accountsMade(*step.server) : std::vector<std::string>();
  if (step.build == Build::Client) {
    takeClient(number, taken, accountsBefore);
  } else {
    takeGame(number, taken, program, accountsBefore);
  }
  for (const std::string& found : faults_) out_ << "  FAULT: " << found << "\n";
  return faults_.empty();
}

void Walk::prepareServer(int number, const Step& step) {
  if (!step.server || step.server == ServerName::V) return;
  const ServerName name = *step.server;
  ServerAccount& server = model_.at(name);
  if (step.forgets != Forgets::Nothing) {
    for (const std::string& user : std::set<std::string>(server.current)) {
      if (user == "0" || !servers_->hasAccount(name, user)) continue;
      const Owner owner{name, user};
      if (step.forgets == Forgets::Token) {
        servers_->revoke(name, user);
        out_ << "  " << nameOf(name) << " revoked the token of " << describe(owner) << "\n";
      } else {
        servers_->forget(name, user);
        model_.forgotten().insert(owner);
        out_ << "  " << nameOf(name) << " forgot " << describe(owner) << "\n";
      }
      // The login may now fail, or make the player a new account; the question may come again.
      server.current.insert("0");
      server.approval.insert(Approval::Undecided);
    }
  }
  if (step.scoreAnswer != ScoreAnswer::BetterBest) return;
  for (const std::string& user : server.accounts) {
    const Owner owner{name, user};
    if (model_.forgotten().count(owner) != 0 || !servers_->hasAccount(name, user)) continue;
    for (const WalkBoard& board : kWalkBoards) {
      if (!bestsElsewhere_.insert({owner, board.id}).second) continue;
      const Made made{true, board.id, bestElsewhere(board)};
      servers_->server(name).keepMadeElsewhere(user, true, board.id, made.value);
      model_.add(made, {owner}, false, number);
      model_.kept(owner, made);
      model_.acknowledged(owner, made, true);
      out_ << "  " << nameOf(name) << " holds the " << describe(made) << " of " << describe(owner)
           << ", made on another device\n";
    }
  }
}

void Walk::takeClient(int number, const Step& step, const std::vector<std::string>& accountsBefore) {
  std::optional<Owner> signedInAs;
  std::optional<std::string> credentials;
  if (step.account == AccountStep::SignIn) {
    // The player signs in as an account the player knows: never a stray, nor one the server forgot.
    std::vector<std::string> known;
    for (const std::string& user : model_.at(*step.server).accounts) {
      const Owner owner{*step.server, user};
      if (!model_.isStray(owner) && model_.forgotten().count(owner) == 0) known.push_back(user);
    }
    if (known.empty()) {
      out_ << "  the device has no account at " << nameOf(*step.server) << " to sign in to\n";
    } else {
      const std::string& chosen = known[static_cast<size_t>(step.signInRank) % known.size()];
      signedInAs = Owner{*step.server, chosen};
      const standin::StandinServer::Account account{chosen, "", ""};
      credentials =
          standin::StandinServer::emailOf(account) + ":" + standin::StandinServer::passwordOf(account);
      out_ << "  signs in as " << chosen << "\n";
    }
  }
  std::optional<Step> second;
  if (step.secondStart) {
    second = step;
    second->records = *step.secondStart;
    second->account = AccountStep::None;
    second->staysForAPoll = false;
    second->killAtStatement = 0;
  }
  const RunOutcomes outcomes = runClient(programs_, setup_, step, credentials, second);
  servers_->readAccounts();
  bool killed = false;
  bool started = false;
  for (const RunOutcome* outcome : {&outcomes.first, outcomes.second ? &*outcomes.second : nullptr}) {
    if (outcome == nullptr) continue;
    const bool isSecond = outcome != &outcomes.first;
    if (isSecond) out_ << "  the second start:\n";
    for (const std::string& line : outcome->lines) out_ << "  | " << line << "\n";
    if (outcome->hung) fault("the client did not end within its bound");
    if (isSecond && outcome->said("refused in use")) {
      if (outcome->said("started")) fault("a start refused the folder in use, and started");
      continue;
    }
    if (!isSecond && outcome->said("refused in use")) fault("the first start was refused the folder");
    if (!outcome->killed && !outcome->hung && !outcome->said("idle"))
      fault("the client ended (status " + std::to_string(outcome->status) + ") before it was idle");
    observeClient(number, isSecond ? *second : step, *outcome, isSecond ? std::nullopt : signedInAs,
                  accountsBefore);
    killed = killed || outcome->killed;
    started = started || outcome->said("started");
  }
  checkServers(number, step, killed);
  checkVerdicts();
  if (step.server && started) checkStoredAccount(*step.server);
  checkDevice(step, started, killed);
}

void Walk::takeGame(int number, const Step& step, const std::string& program,
                    const std::vector<std::string>& accountsBefore) {
  setup_.bundle = std::filesystem::path(program).parent_path() / "bundle";
  const RunOutcome outcome = runGame(program, setup_, step.killAtChange);
  servers_->readAccounts();
  setup_.bundle = work_ / "bundle";
  out_ << "  the game ended with status " << outcome.status << (outcome.hung ? " (stopped)" : "")
       << (outcome.killed ? " (killed)" : "") << "\n";
  if (step.build == Build::Game && (outcome.hung || (outcome.status != 0 && !outcome.killed)))
    fault("this release's game failed");
  observeOtherBuild(step, accountsBefore);
  learnGameRecords(number, step.build);
  checkServers(number, step, outcome.killed);
  if (step.build == Build::Game) checkVerdicts();
  checkDevice(step, step.build == Build::Game && outcome.status == 0, outcome.killed);
}

void Walk::observeClient(int number, const Step& step, const RunOutcome& outcome,
                         const std::optional<Owner>& signedInAs,
                         const std::vector<std::string>& accountsBefore) {
  const bool asked = outcome.said("asked");
  const bool ended = outcome.said("idle");
  // What a start on a nearly full disk answered or did may not have been written down.
  const bool tight = step.freeKiB != 0;
  if (step.server) {
    ServerAccount& server = model_.at(*step.server);
    // The stored values are written whole or not at all: on a nearly full disk they may keep the
    // account they held before the start.
    if (outcome.said("started") && !tight) {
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
      // The answer is kept once the run went on past it, with room to write it.
      if (ended && !tight)
        server.approval = {answer};
      else
        server.approval.insert(answer);
    }
  }
  bool afterAccountStep = false;
  for (const std::string& line : outcome.lines) {
    if (line.starts_with("announcements ") && line != "announcements 0" &&
        line != "announcements " + std::to_string(kAnnouncementsListed))
      fault("the client keeps " + line.substr(14) + " of the server's " +
            std::to_string(kAnnouncementsListed) + " announcements, a list cut short taken whole");
    if (line.starts_with("account ")) afterAccountStep = true;
    if (line.starts_with("login ")) observeLogin(step, line, afterAccountStep, signedInAs, accountsBefore);
    if (line.starts_with("logout ") && step.server) {
      ServerAccount& server = model_.at(*step.server);
      if (tight) {
        server.current.insert("0");
        server.approval.insert(Approval::No);
      } else {
        server.current = {"0"};
        server.approval = {Approval::No};
      }
    }
  }
  if (step.server && step.server != ServerName::V && outcome.killed) {
    // Whatever the server did before the kill may have been kept: the accounts it made, a logout, a
    // sign-in's login and the adoption that goes with it.
    ServerAccount& server = model_.at(*step.server);
    for (const std::string& made : servers_->accountsMade(*step.server)) {
      if (contains(accountsBefore, made)) continue;
      server.accounts.insert(made);
      server.current.insert(made);
      model_.mayBeAdoptedBy(Owner{*step.server, made});
    }
    if (signedInAs) {
      server.current.insert(signedInAs->user);
      model_.mayBeAdoptedBy(*signedInAs);
    }
    // The start's own login, as an account the device holds there, may have been answered and
    // have adopted the device's records before the kill came ahead of the line that says so.
    if (step.health == standin::StandinServer::Health::Up || step.sparesLogins) {
      for (const std::string& user : server.current) {
        if (user != "0") model_.mayBeAdoptedBy(Owner{*step.server, user});
      }
    }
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
                        const std::optional<Owner>& signedInAs,
                        const std::vector<std::string>& accountsBefore) {
  const std::vector<std::string> parts = wordsOf(line);
  if (parts.size() < 3 || !step.server) return;
  const std::string& user = parts[1];
  const ServerName name = *step.server;
  ServerAccount& server = model_.at(name);
  const std::string where = nameOf(name);
  if (parts[2] == "offline") {
    if (server.current.count(user) == 0)
      fault("a login at " + where + " that failed left the player as " + user + ", not as " +
            joined(server.current));
    return;
  }
  const bool isNew = !contains(accountsBefore, user) && server.accounts.count(user) == 0;
  if (name == ServerName::V || !servers_->hasAccount(name, user)) {
    fault("a login at " + where + " got user " + user + ", who is no account of " + where);
  } else if (afterAccountStep && step.account == AccountStep::SignIn && signedInAs &&
             user != signedInAs->user) {
    fault("signed in as " + signedInAs->user + " at " + where + ", the login got " + user);
  } else if (afterAccountStep && step.account == AccountStep::NewAccount && !isNew) {
    fault("asked for a new account at " + where + ", the login got the device's account " + user);
  } else if (!afterAccountStep && !isNew && server.current.count(user) == 0) {
    fault("the login at " + where + " got " + user + ", while the device was logged in there as " +
          joined(server.current));
  } else if (!afterAccountStep && isNew && server.current.count("0") == 0) {
    fault("the login at " + where + " made a new account, " + user +
          ", while the device was logged in there as " + joined(server.current));
  }
  const Owner owner{name, user};
  server.current = {user};
  server.accounts.insert(user);
  // On a nearly full disk the answer may not have been written down: the question may come again.
  server.approval = step.freeKiB != 0 ? std::set<Approval>{Approval::Yes, Approval::Undecided}
                                      : std::set<Approval>{Approval::Yes};
  model_.mayBeAdoptedBy(owner);
  // What waits for an account the previous release made in the player's place may go to the account
  // the login settled on.
  for (const auto& [stray, inPlaceOf] : model_.strays()) {
    if (stray.server == name && stray != owner) model_.addStray(stray, {owner});
  }
  thisBuildHosts_.insert(WalkServers::host(name));
  thisBuildServers_.insert(name);
}

void Walk::observeRecords(int number, const Step& step, const RunOutcome& outcome) {
  const std::set<Owner> players = model_.players(step.server);
  std::string lastLogin;
  std::set<Owner> lastMaker = players;
  size_t next = 0;  // the step's record the lines speak of
  for (size_t index = 0; index < outcome.lines.size(); ++index) {
    const std::string& line = outcome.lines[index];
    const std::vector<std::string> parts = wordsOf(line);
    if (line.starts_with("login ") && parts.size() >= 2) lastLogin = parts[1];
    if (line.starts_with("notice ")) checkNotice(line, lastMaker, lastLogin);
    if (parts.size() != 5 || (parts[0] != "score" && parts[0] != "unlock") || next >= step.records.size())
      continue;
    const Made& made = step.records[next++];
    const std::string& user = parts[4];
    std::set<Owner> makers;
    for (const Owner& player : players) {
      if (player.user == user) makers.insert(player);
    }
    if (makers.empty()) {
      fault("the " + describe(made) + " was made as user " + user + ", while the player is " +
            describe(players));
      continue;
    }
    lastMaker = makers;
    // The notices that follow speak of this record, as the device stood before it.
    for (size_t after = index + 1;
         after < outcome.lines.size() && outcome.lines[after].starts_with("notice "); ++after) {
      const std::string& notice = outcome.lines[after];
      if (parts[3] == "lost" && notice.find("Saving locally") != std::string::npos)
        fault("the " + describe(made) + " was said to be saved (\"" + notice.substr(7) +
              "\"), and was not kept");
      if (parts[3] == "kept" && made.isScore && notice.find("Saving locally") != std::string::npos)
        savedLocally_.push_back({makers, made});
      checkNotice(notice, makers, lastLogin);
      index = after;
    }
    // A record the device could not keep may still have reached its server.
    model_.add(made, makers, parts[3] == "lost", number);
    // A record kept is written waiting to be sent (unless needless, when it is not its owner's best):
    // taken as sent in this very step, it needs an answer that says so, as one from an earlier step.
    model_.records().back().onDevice = parts[3] == "kept";
    model_.records().back().seenWaiting = parts[3] == "kept";
  }
  // A killed start may have kept what it was making.
  for (; next < step.records.size(); ++next) model_.add(step.records[next], players, true, number);
}

void Walk::observeOtherBuild(const Step& step, const std::vector<std::string>& accountsBefore) {
  // The previous release writes the stored values as it knows them: the answer this build kept for
  // the server whose account they held may be gone (its token stays in the keychain).
  if (step.build == Build::PreviousRelease) {
    for (const std::optional<ServerName>& owner : model_.storeOwners()) {
      if (owner && owner != step.server) model_.at(*owner).approval.insert(Approval::Undecided);
    }
  }
  if (!step.server) return;
  const ServerName name = *step.server;
  // What the game did there is known only by what follows: every state it could have left.
  ServerAccount& server = model_.at(name);
  const bool hadHost = thisBuildHosts_.count(WalkServers::host(name)) != 0;
  const bool hadServer = thisBuildServers_.count(name) != 0;
  if (name != ServerName::V) {
    // This build's accounts there, before the run.
    std::set<Owner> own;
    for (const std::string& account : server.accounts) {
      if (!model_.isStray(Owner{name, account})) own.insert(Owner{name, account});
    }
    for (const std::string& made : servers_->accountsMade(name)) {
      if (contains(accountsBefore, made)) continue;
      server.accounts.insert(made);
      if (step.build != Build::PreviousRelease) continue;
      previousReleaseAccounts_.emplace(Owner{name, made}, hadHost);
      // It could not read this build's token there, and made an account in the player's place.
      if (hadServer) model_.addStray(Owner{name, made}, own);
    }
  }
  if (step.build == Build::Game) {
    thisBuildHosts_.insert(WalkServers::host(name));
    thisBuildServers_.insert(name);
  }
  server.current = server.accounts;
  server.current.insert("0");
  server.approval = {Approval::Undecided, Approval::Yes, Approval::No};
  model_.storeOwners().insert(name);
  for (const std::string& account : server.accounts) model_.mayBeAdoptedBy(Owner{name, account});
}

void Walk::learnGameRecords(int number, Build build) {
  for (const DeviceRow& row :
       readDeviceRecords(setup_.documents / "rivez_offline", work_ / "device-copy").rows) {
    const Made made{row.isScore, row.id, row.value};
    const std::set<Owner> owners = ownersOfRow(row);
    // A game may copy a record to its account and leave the row it came from: each row is a record
    // of its own user's.
    const ModelRecord* known = model_.find(made, owners, kEchoTolerance);
    if (known != nullptr && known->owners.size() == 1) continue;
    out_ << "  the game keeps " << describe(row) << "\n";
    model_.add(made, owners, false, number);
    model_.records().back().onDevice = true;
    model_.records().back().sentByAnotherBuild = build == Build::PreviousRelease && !row.pending;
  }
}

std::set<Owner> Walk::ownersOfRow(const DeviceRow& row) const {
  const std::string user = userOf(row);
  for (ServerName name : kServerNames) {
    if (row.server && *row.server == servers_->origin(name)) return {ownerAt(name, user)};
  }
  if (user == "0") return {Owner{}};
  // A row that names no server of its own is of that user at a server that has the user, or, while
  // none is known to, at any.
  std::set<Owner> owners;
  for (ServerName name : kServerNames) {
    if (isAccount(name, user)) owners.insert(Owner{name, user});
  }
  if (owners.empty()) {
    for (ServerName name : kServerNames) owners.insert(Owner{name, user});
  }
  return owners;
}

bool Walk::isAccount(ServerName name, const std::string& user) const {
  const Owner owner{name, user};
  return model_.at(name).accounts.count(user) != 0 || model_.forgotten().count(owner) != 0 ||
         (name != ServerName::V && servers_->hasAccount(name, user));
}

void Walk::fault(const std::string& what) { faults_.push_back(what); }

}  // namespace paths
