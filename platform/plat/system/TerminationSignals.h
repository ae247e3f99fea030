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
// A watcher made EndingAtOnce starts one step earlier: until deferFromNow() any of these signals ends
// the process at once. A start-up has nothing to save yet and may wait (on a lock another process
// holds, say), so it is ended where it stands; the watcher is still installed from the first line,
// whatever handlers the process inherited.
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
  enum class FirstSignal { Deferred, EndingAtOnce };

  // Installs the handlers. Without an eventfd (logged) the flag still works; descriptor() is -1.
  explicit TerminationSignals(FirstSignal first = FirstSignal::Deferred);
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
  // From now on the first signal is deferred (recorded and made readable), as if made Deferred.
  void deferFromNow();
};

}  // namespace plat
