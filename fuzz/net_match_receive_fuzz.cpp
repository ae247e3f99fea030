// Fuzzes what a match peer can send: the byte stream is cut into frames (gk::FrameDecoder), each
// frame goes through the transport's receive path (header checks, heartbeat and acknowledgement
// handling) and on to a handler that reads every byte the packet's size field promises. Besides
// memory errors it checks that only packets whose size matches their frame reach the handlers.
#include <cstdint>
#include <cstdlib>

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetGameCenter.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/FrameDecoder.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Reads the whole packet, as a game handler casting it to its own type would.
class ReadingHandler : public NetHandler {
 public:
  void ReceivedData(const NetPacketBase* packet, const VyrString&) override {
    Check(packet->size >= NetPacketBase::kHeaderSize && packet->size == expectedSize);
    const auto* bytes = reinterpret_cast<const volatile uint8_t*>(packet);
    for (unsigned i = 0; i < packet->size; ++i) checksum += bytes[i];
    ++delivered;
  }
  size_t expectedSize = 0;
  unsigned checksum = 0;
  unsigned delivered = 0;
};

NetGameCenter& Transport(ReadingHandler* handler) {
  static bool ready = [handler] {
    ns::RunLoop::main();  // made first, so it is destroyed after the transport at exit
    Net::Initialise();
    NetHandlerManager::AddHandler(handler);
    return true;
  }();
  (void)ready;
  return *Net::Transport();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ReadingHandler handler;
  NetGameCenter& transport = Transport(&handler);
  gk::FrameDecoder decoder;
  decoder.append(data, size);
  while (std::optional<ns::Data> frame = decoder.next()) {
    handler.expectedSize = frame->length();
    const unsigned before = handler.delivered;
    transport.receivePacket(*frame, "G:peer");
    Check(handler.delivered - before <= 1);
  }
  ns::RunLoop::main().runUntilIdle();
  return 0;
}
