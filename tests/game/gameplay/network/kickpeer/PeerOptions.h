// PeerOptions: the command line of kickpeer, one side of a head-to-head match between two
// processes on this machine.
#pragma once

#include <optional>
#include <string>

struct PeerOptions {
  std::string playerID;          // --id (required)
  int port = 0;                  // --port: the 127.0.0.1 port both processes are given (required)
  int turns = 2;                 // --turns: kicks to play, the players taking turns
  bool timeOutLast = false;      // --time-out-last: the last turn's kicker sends a timed-out notice
  double exitAfterSeconds = 60;  // --exit-after: real seconds before giving up

  // The options of argv; nothing (with a message on standard error) when they are wrong.
  static std::optional<PeerOptions> Parse(int argc, char** argv);
};
