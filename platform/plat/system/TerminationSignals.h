// plat::TerminationSignals: SIGTERM, SIGINT and SIGHUP, the ways a Linux process is normally asked to
// end (a window closed through the session, a logout, Ctrl-C in a terminal, the terminal closed or
// the remote session dropped), turned from an immediate death into a request that the main loop
// honours at the end of a frame. While an instance exists, the first of these signals only records
// itself and makes descriptor() readable (a run loop can wake on it); a second one, arriving while
// the first is being honoured, ends the process at once by that signal's default action.
// Destruction puts back the handlers that were there before.
//
//   waiting --first signal--> received --second signal--> process ended by the signal
//
// The handler does only async-signal-safe work: an atomic store, a write to an eventfd, and for the
// second signal the default action restored and the signal raised again.
//
// Threads: construct and destroy on the main thread, one instance at a time; received(),
// signalNumber() and descriptor() from any thread. The signal may be delivered to any thread.
#pragma once

namespace plat {

class TerminationSignals {
 public:
  // Installs the handlers. Without an eventfd (logged) the flag still works; descriptor() is -1.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool received() const;
  // The first signal received, 0 before one.
  int signalNumber() const;
  // Readable once a signal was received; stays readable until drain().
  int descriptor() const;
  // Empties the descriptor (for a run loop watching it); received() stays true.
  void drain() const;
};

}  // namespace plat
