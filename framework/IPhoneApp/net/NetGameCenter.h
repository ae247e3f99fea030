// NetGameCenter: the transport of two-player matches. It finds a match (a search, the matchmaking
// screen, or an accepted invitation), tells the network handlers every step, decides the host,
// keeps the connection alive with heartbeats and acknowledgements, sends packets to the other
// player and hands every received packet to the handlers. Created by Net::Initialise and reached
// only through the Net facade.
//
//   0 idle --requestAutoMatch / startMatchMaking--> 1 searching
//   1 --search error (foundMatch)--> 0                       MatchRequestFailed
//   1, or an invitation's screen --match found (foundMatch)--> 2 joining     MatchRequestSucceeded
//   2 --still joining 20 s later (joiningMatchTimeOut)--> 1, searching again with lastMatchRequest
//   2 --the player connects, no one else expected (playerStateChanged)--> 3 in a match   MatchReady
//   1, 2, 3 --disconnect (asked for, player gone, connection or match failure, time-out)--> 0
//                                                             MatchDisconnected
// A search's answer that comes in any other state than 1 (the search was cancelled, or a match is
// held) is stale: a match in it is left, and nothing changes. An invitation's screen is the one
// exception: its answer counts from the state the invitation found.
//
// Heartbeats: the first report that a player of a match connected starts that match's chain, which
// sends a heartbeat each 3 s while the state is not 0 and the match is still the current one; a peer
// whose last acknowledgement is more than 6 s old at three ticks in a row is disconnected. Before
// the first acknowledgement nothing times out. The joining time-out, too, belongs to its match.
//
// Threads: the platform's reports are moved to the main run loop before they touch this object or
// reach a handler; timers run there too. A report of a match that is no longer the current one when
// it gets there is dropped. Main thread only; no locks. Times are the main run loop's clock, so
// tests drive them with a manual clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/IPhoneApp/net/NetGameConfig.h"
#include "framework/IPhoneApp/net/NetPacketBase.h"
#include "platform/gk/Match.h"
#include "platform/gk/MatchRequest.h"
#include "platform/gk/MatchmakerViewController.h"
#include "platform/gk/Player.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/ViewController.h"

