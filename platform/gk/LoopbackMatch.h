// gk::LoopbackMatch: a two-player match over one connected 127.0.0.1 TCP socket, made by a
// LoopbackSearch after both sides said hello. Every send is one length-framed message (FrameDecoder);
// "reliable" and "unreliable" both travel on the stream. It expects no further players.
//
//   open --disconnect()--> closed                 (no report)
//   open --peer closed or socket error--> closed  (playerDidChangeState: Disconnected)
//   open --peer broke the framing, or sent more than the decoder holds--> closed
//                                                  (connectionWithPlayerFailed)
//   open --a send leaves more than kMaxPendingBytes unwritten (the peer reads nothing)--> closed
//                                                  (the send fails; connectionWithPlayerFailed later)
//
// The socket is watched on the main run loop from the moment the match gets its first delegate;
// reports go to the delegate from there. Each readiness reads at most kReadBytes and hands out the
// frames that completed, so what is held stays bounded and a flooding peer cannot hold up the loop.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gk/FrameDecoder.h"
#include "platform/gk/Match.h"
#include "platform/gk/Player.h"
#include "platform/gk/UniqueDescriptor.h"

namespace gk {

class LoopbackMatch : public Match {
 public:
  // Bytes read from the socket per readiness.
  static constexpr size_t kReadBytes = FrameDecoder::kMaxFrameLength;
  // Bytes of sent frames the socket may leave waiting before the peer counts as gone.
  static constexpr size_t kMaxPendingBytes = 256 * 1024;
  // The size asked for the socket's own send and receive buffers.
  static constexpr int kSocketBufferBytes = 64 * 1024;

  // Takes the socket and the decoder holding any bytes read past the peer's hello.
  LoopbackMatch(UniqueDescriptor socket, FrameDecoder decoder, Player remote);

  const Player& remotePlayer() const { return remote_; }

  bool sendDataToAllPlayers(const ns::Data& data, MatchSendDataMode mode, ns::Error* error) override;
  void disconnect() override;
  std::string description() const override;

 protected:
  ~LoopbackMatch() override;
  void startReporting() override;

 private:
  void socketReady(short events);
  // Hands every complete frame to the delegate while the match stays open; a broken stream closes it.
  void deliverFrames();
  // Writes what is pending; false when the socket failed.
  bool flush();
  void watch();
  // Closes the socket; the reports that explain why are the caller's.
  void close();
  // Tells the delegate, on a later pass, that the connection failed.
  void reportFailureLater(const char* why);

  UniqueDescriptor socket_;
  FrameDecoder decoder_;
  const Player remote_;
  std::vector<uint8_t> pending_;  // framed bytes not yet written
  bool watching_ = false;
};

}  // namespace gk
