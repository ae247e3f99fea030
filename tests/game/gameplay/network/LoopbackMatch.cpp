// LoopbackMatch: the in-process pair of connections.
#include "tests/game/gameplay/network/LoopbackMatch.h"

#include <optional>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"

// One side's connection, owned by that side's manager. It keeps a reference to the match, so the
// match must outlive it.
class LoopbackMatch::Side : public MatchConnection {
 public:
  Side(LoopbackMatch& match, int side) : match_(match), side_(side) {}

  // Requests are only counted and their config kept. No event follows by itself; the test fires
  // those.
  void RequestAutoMatch(const NetGameConfig& config) override {
    ++Requests().auto_match;
    Requests().last_config = config;
  }
  void StartMatchMaking(const NetGameConfig& config) override {
    ++Requests().matchmaking;
    Requests().last_config = config;
  }
  void Disconnect() override { ++Requests().disconnects; }
  bool IsSearchingForPlayers() override { return false; }
  bool SendPacket(const NetPacketBase* packet, bool reliable) override {
    std::optional<std::vector<uint8_t>> wire = NetPacketBuffer::ToWire(packet);
    if (!wire) return false;
    // The log takes its copy before the bytes are moved into Inject; the other way round it would
    // store an emptied vector.
    match_.sent_.push_back({side_, *wire, reliable});
    match_.Inject(1 - side_, std::move(*wire));
    return true;
  }
  // The smaller id hosts, so for "B" and "A" it is "A". Both sides agree without a message as long
  // as the ids differ.
  bool IsHost() override { return match_.Id(side_) < match_.Id(1 - side_); }
  VyrString GetLocalPlayerID() override { return match_.Id(side_).c_str(); }
  void GetPlayerAlias(const VyrString& playerID, AliasCallback callback) override {
    const std::string alias = "Alias " + std::string(playerID.c_str());
    // The queued answer captures the match and not this connection, which may be destroyed with
    // its manager before Pump runs.
    LoopbackMatch& match = match_;
    match_.queue_.push_back([&match, callback, alias] {
      ++match.alias_answers_;
      callback(alias.c_str());
    });
  }

 private:
  LoopbackMatch::Requests& Requests() { return match_.requests_[static_cast<std::size_t>(side_)]; }

  LoopbackMatch& match_;
  int side_;
};

LoopbackMatch::LoopbackMatch(std::string first_id, std::string second_id)
    : ids_{std::move(first_id), std::move(second_id)} {}

std::unique_ptr<MatchConnection> LoopbackMatch::MakeConnection(int side) {
  return std::make_unique<Side>(*this, side);
}

// Both handlers must be attached first, as they are called here without a null check.
void LoopbackMatch::Connect() {
  for (NetHandler* handler : handlers_) handler->MatchRequestSucceeded();
  for (int side = 0; side < 2; ++side) {
    handlers_[static_cast<std::size_t>(side)]->PlayerConnected(Id(1 - side).c_str());
  }
  for (NetHandler* handler : handlers_) handler->MatchReady();
  Pump();
}

void LoopbackMatch::Pump() {
  while (!queue_.empty()) {
    // The entry is taken off the queue before it runs, because a handler may queue more while it
    // is running. Those additions are handled in the same Pump.
    std::function<void()> next = std::move(queue_.front());
    queue_.pop_front();
    next();
  }
}

void LoopbackMatch::Inject(int to, std::vector<uint8_t> wire) {
  queue_.push_back([this, to, wire = std::move(wire)] {
    const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
    // The handler is looked up on delivery, so an Attach made after Inject still counts.
    NetHandler* handler = handlers_[static_cast<std::size_t>(to)];
    if (packet && handler != nullptr) handler->ReceivedData(packet->Packet(), Id(1 - to).c_str());
  });
}
