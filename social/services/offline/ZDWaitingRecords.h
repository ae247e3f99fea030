// ZDWaitingRecords: the records kept on the device that cannot be sent now, and what each waits for:
// a login that answers their user at one of the servers they may be of (ZDRecordServer's labels), or
// a sign-in as that user at the server that holds it. What the signed-in account, proven, sends at its
// next login, and the device's player's records (the next login adopts them), wait for nothing. Read from
// the offline tables' pending rows, for the log and the player's own page. Main thread.
#pragma once

#include <string>
#include <vector>

class ZDWaitingRecords {
 public:
  // The pending records of one user under one server or label.
  struct Group {
    std::string userId;
    std::vector<std::string> servers;  // the servers whose login may take them; none: any the account settles
    int scores = 0;
    int unlocks = 0;
  };

  // Every group that waits, in the tables' order of server and user.
  static std::vector<Group> read();
  // "2 scores and 1 achievement wait for user 1002's login at 127.0.0.1": a login that answers that
  // user at one of the servers.
  static std::string describe(const Group& group);
  // Each group described, one a line; empty when nothing waits.
  static std::string summary();
};
