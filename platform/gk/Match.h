// gk::Match: a match whose players are connected (the platform's match). It sends data to every
// other player and reports what happens through its delegate: data received, a player's connection
// state, failures. The delegate is not retained; its owner clears it before it goes away.
//
// Reports come on the main run loop, never inside the call that caused them. A match begins
// reporting when it first gets a delegate, so nothing that arrives in between is lost.
//
//   open --disconnect() or peer gone--> closed   (closed: sends fail, no further reports)
#pragma once

#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"

namespace gk {

class Match;

enum class PlayerConnectionState : int { Unknown = 0, Connected = 1, Disconnected = 2 };
enum class MatchSendDataMode : int { Reliable = 0, Unreliable = 1 };

// What a match tells its owner. The defaults do what an absent delegate method does.
class MatchDelegate {
 public:
  virtual void matchDidReceiveData(Match&, const ns::Data& /*data*/, const std::string& /*playerID*/) {}
  virtual void matchPlayerDidChangeState(Match&, const std::string& /*playerID*/, PlayerConnectionState) {}
  virtual void matchDidFailWithError(Match&, const ns::Error&) {}
  virtual void matchConnectionWithPlayerFailed(Match&, const std::string& /*playerID*/, const ns::Error&) {}

 protected:
  ~MatchDelegate() = default;
};

class Match : public ns::Object {
 public:
  // The identifiers of the other players.
  const std::vector<std::string>& playerIDs() const { return playerIDs_; }
  // How many more players must join before the match can start.
  int expectedPlayerCount() const { return expectedPlayerCount_; }

  MatchDelegate* delegate() const { return delegate_; }
  void setDelegate(MatchDelegate* delegate);

  // Sends a copy of the bytes to every other player. False, with *error set when error is not
  // null, when the match is closed or the send fails.
  virtual bool sendDataToAllPlayers(const ns::Data& data, MatchSendDataMode mode, ns::Error* error) = 0;
  // Leaves the match; no report follows.
  virtual void disconnect() = 0;
  // For log lines: the kind of match and its players.
  virtual std::string description() const;

 protected:
  Match(std::vector<std::string> playerIDs, int expectedPlayerCount)
      : playerIDs_(std::move(playerIDs)), expectedPlayerCount_(expectedPlayerCount) {}
  ~Match() override = default;

  // Called when the first delegate is set.
  virtual void startReporting() {}

 private:
  std::vector<std::string> playerIDs_;
  int expectedPlayerCount_;
  MatchDelegate* delegate_ = nullptr;
  bool reporting_ = false;
};

}  // namespace gk
