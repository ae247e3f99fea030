// Matchmaking, joining, host election, heartbeats and the receive path of the match transport.
#include "framework/IPhoneApp/net/NetGameCenter.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/Matchmaker.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {
// Runs a match from search or invitation through joining to play, with `state_` deciding which
// answers still count. Results from the matchmaker, its screen and the match are posted to the
// main run loop, where `foundMatch` adopts a match and `playerStateChanged` elects the host and
// starts the heartbeats. Reports and timers tied to a match are dropped once that match is no
// longer the current one. Handlers learn of each step through `NetHandlerManager`, and
// `disconnect` is the common way back to idle.
gk::MatchRequest RequestFor(const NetGameConfig& config) {
  return gk::MatchRequest{config.minPlayers, config.maxPlayers};
}
}  // namespace

// Delayed calls hold only weak references, so they need no cancelling here (which also keeps the
// destructor off the run loop, whatever the order of destruction at exit).
NetGameCenter::~NetGameCenter() {
  // The screen and the match were given this object as their delegate and may outlive it, so both
  // must forget it here.
  if (matchmakerScreen_) matchmakerScreen_->setMatchmakerDelegate(nullptr);
  if (match_) match_->setDelegate(nullptr);
}

// Queues the task with a weak reference, so waiting work does not keep the transport alive and is
// dropped if the transport has gone by then.
void NetGameCenter::onMainQueue(std::function<void(NetGameCenter&)> task) {
  ns::Weak<NetGameCenter> weak(this);
  ns::RunLoop::main().perform([weak, task = std::move(task)] {
    if (ns::Ref<NetGameCenter> self = weak.lock()) task(*self);
  });
}

bool NetGameCenter::isCurrentMatch(const ns::Weak<gk::Match>& match) const {
  // The test of `match_` is needed because an expired weak reference locks to null, which would
  // otherwise equal an empty `match_`.
  return match_ && match.lock() == match_;
}

void NetGameCenter::onMainQueueForMatch(gk::Match& match, std::function<void(NetGameCenter&)> task) {
  ns::Weak<gk::Match> from(&match);
  onMainQueue([from, task = std::move(task)](NetGameCenter& self) {
    // The comparison is made when the task runs, not when it was queued, since the match may have
    // been left in between.
    if (self.isCurrentMatch(from)) {
      task(self);
    } else {
      VyrLog::Debug("a report of a match that was left; ignored");
    }
  });
}

void NetGameCenter::afterDelayForMatch(double delay, std::function<void(NetGameCenter&)> task) {
  ns::Weak<NetGameCenter> weak(this);
  // The match is remembered at scheduling time, so a timer started for one match does nothing
  // after another has replaced it. This is what lets timers go uncancelled.
  ns::Weak<gk::Match> match(match_);
  ns::RunLoop::main().performAfterDelay(delay, [weak, match, task = std::move(task)] {
    ns::Ref<NetGameCenter> self = weak.lock();
    if (self && self->isCurrentMatch(match)) task(*self);
  });
}

void NetGameCenter::requestAutoMatch(const NetGameConfig& config) {
  localPlayerID_ = gk::LocalPlayer::localPlayer().playerID();
  lastMatchRequest_ = RequestFor(config);
  // The state must be set before the search starts, because `foundMatch` turns away answers that
  // come outside a search.
  state_ = kSearching;
  searchForLastRequest();
}

void NetGameCenter::searchForLastRequest() {
  ns::Weak<NetGameCenter> weak(this);
  gk::Matchmaker::sharedMatchmaker().findMatchForRequest(
      lastMatchRequest_.value_or(gk::MatchRequest{}),
      [weak](ns::Ref<gk::Match> match, std::optional<ns::Error> error) {
        // The weak reference is checked here and again when the queued task runs, as the transport
        // may go away during either wait.
        if (ns::Ref<NetGameCenter> self = weak.lock()) {
          self->onMainQueue([match = std::move(match), error = std::move(error)](NetGameCenter& transport) {
            transport.foundMatch(match, error);
          });
        }
      });
}

