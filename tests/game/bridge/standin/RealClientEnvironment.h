// RealClientEnvironment: the social client as the game meets it in production, pointed at the
// loopback stand-in: "server-url" (and, over HTTPS, "presence-host" and "presence-port") name the
// stand-in, which knows the game's product key and the login's token; the UI framework and the
// dashboard pages are registered; the game's key window exists; the player has approved the
// service and is done with the intro ("done with get the most"). Made after the documents folder
// is set; the client it sees started is shut down when it goes (the game itself never does).
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/plat/net/Reachability.h"
#include "platform/ui/views/Window.h"
#include "tests/standin/StandinServer.h"

class RealClientEnvironment {
 public:
  static constexpr const char* kProductKey = "Qz7pLmR2vXc9TnK4wYhJd";
  static constexpr const char* kProductSecret = "secret";

  explicit RealClientEnvironment(standin::StandinServer::Transport transport);
  ~RealClientEnvironment();
  RealClientEnvironment(const RealClientEnvironment&) = delete;
  RealClientEnvironment& operator=(const RealClientEnvironment&) = delete;

  standin::StandinServer& server() { return *server_; }
  // Stops the stand-in: its port refuses connections until restartServer brings it back there.
  void stopServer();
  void restartServer();
  // Leaves the client the game's own placeholder address, as a copy with no server configured
  // starts: the stand-in runs on, never asked.
  void leaveServerUnconfigured();

  // Queues the login reply of tests/fixtures/replies/session_bootstrap.xml (player 1001, the
  // classic leaderboard offline, presence on the player's queue when asked).
  void scriptSessionBootstrap(bool presence);
  // The client's start-up watches reachability through a scripted target that reads `flags` until
  // setReachability changes it and reports the change.
  void scriptReachability(plat::Reachability::Flags flags);
  void setReachability(plat::Reachability::Flags flags);

  // The requests whose path ends with the suffix, in arrival order.
  std::vector<standin::RecordedRequest> requestsTo(const std::string& pathSuffix) const;
  // STOMP frames of the command that reached the stand-in.
  int stompFrames(const std::string& command) const;

  // Runs the main loop (and `step`, when given, between passes) until the condition holds; false
  // after `seconds` of real time.
  static bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& step = {},
                        double seconds = 30.0);
  // Runs the main loop for the given real time, for checks that nothing happens.
  static void pumpFor(double seconds);
  // What the sqlite3 tool prints for the query on the offline database, without the last newline.
  static std::string offlineQuery(const std::string& query);

 private:
  class EndpointsAddOn;

  void pointClientAtServer();

  // Registered while the environment lives: the add-on registry is the process's.
  std::unique_ptr<EndpointsAddOn> endpoints_;
  standin::StandinServer::Transport transport_;
  std::unique_ptr<standin::StandinServer> server_;
  int servicePort_ = 0;
  ns::Ref<ui::Window> window_;
  plat::ScriptedReachability* scriptedReachability_ = nullptr;
};
