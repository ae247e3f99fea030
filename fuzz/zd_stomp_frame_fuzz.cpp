// Fuzzes STOMP bytes from the server through the frame reader and the STOMP client's dispatch. The
// first byte picks the version whose escapes apply and the sizes of the pieces the rest arrives in;
// the rest is read once whole and once in those pieces, and both readings must give the same frames
// and end the same way (cut into pieces or not, a stream means the same). Then the client takes the
// pieces as its socket would hand them over, and dispatches what it reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "social/core/presence/ZDStompClient.h"
#include "social/core/presence/ZDStompFrameReader.h"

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

struct Reading {
  std::vector<ZDStompFrame> frames;
  ZDStompFrameReader::Result end = ZDStompFrameReader::Result::NeedMoreBytes;
};

// Feeds the pieces one after the other, taking every frame as soon as it is whole.
Reading read(ZDStompFraming::Version version, const std::vector<std::string>& pieces) {
  ZDStompFrameReader reader;
  reader.setVersion(version);
  Reading reading;
  for (const std::string& piece : pieces) {
    reader.append(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
    ZDStompFrame frame;
    while ((reading.end = reader.next(&frame)) == ZDStompFrameReader::Result::Frame) {
      reading.frames.push_back(std::move(frame));
      frame = ZDStompFrame();
    }
    if (reading.end == ZDStompFrameReader::Result::Malformed) break;
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto version = static_cast<ZDStompFraming::Version>(data[0] % 3);
  const size_t pieceSize = 1 + data[0] / 3 % 17;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> pieces;
  for (size_t start = 0; start < bytes.size(); start += pieceSize) pieces.push_back(bytes.substr(start, pieceSize));

  const Reading whole = read(version, {bytes});
  const Reading split = read(version, pieces);
  Check(whole.end == split.end);
  Check(whole.frames.size() == split.frames.size());
  for (size_t index = 0; index < whole.frames.size(); ++index) {
    Check(whole.frames[index].command == split.frames[index].command);
    Check(whole.frames[index].headers == split.frames[index].headers);
    Check(whole.frames[index].body == split.frames[index].body);
  }

  Sink sink;
  auto client = ns::make<ZDStompClient>();
  client->setDelegate(&sink);
  for (const std::string& piece : pieces) client->onSocketDidReadData(client->socket(), ns::Data(piece.data(), piece.size()), 0);
  client->setDelegate(nullptr);
  return 0;
}