void NetGameCenter::startMatchMaking(const NetGameConfig& config) {
  localPlayerID_ = gk::LocalPlayer::localPlayer().playerID();
  playerInfo_.clear();
  state_ = kSearching;
  presentMatchmaker(ns::make<gk::MatchmakerViewController>(RequestFor(config)));
}

bool NetGameCenter::presentMatchmaker(ns::Ref<gk::MatchmakerViewController> screen) {
  ns::Ref<ui::ViewController> presenter = appViewController_.lock();
  if (!presenter) {
    VyrLog::Debug("Net: no view controller to present the matchmaking screen over");
    return false;
  }
  // An earlier screen loses its delegate first, so a late report from it cannot be taken for the
  // new screen's.
  if (matchmakerScreen_) matchmakerScreen_->setMatchmakerDelegate(nullptr);
  screen->setMatchmakerDelegate(this);
  matchmakerScreen_ = screen;
  presenter->presentModalViewController(screen, true);
  return true;
}

void NetGameCenter::matchmakerViewControllerDidFindMatch(gk::MatchmakerViewController&,
                                                         ns::Ref<gk::Match> match) {
  onMainQueue([match = std::move(match)](NetGameCenter& self) {
    self.dismissModalViewController();
    self.foundMatch(match, std::nullopt);
  });
}

void NetGameCenter::matchmakerViewControllerDidFailWithError(gk::MatchmakerViewController&,
                                                             const ns::Error& error) {
  onMainQueue([error](NetGameCenter& self) {
    self.dismissModalViewController();
    self.foundMatch(nullptr, error);
  });
}

void NetGameCenter::matchmakerViewControllerWasCancelled(gk::MatchmakerViewController&) {
  onMainQueue([](NetGameCenter& self) {
    self.awaitingInvitedMatch_ = false;
    self.dismissModalViewController();
  });
}

void NetGameCenter::foundMatch(ns::Ref<gk::Match> match, const std::optional<ns::Error>& error) {
  // An invitation does not set `kSearching`, so `awaitingInvitedMatch_` is the second way in for a
  // match.
  if (state_ != kSearching && !awaitingInvitedMatch_) {
    // The search was cancelled, or a match is held already: the answer is stale.
    VyrLog::Debug("match search answered outside a search (state %d); ignored", state_);
    // A match that comes too late is closed, not just ignored, so the other players are not left
    // connected to it.
    if (match) match->disconnect();
    return;
  }
  awaitingInvitedMatch_ = false;
  if (!match) {
    const std::string description = error ? error->localizedDescription : "no match and no error";
    VyrLog::Debug("match error: %s", description.c_str());
    NetHandlerManager::SendMatchRequestFailed(description.c_str());
    state_ = kIdle;
    return;
  }
  // Any match still held is closed before its successor takes its place.
  dropMatch();
  match_ = match;
  match_->setDelegate(this);
  NetHandlerManager::SendMatchRequestSucceeded();
  state_ = kJoining;
  // When all players are connected by now, no further state report may come. The first player is
  // therefore reported as connected by hand, which moves the state on from joining.
  if (match_ && match_->expectedPlayerCount() == 0 && !match_->playerIDs().empty()) {
    playerStateChanged(match_->playerIDs().front(), gk::PlayerConnectionState::Connected);
  }
  afterDelayForMatch(kJoiningTimeOut, [](NetGameCenter& self) { self.joiningMatchTimeOut(); });
}

void NetGameCenter::joiningMatchTimeOut() {
  // The timer also fires after a successful join; the state test makes it harmless then.
  if (state_ != kJoining) return;
  if (!lastMatchRequest_) {
    // A match from the screen or an invitation keeps no request to search with again.
    VyrLog::Debug("Match Joining Timed Out... no search to repeat");
    NetHandlerManager::SendMatchRequestFailed("Match joining timed out");
    disconnect();
    return;
  }
  VyrLog::Debug("Match Joining Timed Out... Researching for Match");
  // Back to searching first, so that the repeated search's answer is accepted. `dropMatch` is used
  // instead of `disconnect`, so handlers get no disconnect notice for a mere retry.
  state_ = kSearching;
  dropMatch();
  searchForLastRequest();
}

