// gk::LoopbackSearch: one search for a peer on a 127.0.0.1 port that both processes were given.
// The first to search binds the port and listens; the second finds it taken and connects. Each side
// then sends its hello and reads the other's; the result is a LoopbackMatch.
//
//   start --bind ok--> listening --accept--> greeting --peer's hello--> done (match)
//   start --port taken--> connecting --connected--> greeting
//   connecting --refused (the listener just left)--> start again, a few times
//   any --error, bad or same-id hello, 10 s without a hello--> done (error)
//   any --cancel()--> done (no completion)
//
// While running the search keeps itself alive. The completion runs once, on the main run loop,
// never inside start(); cancel() before it has run (even once the search is done) drops it.
// Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "platform/gk/FrameDecoder.h"
#include "platform/gk/LoopbackMatch.h"
#include "platform/gk/Player.h"
#include "platform/gk/UniqueDescriptor.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace gk {

class LoopbackSearch : public ns::Object {
 public:
  using Completion = std::function<void(ns::Ref<LoopbackMatch>, std::optional<ns::Error>)>;

  LoopbackSearch(int port, Player local, Completion completion);

  void start();
  void cancel();

 protected:
  ~LoopbackSearch() override;

 private:
  enum class Phase { Idle, Listening, Connecting, Greeting, Done };

  void attempt();
  // Dispatches the socket's readiness by phase.
  void socketReady(short events);
  void listenerReady();
  void connectReady();
  void greet(UniqueDescriptor socket);
  void greetingReady(short events);
  void retryOrFail(const char* why);
  void fail(const char* why);
  void finish(ns::Ref<LoopbackMatch> match, std::optional<ns::Error> error);
  // Stops watching the socket, timers included.
  void stopWatching();
  void watch(short events);

  const int port_;
  const Player local_;
  Completion completion_;
  Phase phase_ = Phase::Idle;
  UniqueDescriptor socket_;
  FrameDecoder decoder_;
  int attempts_ = 0;
  ns::Ref<LoopbackSearch> selfWhileRunning_;
};

}  // namespace gk
