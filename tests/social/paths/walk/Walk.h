// Walk: runs a plan of a player's paths step by step against the walk's three servers, with the
// model of the player's records beside it (PlayerModel), and checks after each step what the
// servers received and what the device keeps:
//   - each request this build sends is signed with a token of the server it goes to, verifies, and
//     names no empty part in its path;
//   - a record reaches a server only for the account it was made for, and the client does not send
//     it again once that server answered it whole (where the client could keep the answer: not
//     killed, room on the disk; the game network's catch-up at a login sends everything again);
//   - the device keeps each record under the account and server it was made for, once (no key held
//     twice, no server left NULL), and nothing the player did not make; the best of each account's
//     records is at its server or waiting on the device;
//   - the approval question comes where the player has not answered it, a login keeps the account
//     the device has at that server, a start keeps that server's account in the stored values, and
//     a record is made as the player the device plays as;
//   - a score the client could not keep is not said to be saved, and the client's log calls an
//     answer cut short only in a step where a server cut one.
// At the end every server answers and the player signs in to each account with records waiting:
// then each best record must be at its account's server. The walk stops at the first step that
// breaks the model and says so, with the steps so far and the command that replays it.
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
  void startFrom(Origin origin);
  // Runs one step and checks it; false when it broke the model.
  bool take(int number, const Step& step);
  void observeClient(int number, const Step& step, const RunOutcome& outcome,
                     const std::optional<std::string>& signedInAs,
                     const std::vector<std::string>& accountsBefore);
  void observeOtherBuild(const Step& step, const std::vector<std::string>& accountsBefore);
  void observeLogin(const Step& step, const std::string& line, bool afterAccountStep,
                    const std::optional<std::string>& signedInAs,
                    const std::vector<std::string>& accountsBefore);
  void observeRecords(int number, const Step& step, const RunOutcome& outcome);
  // What a game's run kept on the device is what the player made in it.
  void learnGameRecords(int number);
  void checkServers(int number, const Step& step, bool killed);
  // The client's log of the run calls an answer cut short only where a server cut one.
  void checkVerdicts();
  // After a start at the server, the stored values hold that server's account.
  void checkStoredAccount(ServerName server);
  void checkDevice(const Step& step, bool startedWhole);
  void checkBestRecords(const DeviceRecords& device);
  // Signs in to each account with a best record not yet at its server; false when the model broke.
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
  // The hosts this build has had an account at, and the accounts the previous release logged in as:
  // its tokens are kept by host alone, and are this build's to take for any port of that host only
  // while it had no account of its own there (true: it had one, and the token stays with its server).
  std::set<std::string> thisBuildHosts_;
  std::map<std::string, bool> previousReleaseAccounts_;
  std::vector<std::string> notes_;  // what the walk could not do here, said once each
};

}  // namespace paths