void NetGameCenter::playerStateChanged(const std::string& playerID, gk::PlayerConnectionState state) {
  VyrLog::Debug("%s, player: %s, state: %d", match_ ? match_->description().c_str() : "no match",
                playerID.c_str(), static_cast<int>(state));
  remotePlayerID_ = playerID;
  if (state == gk::PlayerConnectionState::Connected) {
    timeOutCount_ = 0;
    // With no acknowledgement time stored, `sendHeartBeat` counts no time-outs until the first
    // acknowledgement arrives.
    lastAckedHeartBeatTime_.reset();
    // One heartbeat loop per match: a repeated report for the same match starts no second one.
    if (!isCurrentMatch(heartBeatMatch_)) {
      heartBeatMatch_ = match_;
      scheduleHeartBeat();
    }
    NetHandlerManager::SendPlayerConnected(playerID.c_str());
    // An expected count above 0 means players are still missing, so the match stays in joining and
    // the time-out keeps applying.
    if (state_ == kJoining && match_ && match_->expectedPlayerCount() == 0) {
      // Both devices compare the same two identifiers, so with two players exactly one becomes
      // host without a message being exchanged. The order is that of text: "10" comes before "9".
      isHost_ = localPlayerID_ < remotePlayerID_;
      // The player details are fetched asynchronously, so a handler of the match-ready notice
      // cannot count on `playerInfo_` being filled; the later player-info notice says when it is.
      ns::Weak<NetGameCenter> weak(this);
      gk::Matchmaker::sharedMatchmaker().loadPlayers(
          {remotePlayerID_}, [weak](std::vector<gk::Player> players, std::optional<ns::Error>) {
            if (ns::Ref<NetGameCenter> self = weak.lock()) {
              self->onMainQueue([players = std::move(players)](NetGameCenter& transport) {
                transport.playerInfo_ = players;
                NetHandlerManager::SendReceivedPlayerInfo();
              });
            }
          });
      NetHandlerManager::SendMatchReady();
      state_ = kInMatch;
    }
  } else if (state == gk::PlayerConnectionState::Disconnected) {
    NetHandlerManager::SendPlayerDisconnected(playerID.c_str(), "");
    // One player leaving ends the whole match, whatever its size. Handlers hear of the player
    // first and of the match afterwards.
    disconnect();
  }
}

void NetGameCenter::bindInviteHandler() {
  ns::Weak<NetGameCenter> weak(this);
  gk::Matchmaker::sharedMatchmaker().setInviteHandler(
      [weak](const gk::Invite* accepted, const std::vector<std::string>* playersToInvite) {
        if (ns::Ref<NetGameCenter> self = weak.lock()) self->handleInvite(accepted, playersToInvite);
      });
}

void NetGameCenter::handleInvite(const gk::Invite* accepted,
                                 const std::vector<std::string>* playersToInvite) {
  VyrLog::Debug("Invite Handler receiving invite");
  localPlayerID_ = gk::LocalPlayer::localPlayer().playerID();
  playerInfo_.clear();
  VyrVector<VyrString> playerIDs;
  if (accepted != nullptr) {
    playerIDs.push_back(accepted->inviter.c_str());
    dismissModalViewControllerNoAnimation();
    // This must come before `awaitingInvitedMatch_` is set below, because `disconnect` clears that
    // flag.
    if (match_) disconnect();
    NetHandlerManager::SendDismissZuraDuzavRequest();
    // The flag is set only if the screen could be presented; otherwise no invited match can
    // follow.
    awaitingInvitedMatch_ = presentMatchmaker(ns::make<gk::MatchmakerViewController>(*accepted));
  }
  if (playersToInvite != nullptr) {
    for (const std::string& id : *playersToInvite) playerIDs.push_back(id.c_str());
  }
  // The list holds the inviter first, when there is one, followed by the players to invite.
  NetHandlerManager::SendAcceptedInvite(playerIDs);
}

