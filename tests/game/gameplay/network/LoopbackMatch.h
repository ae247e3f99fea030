// LoopbackMatch: two match managers in one process, joined the way the match transport joins two
// devices: each side's packets travel as wire bytes, are checked as the transport checks them, and
// reach the other side's handler with the sender's id when Pump runs; alias questions are answered
// ("Alias <id>") on the next Pump too. Connect plays the transport's events of a match being found.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IPhoneApp/net/NetHandler.h"
#include "game/frontend/multiplayer/MatchConnection.h"

class LoopbackMatch {
 public:
  struct Sent {
    int from;
    std::vector<uint8_t> wire;
    bool reliable;
  };
  struct Requests {
    int auto_match = 0;
    int matchmaking = 0;
    int disconnects = 0;
    NetGameConfig last_config;
  };

  LoopbackMatch(std::string first_id, std::string second_id);

  // The connection of side 0 or 1, for that side's manager to own.
  std::unique_ptr<MatchConnection> MakeConnection(int side);
  // The handler that hears what the other side sends (not owned).
  void Attach(int side, NetHandler* handler) { handlers_[static_cast<std::size_t>(side)] = handler; }
  // Both sides hear MatchRequestSucceeded, PlayerConnected (the other) and MatchReady, then Pump.
  void Connect();
  // Runs everything queued, in order, until nothing is left.
  void Pump();
  // Queues `wire` for side `to` as if the other side had sent it.
  void Inject(int to, std::vector<uint8_t> wire);

  const std::vector<Sent>& SentLog() const { return sent_; }
  const Requests& RequestsOf(int side) const { return requests_[static_cast<std::size_t>(side)]; }
  const std::string& Id(int side) const { return ids_[static_cast<std::size_t>(side)]; }
  // Alias answers handed out so far.
  int AliasAnswers() const { return alias_answers_; }

 private:
  class Side;

  std::array<std::string, 2> ids_;
  std::array<NetHandler*, 2> handlers_{};
  std::array<Requests, 2> requests_;
  std::vector<Sent> sent_;
  std::deque<std::function<void()>> queue_;
  int alias_answers_ = 0;
};
