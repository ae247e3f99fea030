// Fakes of the matchmaking layer for suites that script it: a matchmaker whose searches wait for the
// test to answer them, and a match that records what is sent and whether it was left.
#pragma once

#include <string>
#include <vector>

#include "platform/gk/Match.h"
#include "platform/gk/Matchmaker.h"

namespace gk_test {

class ScriptedMatchmaker : public gk::Matchmaker {
 public:
  void findMatchForRequest(const gk::MatchRequest& request, MatchCompletion completion) override {
    journal.push_back("find " + std::to_string(request.minPlayers) + "-" +
                      std::to_string(request.maxPlayers));
    pending = std::move(completion);
  }
  void matchForInvite(const gk::Invite& invite, MatchCompletion completion) override {
    journal.push_back("invite " + invite.inviter);
    pending = std::move(completion);
  }
  void cancel() override {
    journal.push_back("cancel");
    pending = nullptr;
  }
  void queryActivity(ActivityCompletion completion) override { completion(activity, std::nullopt); }
  void loadPlayers(const std::vector<std::string>& ids, PlayersCompletion completion) override {
    std::vector<gk::Player> found;
    for (const std::string& id : ids) found.push_back(gk::Player{id, "alias of " + id});
    completion(found, std::nullopt);
  }

  std::vector<std::string> journal;
  MatchCompletion pending;
  int activity = 0;
};

class FakeMatch : public gk::Match {
 public:
  FakeMatch(std::vector<std::string> players, int expected) : gk::Match(std::move(players), expected) {}

  bool sendDataToAllPlayers(const ns::Data& data, gk::MatchSendDataMode, ns::Error* error) override {
    if (left) {
      if (error != nullptr) *error = ns::Error{gk::kErrorDomain, 3, "left"};
      return false;
    }
    sent.emplace_back(data.begin(), data.end());
    return true;
  }
  void disconnect() override { left = true; }

  std::vector<std::vector<uint8_t>> sent;
  bool left = false;
};

}  // namespace gk_test