bool NetGameCenter::sendPacket(const NetPacketBase* packet, bool reliable) {
  std::optional<std::vector<uint8_t>> wire = NetPacketBuffer::ToWire(packet);
  // A packet that cannot be put into wire form is refused here, before the match is touched.
  return wire && sendData(wire->data(), wire->size(), reliable);
}

bool NetGameCenter::sendData(const uint8_t* bytes, size_t size, bool reliable) {
  if (!match_) return false;
  ns::Error error;
  const bool sent = match_->sendDataToAllPlayers(
      ns::Data(bytes, size), reliable ? gk::MatchSendDataMode::Reliable : gk::MatchSendDataMode::Unreliable,
      &error);
  if (!sent) VyrLog::Debug("error=%s", error.localizedDescription.c_str());
  return sent;
}

void NetGameCenter::dropMatch() {
  if (!match_) return;
  // `match_` is emptied before the match is closed, so code reached during the closing finds no
  // current match. Removing the delegate first keeps our own departure from being reported back as
  // an event.
  ns::Ref<gk::Match> match = std::move(match_);
  match->setDelegate(nullptr);
  match->disconnect();
}

// While searching there is no match to close, so the matchmaker's search is cancelled instead. A
// call when already idle changes no match but still sends the notice.
void NetGameCenter::disconnect() {
  awaitingInvitedMatch_ = false;
  if (state_ == kJoining || state_ == kInMatch) {
    if (!match_) return;
    dropMatch();
  } else if (state_ == kSearching) {
    gk::Matchmaker::sharedMatchmaker().cancel();
  }
  // The state is idle before handlers are told, so a handler may start a new search from the
  // notice without having its state overwritten.
  state_ = kIdle;
  NetHandlerManager::SendMatchDisconnected();
}

std::optional<gk::Player> NetGameCenter::playerInfoForID(const std::string& playerID) const {
  const gk::LocalPlayer& local = gk::LocalPlayer::localPlayer();
  // The local player is answered from the platform directly and so is found even before any player
  // details have loaded.
  if (playerID == local.playerID()) return gk::Player{local.playerID(), local.alias()};
  for (const gk::Player& player : playerInfo_) {
    if (player.playerID == playerID) return player;
  }
  return std::nullopt;
}

// Schedules a single beat; `sendHeartBeat` calls this again, and that chain forms the loop.
// Leaving the match breaks it, because the delayed call is tied to the match.
void NetGameCenter::scheduleHeartBeat() {
  afterDelayForMatch(kHeartBeatInterval, [](NetGameCenter& self) { self.sendHeartBeat(); });
}

void NetGameCenter::sendHeartBeat() {
  // Returning without rescheduling ends the loop.
  if (state_ == kIdle) return;
  // Each beat that finds the last acknowledgement too old adds one to the count, and any
  // acknowledgement resets it. The match is given up only when the count exceeds `kMaxTimeOuts`: a
  // limit of 3 would tolerate three late beats and disconnect on the fourth.
  if (lastAckedHeartBeatTime_ && ns::RunLoop::main().now() - *lastAckedHeartBeatTime_ > kAckTimeOut) {
    ++timeOutCount_;
    if (timeOutCount_ > kMaxTimeOuts) {
      VyrLog::Debug("Timed out, disconnecting");
      disconnect();
      return;
    }
    VyrLog::Debug("Timing out... %d", timeOutCount_);
  }
  NetPacketBase heartBeat;
  heartBeat.type = NetPacketBase::kTypeHeartBeat;
  sendPacket(&heartBeat, true);
  scheduleHeartBeat();
  VyrLog::Debug("Sending heartbeat");
}

