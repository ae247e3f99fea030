// Walk: runs a plan of a player's paths step by step against the walk's servers, with the model of
// the player's records beside it (PlayerModel), and judges after each step by what each server kept
// (its own table, not the requests that reached it) and what the device keeps:
//   - each request this build sends is signed with a token of the server it goes to (or one that
//     server has since refused), verifies, and names no empty part in its path;
//   - a server keeps a record only for the account that made it, and keeps it once: never again
//     after it answered it whole to a client that could write that down (within a step too; an
//     answer cut short, a kill or a full disk leaves the client not knowing, and it may send again);
//   - the device keeps each record under the account and server it was made for, once (no key held
//     twice, no server left NULL), and nothing the player did not make; every record the player made
//     is at its account's server or waiting on the device (itself or one as good or better); a record
//     the device held waiting is taken as sent only after a whole answer said so (an echo says a
//     percentage at the precision its text shows);
//   - the approval question comes where the player has not answered it, a login keeps the account
//     the device has at that server, a start keeps that server's account in the stored values, and
//     a record is made as the player the device plays as;
//   - the notices the player reads agree with the model: no second "Achievement Unlocked!" for
//     progress the device holds already, no "Saving locally" for a score not kept, no "Welcome back"
//     naming another account; the client's log calls an answer cut short only in a step where a
//     server cut one.
// At the end every server answers, the client starts at each, and the player signs in to each of
// the accounts with records waiting that the player knows (never a stray the previous release made,
// nor one its server forgot): then every record must be at its account's server. The walk stops at
// the first step that breaks the model and says so, with the steps so far and the command that
// replays it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/social/paths/walk/DeviceRecords.h"
#include "tests/social/paths/walk/PlayerModel.h"
#include "tests/social/paths/walk/ServerReceipts.h"
#include "tests/social/paths/walk/StepRuns.h"
#include "tests/social/paths/walk/WalkPlan.h"
#include "tests/social/paths/walk/WalkServers.h"

namespace paths {

class Walk {
 public:
  // `work`: a folder of the walk's own; `ownNetwork`: the walk has a network namespace of its own
  // (X may listen on the default port); `keepGoing`: a broken step does not end the walk (each is
  // said), to see what else a walk meets.
  Walk(WalkPlan plan, Programs programs, std::filesystem::path work, bool ownNetwork, bool keepGoing,
       std::ostream& out);
  ~Walk();
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  // Runs the walk to its end (or its first broken step); true when the model held throughout.
  bool run();

 private:
  // Walk.cpp: the steps and what the model learns from them.
  void startFrom(Origin origin);
  // Runs one step and checks it; false when it broke the model.
  bool take(int number, const Step& step);
  void takeClient(int number, const Step& step, const std::vector<std::string>& accountsBefore);
  void takeGame(int number, const Step& step, const std::string& program,
                const std::vector<std::string>& accountsBefore);
  // What the step's server forgot, and the better bests it holds from elsewhere, before the start.
  void prepareServer(int number, const Step& step);
  void observeClient(int number, const Step& step, const RunOutcome& outcome,
                     const std::optional<Owner>& signedInAs, const std::vector<std::string>& accountsBefore);
  void observeOtherBuild(const Step& step, const std::vector<std::string>& accountsBefore);
  void observeLogin(const Step& step, const std::string& line, bool afterAccountStep,
                    const std::optional<Owner>& signedInAs, const std::vector<std::string>& accountsBefore);
  void observeRecords(int number, const Step& step, const RunOutcome& outcome);
  // What a game's run kept on the device is what the player made in it. A row the previous release
  // took as sent is its own business: a copy it made of another account's record may be one.
  void learnGameRecords(int number, Build build);
  // The owners a row of the device's database may be of: its server's account, or, where it names
  // none, the device's player or that user at any server.
  std::set<Owner> ownersOfRow(const DeviceRow& row) const;
  // Whether the user is (or was) an account of the server.
  bool isAccount(ServerName name, const std::string& user) const;

  // WalkChecks.cpp: the judgements.
  void checkServers(int number, const Step& step, bool killed);
  void checkKept(int number, const Step& step, ServerName name, const std::vector<KeptEntry>& kept,
                 bool killed);
  void checkSignatures(ServerName name, const std::vector<standin::RecordedRequest>& requests);
  // The notices of the run, read against the model as it stood before the record each follows.
  void checkNotice(const std::string& line, const std::set<Owner>& players, const std::string& lastLogin);
  // The client's log of the run calls an answer cut short only where a server cut one.
  void checkVerdicts();
  // After a start at the server, the stored values hold that server's account, or (where they may
  // not have been written) one the model holds they may; what they hold narrows the model.
  void checkStoredAccount(ServerName server);
  void checkDevice(const Step& step, bool startedWhole, bool killed);
  // Every record is at a server of one of its owners or waits on the device (itself or one as good).
  void checkRecordsHeld(const DeviceRecords& device);
  bool heldFor(const Owner& owner, const Made& made, const DeviceRecords* device) const;

  // WalkEnd.cpp: the end of the walk.
  // Starts at each server and signs in to each account with records waiting; false when the model
  // broke.
  bool drain(int& number);
  bool allDelivered();

  void fault(const std::string& what);

  WalkPlan plan_;
  Programs programs_;
  std::filesystem::path work_;
  bool keepGoing_;
  std::ostream& out_;
  std::unique_ptr<WalkServers> servers_;
  PlayerModel model_;
  RunSetup setup_;
  std::vector<std::string> faults_;
  bool answerCut_ = false;  // a server cut an answer in this step
  // The hosts and servers this build has had an account at, and the accounts the previous release
  // logged in as: its tokens are kept by host alone, and are this build's to take for any port of
  // that host only while it had no account of its own there (true: it had one, and the token stays
  // with its server).
  std::set<std::string> thisBuildHosts_;
  std::set<ServerName> thisBuildServers_;
  std::map<Owner, bool> previousReleaseAccounts_;
  // How far each server's table was read.
  std::map<ServerName, std::size_t> keptRead_;
  // The boards on which an account holds a better best from elsewhere.
  std::set<std::pair<Owner, std::string>> bestsElsewhere_;
  // Scores the player was told were saved on the device in this step.
  std::vector<std::pair<std::set<Owner>, Made>> savedLocally_;
  std::vector<std::string> notes_;  // what the walk could not do here, said once each
};

}  // namespace paths
