// TestBuildOptions: the game test build's own options, taken out of the command line before the
// game reads the rest:
//   --fake-approved-online        the fake answers approved and online
//   --fake-launch-challenge FILE  after start-up the fake launches a challenge with FILE's bytes
//   --fake-sent-data FILE         at the end, the data of the last challenge sent goes to FILE
//   --fake-calls FILE             at the end, the fake's record of calls goes to FILE, one a line
//                                 (but the start-up call, which holds the product secret)
//   --match-port PORT             matches are found over the loopback matchmaker on 127.0.0.1:PORT
//   --player-id ID                the local player's identifier (alias "Player ID")
//   --real-time                   every frame lasts at least 1/60 s of real time, the network served
//                                 meanwhile: two processes' frames then keep one clock
//   --end-after-return N          the run ends N frames after a game mode gave way to the menu
//   --pause-at-launch FILE        as the launch begins (the display chosen, no window made yet) the
//                                 start makes FILE and waits until it is gone
//   --pause-at-end FILE           as the run's ending begins (nothing saved yet) it makes FILE and
//                                 waits until it is gone
#pragma once

#include <string>
#include <vector>

struct TestBuildOptions {
  bool approvedOnline = false;
  std::string launchChallenge;
  std::string sentData;
  std::string calls;
  int matchPort = 0;
  std::string playerID;
  bool realTime = false;
  int endAfterReturn = -1;  // none
  std::string pauseAtLaunch;
  std::string pauseAtEnd;

  // Takes these options out of `args`; false, with a message, for a bad or incomplete one.
  bool Take(std::vector<char*>& args);
};