class NetGameCenter : public ns::Object,
                      public gk::MatchDelegate,
                      public gk::MatchmakerViewControllerDelegate {
 public:
  enum State : int { kIdle = 0, kSearching = 1, kJoining = 2, kInMatch = 3 };

  static constexpr double kJoiningTimeOut = 20.0;
  static constexpr double kHeartBeatInterval = 3.0;
  static constexpr double kAckTimeOut = 6.0;
  static constexpr int kMaxTimeOuts = 2;

  NetGameCenter() = default;

  // Searches automatically for the config's player counts and keeps the request for a re-search.
  void requestAutoMatch(const NetGameConfig& config);
  // Presents the matchmaking screen over appViewController for the config's player counts.
  void startMatchMaking(const NetGameConfig& config);
  // The outcome of a search: exactly one of match and error.
  void foundMatch(ns::Ref<gk::Match> match, const std::optional<ns::Error>& error);
  // Installs this transport's invitation handler on the shared matchmaker.
  void bindInviteHandler();
  // An accepted invitation and/or players to invite (either may be null).
  void handleInvite(const gk::Invite* accepted, const std::vector<std::string>* playersToInvite);

  // Sends the packet's `size` bytes to the other player. False for a null or short packet, with no
  // match, or when the send fails.
  bool sendPacket(const NetPacketBase* packet, bool reliable);
  bool sendData(const uint8_t* bytes, size_t size, bool reliable);
  // Leaves the match or stops the search; tells the handlers MatchDisconnected (also when idle).
  void disconnect();

  // The local player's record, else the first loaded record with the identifier.
  std::optional<gk::Player> playerInfoForID(const std::string& playerID) const;

  void scheduleHeartBeat();
  void sendHeartBeat();
  void receiveHeartBeat(const NetPacketBase* packet);
  void receiveAck(const NetPacketBase* packet);
  void joiningMatchTimeOut();
  // A received packet on the main thread: checked, heartbeats and acknowledgements answered, then
  // handed to every handler.
  void receivePacket(const ns::Data& data, const std::string& playerID);
  // A player's connection state, on the main thread.
  void playerStateChanged(const std::string& playerID, gk::PlayerConnectionState state);

  void dismissModalViewController();
  void dismissModalViewControllerNoAnimation();

  ui::ViewController* appViewController() const { return appViewController_.lock().get(); }
  void setAppViewController(ui::ViewController* controller) { appViewController_ = controller; }
  int state() const { return state_; }
  bool isHost() const { return isHost_; }
  int timeOutCount() const { return timeOutCount_; }
  gk::Match* match() const { return match_.get(); }
  const std::vector<gk::Player>& playerInfo() const { return playerInfo_; }
  const std::string& localPlayerID() const { return localPlayerID_; }
  const std::string& remotePlayerID() const { return remotePlayerID_; }
  // The main run loop's time of the last acknowledgement; nothing until one arrives.
  std::optional<double> lastAckedHeartBeatTime() const { return lastAckedHeartBeatTime_; }
  const std::optional<gk::MatchRequest>& lastMatchRequest() const { return lastMatchRequest_; }

  // gk::MatchDelegate: each report moves to the main run loop.
  void matchDidReceiveData(gk::Match& match, const ns::Data& data, const std::string& playerID) override;
  void matchPlayerDidChangeState(gk::Match& match, const std::string& playerID,
                                 gk::PlayerConnectionState state) override;
  void matchDidFailWithError(gk::Match& match, const ns::Error& error) override;
  void matchConnectionWithPlayerFailed(gk::Match& match, const std::string& playerID,
                                       const ns::Error& error) override;

  // gk::MatchmakerViewControllerDelegate: each report moves to the main run loop.
  void matchmakerViewControllerDidFindMatch(gk::MatchmakerViewController& screen,
                                            ns::Ref<gk::Match> match) override;
  void matchmakerViewControllerDidFailWithError(gk::MatchmakerViewController& screen,
                                                const ns::Error& error) override;
  void matchmakerViewControllerWasCancelled(gk::MatchmakerViewController& screen) override;

 protected:
  ~NetGameCenter() override;

 private:
  // Runs the task on a later pass of the main run loop while this transport lives.
  void onMainQueue(std::function<void(NetGameCenter&)> task);
  // The same for a report of `match`: dropped when that match is no longer the current one.
  void onMainQueueForMatch(gk::Match& match, std::function<void(NetGameCenter&)> task);
  // Runs the task after delay seconds on the main run loop while this transport lives and the
  // current match is still the one of the moment it was scheduled.
  void afterDelayForMatch(double delay, std::function<void(NetGameCenter&)> task);
  // True when the match exists and is the current one.
  bool isCurrentMatch(const ns::Weak<gk::Match>& match) const;
  // Forgets the match: no more reports from it, and it is told to leave.
  void dropMatch();
  // False when there is no view controller to present it over.
  bool presentMatchmaker(ns::Ref<gk::MatchmakerViewController> screen);
  void searchForLastRequest();

  ns::Weak<ui::ViewController> appViewController_;
  int state_ = kIdle;
  bool isHost_ = false;
  int timeOutCount_ = 0;
  ns::Ref<gk::Match> match_;
  std::vector<gk::Player> playerInfo_;
  std::string localPlayerID_;
  std::string remotePlayerID_;
  std::optional<double> lastAckedHeartBeatTime_;
  std::optional<gk::MatchRequest> lastMatchRequest_;
  ns::Ref<gk::MatchmakerViewController> matchmakerScreen_;  // the screen this transport presented
  bool awaitingInvitedMatch_ = false;   // an invitation's screen is up and its answer counts
  ns::Weak<gk::Match> heartBeatMatch_;  // the match whose heartbeat chain runs
};
