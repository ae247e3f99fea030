// plat::UnansweredDisplay: when a display server that the drawing thread waits on counts as lost
// although it keeps its end of the connection open: a server stopped (frozen), or reached through a
// forwarding that stopped relaying and holds both ends. Such a server would hold a call on the
// connection for good. Judged from looks at the connection taken a few times a second
// (plat::DisplayWatchdog), while the drawing thread is in a call on it:
//  - the call has waited `unanswered` seconds during which the bytes sent and not yet taken by the
//    other end stayed the same: the server takes nothing and answers nothing (a slow one, taking
//    bytes, keeps its call);
//  - the call has waited `afterTermination` seconds since a termination signal was asked for (or since
//    it began, if later): the run ends within seconds, whatever the display does.
// Between calls nothing counts against the server.
//
// Pure: time and the connection's state come as arguments. Threads: one caller at a time.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

class UnansweredDisplay {
 public:
  struct Bounds {
    double unanswered = 4.0;
    double afterTermination = 2.0;
  };

  explicit UnansweredDisplay(Bounds bounds) : bounds_(bounds) {}

  // One look: `now` in seconds of a monotonic clock; `call` the drawing thread's call in progress
  // (0: none; each call a number of its own); `unsent` the bytes sent and not yet taken by the other
  // end (-1 where it cannot be told: only time counts then); whether termination has been asked.
  // Returns why the display counts as lost (a phrase for the log), or empty while it does not.
  std::string look(double now, uint64_t call, long unsent, bool terminationAsked);

 private:
  Bounds bounds_;
  bool terminationSeen_ = false;
  double terminationAt_ = 0.0;
  uint64_t call_ = 0;  // the call last seen in progress
  double callSeenAt_ = 0.0;
  long unsent_ = -1;             // as last seen during that call
  double unchangedSince_ = 0.0;  // when it last changed (or the call was first seen)
};

}  // namespace plat
