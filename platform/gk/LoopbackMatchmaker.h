// gk::LoopbackMatchmaker: the matchmaker of two processes on one machine. Both are given the same
// 127.0.0.1 port; a search (or an accepted invitation) pairs with the other process's through a
// LoopbackSearch. Player records come from the hellos seen. Port 0 means none was given: searches
// fail. Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/gk/LoopbackSearch.h"
#include "platform/gk/Matchmaker.h"

namespace gk {

class LoopbackMatchmaker : public Matchmaker {
 public:
  // A search's failure without a port, as a player reads it: what is missing and what to play.
  static constexpr const char* kNoServiceMessage =
      "Online matches are not available here: no matchmaking service was set up for this game. "
      "Play against a friend on this device instead.";

  explicit LoopbackMatchmaker(int port) : port_(port) {}
  ~LoopbackMatchmaker() override;

  // Only two-player requests can be met (minPlayers at most 2, maxPlayers at least 2).
  void findMatchForRequest(const MatchRequest& request, MatchCompletion completion) override;
  void matchForInvite(const Invite& invite, MatchCompletion completion) override;
  void cancel() override;
  // 1 while some process is searching on the port (it holds the port to listen), else 0.
  void queryActivity(ActivityCompletion completion) override;
  void loadPlayers(const std::vector<std::string>& playerIDs, PlayersCompletion completion) override;

 private:
  void search(MatchCompletion completion);
  // Completes on a later pass of the main run loop with an error.
  static void failLater(MatchCompletion completion, int code, const char* why);

  const int port_;
  ns::Ref<LoopbackSearch> search_;
  std::map<std::string, std::string> aliases_;  // by player identifier, from hellos
};

}  // namespace gk
