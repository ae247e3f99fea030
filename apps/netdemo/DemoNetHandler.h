// DemoNetHandler: netdemo's network handler. It prints one line per event on standard output, for
// people and for the test that runs two netdemo processes against each other:
//   "event: MatchReady host=1", "event: sent type=1001 size=10672 fnv=...",
//   "event: received type=1 size=8 from=9 header=0000000008000100 fnv=...", "event: MatchDisconnected".
// It sends the big packet when the match is ready (when asked), echoes game packets (when asked) and
// notes when the match has ended (or could not begin).
#pragma once

#include "apps/netdemo/DemoOptions.h"
#include "framework/IPhoneApp/net/NetHandler.h"

class DemoNetHandler : public NetHandler {
 public:
  explicit DemoNetHandler(const DemoOptions& options) : options_(options) {}

  // The packet the demonstration sends: type 1001, 10,672 bytes, its body a pattern of the sender's id.
  static constexpr unsigned kBigPacketSize = 10672;

  void MatchRequestSucceeded() override;
  void MatchRequestFailed(const VyrString& error) override;
  void MatchDisconnected() override;
  void PlayerConnected(const VyrString& playerID) override;
  void PlayerDisconnected(const VyrString& playerID, const VyrString& reason) override;
  void MatchReady() override;
  void ReceivedData(const NetPacketBase* packet, const VyrString& playerID) override;
  void ReceivedPlayerInfo() override;

  // True once the match ended or the search failed.
  bool finished() const { return finished_; }

 private:
  void SendBigPacket();

  const DemoOptions& options_;
  bool finished_ = false;
};
