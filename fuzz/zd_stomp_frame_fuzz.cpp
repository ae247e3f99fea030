// Fuzzes STOMP bytes from the server through the async socket's zero-terminated reads and the STOMP
// client's frame decoding and dispatch. A loopback TCP connection is made once: the input (with one
// zero byte appended, so every byte ends up in a frame) is written into its far end, the near end's
// ZDAsyncSocket reads frames and hands each to the client as its own socket would. Besides memory
// errors it checks that every byte written arrives in exactly one read and that each read ends in
// the terminator.
#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/ZDAsyncSocket.h"
#include "core/ZDStompClient.h"
#include "ns/RunLoop.h"
#include "plat/TlsSocket.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

struct Sink : ZDStompClientDelegate {
  size_t frames = 0;
  void stompClientDidConnect(ZDStompClient&) override { ++frames; }
  void stompClient(ZDStompClient&, const std::string&, const ns::Dictionary& headers) override {
    frames += 1 + headers.count();
  }
  void serverDidSendReceipt(ZDStompClient&, const std::string&) override { ++frames; }
  void serverDidSendError(ZDStompClient&, const std::optional<std::string>&, const std::string&) override { ++frames; }
};

// Reads zero-terminated frames and passes them to the client.
struct FrameReader : ZDAsyncSocketDelegate {
  ns::Ref<ZDStompClient> client;
  size_t bytesRead = 0;
  void onSocketDidReadData(ZDAsyncSocket& socket, const ns::Data& data, long tag) override {
    Check(data.length() > 0 && data.bytes()[data.length() - 1] == 0);
    bytesRead += data.length();
    client->onSocketDidReadData(client->socket(), data, tag);
    socket.readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 0);
  }
};

struct Connection {
  Sink sink;
  FrameReader reader;
  ns::Ref<ZDAsyncSocket> near;
  std::unique_ptr<plat::TlsSocket> far;

  Connection() {
    plat::SocketError error;
    auto listener = plat::TlsSocket::listen("127.0.0.1", 0, &error);
    Check(listener != nullptr);
    reader.client = ns::make<ZDStompClient>();
    reader.client->setDelegate(&sink);
    near = ns::make<ZDAsyncSocket>(&reader);
    ns::Error connectError;
    Check(near->connectToHost("127.0.0.1", listener->localPort(), 5.0, &connectError));
    pollfd entry{listener->descriptor(), POLLIN, 0};
    Check(::poll(&entry, 1, 5000) == 1);
    far = listener->accept(&error);
    Check(far != nullptr && far->finishConnect(&error));
    while (!near->isConnected()) ns::RunLoop::main().waitAndRunOnce(0.01);
    near->readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Connection* connection = new Connection();  // one loopback pair for the whole run
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.push_back('\0');
  size_t expected = connection->reader.bytesRead + bytes.size();
  size_t sent = 0;
  plat::SocketError error;
  while (connection->reader.bytesRead < expected) {
    if (sent < bytes.size()) {
      long written = connection->far->write(reinterpret_cast<const uint8_t*>(bytes.data()) + sent, bytes.size() - sent, &error);
      Check(written >= 0);
      sent += static_cast<size_t>(written);
    }
    ns::RunLoop::main().waitAndRunOnce(0.01);
    Check(connection->near->isConnected());
  }
  Check(connection->reader.bytesRead == expected);
  return 0;
}