// Each heartbeat is answered with an acknowledgement, which itself gets no answer, so the exchange
// ends there.
void NetGameCenter::receiveHeartBeat(const NetPacketBase*) {
  VyrLog::Debug("Received heartbeat");
  NetPacketBase ack;
  ack.type = NetPacketBase::kTypeAck;
  sendPacket(&ack, true);
}

void NetGameCenter::receiveAck(const NetPacketBase*) {
  VyrLog::Debug("Received ack");
  timeOutCount_ = 0;
  lastAckedHeartBeatTime_ = ns::RunLoop::main().now();
}

void NetGameCenter::receivePacket(const ns::Data& data, const std::string& playerID) {
  std::optional<NetPacketBuffer> buffer = NetPacketBuffer::FromWire(data.bytes(), data.length());
  // Data that does not form a packet is dropped without telling the handlers.
  if (!buffer) return;
  const NetPacketBase* packet = buffer->Packet();
  if (packet->type == NetPacketBase::kTypeHeartBeat) {
    receiveHeartBeat(packet);
  } else if (packet->type == NetPacketBase::kTypeAck) {
    receiveAck(packet);
  }
  // Heartbeats and acknowledgements are passed on too, so handlers must tolerate these types. The
  // packet comes from the local buffer, which ends with this call, so its pointer must not be
  // kept.
  NetHandlerManager::SendReceivedData(packet, playerID.c_str());
}

void NetGameCenter::dismissModalViewController() {
  if (ns::Ref<ui::ViewController> presenter = appViewController_.lock())
    presenter->dismissModalViewControllerAnimated(true);
}

void NetGameCenter::dismissModalViewControllerNoAnimation() {
  if (ns::Ref<ui::ViewController> presenter = appViewController_.lock())
    presenter->dismissModalViewControllerAnimated(false);
}

void NetGameCenter::matchDidReceiveData(gk::Match& match, const ns::Data& data, const std::string& playerID) {
  VyrLog::Debug("didReceiveData: match: %s, playerID: %s, length:%u", match.description().c_str(),
                playerID.c_str(), static_cast<unsigned>(data.length()));
  if (data.empty()) return;
  // The task captures its own data object and identifier, because the references are only good for
  // the length of this callback.
  onMainQueueForMatch(match, [data, playerID](NetGameCenter& self) { self.receivePacket(data, playerID); });
}

void NetGameCenter::matchPlayerDidChangeState(gk::Match& match, const std::string& playerID,
                                              gk::PlayerConnectionState state) {
  onMainQueueForMatch(match,
                      [playerID, state](NetGameCenter& self) { self.playerStateChanged(playerID, state); });
}

void NetGameCenter::matchDidFailWithError(gk::Match& match, const ns::Error& error) {
  // The description is taken now because the queued task receives only the transport, not the
  // match.
  const std::string description = match.description();
  onMainQueueForMatch(match, [description, error](NetGameCenter& self) {
    VyrLog::Debug("match failed: %s, error: %s", description.c_str(), error.localizedDescription.c_str());
    NetHandlerManager::SendMatchRequestFailed(error.localizedDescription.c_str());
    // Handlers thus get two notices, the failure with its reason and then the disconnect.
    self.disconnect();
  });
}

void NetGameCenter::matchConnectionWithPlayerFailed(gk::Match& match, const std::string& playerID,
                                                    const ns::Error& error) {
  const std::string description = match.description();
  onMainQueueForMatch(match, [description, playerID, error](NetGameCenter& self) {
    VyrLog::Debug("connectionWithPlayerFailed; match: %s, playerID: %s, error: %s", description.c_str(),
                  playerID.c_str(), error.localizedDescription.c_str());
    // The error text fills the reason that an ordinary departure, in `playerStateChanged`, leaves
    // empty.
    NetHandlerManager::SendPlayerDisconnected(playerID.c_str(), error.localizedDescription.c_str());
    self.disconnect();
  });
}
