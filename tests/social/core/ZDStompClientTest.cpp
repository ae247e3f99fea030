// ZDStompClient against a scripted peer over TLS: the frames it writes, byte for byte, under 1.0 and
// 1.2; the frame table carried exactly both ways; heart-beats agreed, sent and missed; a server that
// closes after the handshake; a body streamed without end; and the reading rules and bounds, fed
// straight to its socket side in pieces.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/presence/ZDStompClient.h"
#include "social/core/presence/ZDStompFrameReader.h"
#include "tests/standin/LoopbackPeer.h"
#include "tests/standin/StompFrameTable.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/BrokenPipeSignals.h"
#include "tests/support/RunLoopPump.h"

namespace {


// Records what ZDStompClient reports to its delegate and compares it, with the bytes it wrote,
// against scripted input. Tests with a connection go through ScriptedBroker or a LoopbackPeer,
// whose script runs on a second thread while the test pumps the main run loop to let the client
// work. Tests of the reading rules skip the network and pass bytes to onSocketDidReadData() or
// straight to a ZDStompFrameReader. The trusted certificates file, the run loop's clock and the
// captured stderr are shared by the process, so a test that changes one puts it back before it
// ends.
struct Frame {
  std::string kind;
  // Optional because an ERROR frame may lack a message header, which has to stay distinct from an
  // empty message.
  std::optional<std::string> first;  // body, receipt id or error message
  std::string second;                // error body
  ns::Dictionary headers;
};

// Turns the delegate calls into one list in order of arrival. The list has no lock, so it is to be
// read on the thread that pumps the run loop, not from a peer's script.
struct StompRecorder : ZDStompClientDelegate {
  std::vector<Frame> frames;
  bool connected = false;
  bool disconnected = false;
  std::string sessionAtConnect;

  void stompClientDidConnect(ZDStompClient& client) override {
    connected = true;
    // Taken inside the callback, so that a test can tell whether the session id was already set
    // when the delegate was called.
    sessionAtConnect = client.sessionId();
  }
  void stompClient(ZDStompClient&, const std::string& body, const ns::Dictionary& headers) override {
    frames.push_back({"MESSAGE", body, "", headers});
  }
  void serverDidSendReceipt(ZDStompClient&, const std::string& receiptId) override {
    frames.push_back({"RECEIPT", receiptId, "", {}});
  }
  void serverDidSendError(ZDStompClient&, const std::optional<std::string>& message, const std::string& body) override {
    frames.push_back({"ERROR", message, body, {}});
  }
  void stompClientDidDisconnect(ZDStompClient&) override { disconnected = true; }
};

// Runs the main run loop for a stretch of real time.
void pumpFor(double seconds) {
  // Measured with the steady clock, so it also ends while the run loop itself is on a manual
  // clock. It suits checks that something does not happen, for which there is no condition to wait
  // for.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) ns::RunLoop::main().waitAndRunOnce(0.01);
}

// Takes the length from the string, so zero bytes inside a frame are kept.
ns::Data data(const std::string& bytes) { return ns::Data(bytes.data(), bytes.size()); }

// The first bytes the client writes after the TLS handshake. The zero byte that ends the frame is
// added separately, because building a std::string from a plain literal stops at the first zero.
const std::string kConnectFrame =
    std::string("CONNECT\naccept-version:1.0,1.1,1.2\nhost:127.0.0.1\nlogin:u42\npasscode:token-u42\nheart-beat:10000,10000\n\n") +
    '\0';

// A client connected through TLS to a scripted peer that plays the server's side on its own thread.
class ScriptedBroker {
 public:
  // The order matters: the certificate authority must be trusted before the client starts its
  // handshake, and the port is known from the peer before its thread accepts.
  explicit ScriptedBroker(std::function<void(standin::LoopbackPeer&)> script) {
    plat::TlsSocket::setTrustedCertificatesFile(certificates_.caFile());
    thread_ = std::thread([this, script = std::move(script)] {
      // The script starts once the whole CONNECT frame has arrived, so a script that waits for
      // more bytes has to count them from kConnectFrame.size(). If accepting or the handshake
      // fails, the script is skipped and the thread ends.
      if (peer_.accept() &&
          peer_.secureAsServer(certificates_.serverCertificateFile(), certificates_.serverKeyFile()) &&
          peer_.receiveAtLeast(kConnectFrame.size())) {
        script(peer_);
      }
    });
    client_ = ns::make<ZDStompClient>("127.0.0.1", 0u + peer_.port(), "u42", "token-u42", &recorder_, true);
  }
  // The delegate is cleared first, so closing the connection here is not recorded. Disconnecting
  // comes before the join because a script may still be waiting for bytes or sending, and the end
  // of the connection is what releases it. The trust setting is undone last, when neither side
  // needs it.
  ~ScriptedBroker() {
    client_->setDelegate(nullptr);
    client_->disconnect();
    join();
    plat::TlsSocket::setTrustedCertificatesFile({});
  }
  // Waits for the peer's script to end.
  void join() {
    // A test may join early to read the peer's bytes; the destructor then calls this again, and
    // joining a thread twice would throw.
    if (thread_.joinable()) thread_.join();
  }

  ZDStompClient& client() { return *client_; }
  StompRecorder& recorder() { return recorder_; }
  // The script's thread fills the peer's record of received bytes, so call join() before reading
  // it from the test.
  const standin::LoopbackPeer& peer() const { return peer_; }

 private:
  standin::TestCertificates certificates_;
  standin::LoopbackPeer peer_;
  StompRecorder recorder_;
  ns::Ref<ZDStompClient> client_;
  std::thread thread_;
};

TEST(ZDStompClientTest, SpeaksStomp10ToAPeerThatNamesNoVersion) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte written at the end of the literal, since the length comes
  // from the literal itself. Under 1.0 the SUBSCRIBE frame carries no id header.
  const std::string subscribeFrame = "SUBSCRIBE\ndestination:/amq/queue/u42\nack:auto\n\n\0"s;
  const std::string ackFrame = "ACK\nmessage-id:m-1\n\n\0"s;
  const std::string pingFrame = "SEND\ndestination:mcp\ncontent-length:4\n\nping\0"s;
  ScriptedBroker broker([&](standin::LoopbackPeer& peer) {
    // Both frames go out in one write, with a line feed between them. The url value contains
    // colons and the body contains an empty line, so the reader must split a header at its first
    // colon and end the head at its first empty line.
    peer.send("CONNECTED\nsession:s-1\n\n\0\nMESSAGE\nmessage-id:m-1\nurl:http://127.0.0.1:8080/a\n\nline1\n\nline3\0"s);
    // The peer closes after the last expected byte, so the disconnect the test waits for also
    // means that the client's frames have arrived.
    peer.receiveAtLeast(kConnectFrame.size() + subscribeFrame.size() + ackFrame.size() + pingFrame.size());
    peer.closeConnection();
  });
  StompRecorder& recorder = broker.recorder();
  // Waiting for the connection alone would not do, as the ACK below is built from the headers of
  // the first MESSAGE.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.connected && !recorder.frames.empty(); }));
  broker.client().subscribeToDestination("/amq/queue/u42");
  broker.client().ack(recorder.frames[0].headers);
  broker.client().pingMcp();
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.disconnected; }));
  broker.join();

  EXPECT_EQ(broker.peer().received(), kConnectFrame + subscribeFrame + ackFrame + pingFrame);
  EXPECT_EQ(recorder.sessionAtConnect, "s-1") << "the session is known when the delegate hears of it";
  ASSERT_EQ(recorder.frames.size(), 1u);
  EXPECT_EQ(recorder.frames[0].kind, "MESSAGE");
  EXPECT_EQ(recorder.frames[0].headers.objectForKey("url").stringValue(), "http://127.0.0.1:8080/a");
  EXPECT_EQ(recorder.frames[0].first, "line1\n\nline3");
}

// The table's frames go out from the client and come back from the peer byte for byte: each as
// a MESSAGE with line feeds after a heart-beat, and again with CR LF line ends after two.
TEST(ZDStompClientTest, CarriesTheFrameTableExactlyBothWaysUnderStomp12) {
  using namespace std::string_literals;
  // An entry's wire form starts with its header lines and runs through the empty line and the
  // body, so a command and leading headers can be put in front of it.
  const std::vector<standin::StompTableFrame> table = standin::stompFrameTable();
  std::string expectedSends;
  std::string pushed;
  for (size_t index = 0; index < table.size(); ++index) {
    const std::string& wire = table[index].wire;
    expectedSends += "SEND\ndestination:/queue/frames\n" + wire;
    pushed += "\nMESSAGE\nmessage-id:lf-" + std::to_string(index) + "\n" + wire;
    // Cuts the head just after the empty line that ends it. Line ends are changed in this part
    // alone; the body is appended untouched, since a line feed in a body is data.
    std::string head = "MESSAGE\nmessage-id:crlf-" + std::to_string(index) + "\n" + wire.substr(0, wire.find("\n\n") + 2);
    std::string crlf;
    for (char c : head) crlf += c == '\n' ? "\r\n"s : std::string(1, c);
    // Two heart-beats come first, one as CR LF and one as LF. For index 0, the head then begins
    // with MESSAGE, CR LF, message-id:crlf-0, CR LF.
    pushed += "\r\n\n" + crlf + wire.substr(wire.find("\n\n") + 2);
  }
  ScriptedBroker broker([&](standin::LoopbackPeer& peer) {
    // Heart-beats of 0,0 switch beating off, so no stray line feed can get into the exact
    // comparison of the client's bytes. Under 1.2, \c stands for a colon in other frames, but in
    // CONNECTED it must stay as two characters.
    peer.send("CONNECTED\nversion:1.2\nsession:s\\c1\nheart-beat:0,0\n\n\0"s + pushed);
    peer.receiveAtLeast(kConnectFrame.size() + expectedSends.size());
    peer.closeConnection();
  });
  StompRecorder& recorder = broker.recorder();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.connected; }));
  EXPECT_EQ(broker.client().sessionId(), "s\\c1") << "CONNECTED is never unescaped";
  for (const standin::StompTableFrame& frame : table) {
    // The destination is set first, as in expectedSends, where it stands ahead of the table's own
    // headers.
    ns::Dictionary headers{{"destination", ns::Value("/queue/frames")}};
    for (const auto& [name, value] : frame.headers) headers.setObject(ns::Value(value), name);
    broker.client().sendFrame("SEND", &headers, frame.body);
  }
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.disconnected; }));
  broker.join();

  // Compared inside EXPECT_TRUE, so a mismatch prints the short message instead of both byte
  // streams.
  EXPECT_TRUE(broker.peer().received() == kConnectFrame + expectedSends) << "the frames written differ";
  ASSERT_EQ(recorder.frames.size(), 2 * table.size());
  for (size_t index = 0; index < recorder.frames.size(); ++index) {
    // Each table entry was pushed twice in a row, so frame 5 belongs to entry 2 and, being odd, is
    // the CR LF copy with message-id crlf-2.
    const standin::StompTableFrame& sent = table[index / 2];
    const Frame& got = recorder.frames[index];
    SCOPED_TRACE(sent.name + (index % 2 == 0 ? " (LF)" : " (CR LF)"));
    EXPECT_EQ(got.headers.objectForKey("message-id").stringValue(),
              (index % 2 == 0 ? "lf-" : "crlf-") + std::to_string(index / 2));
    for (const auto& [name, value] : sent.headers) EXPECT_EQ(got.headers.objectForKey(name).stringValue(), value);
    EXPECT_TRUE(got.first == sent.body) << "body of " << got.first->size() << " bytes differs";
  }
}

// A server that closes each connection just after the handshake, a hundred times: each client hears
// of the drop, and none of the writes to the closed peers (CONNECT, the TLS alert that answers the
// end of the stream) raises SIGPIPE, whose default action would end the process.
TEST(ZDStompClientTest, AServerThatClosesAfterTheHandshakeNeverEndsTheProcess) {
  constexpr int kConnections = 100;
  standin::TestCertificates certificates;
  standin::LoopbackPeer peer;
  plat::TlsSocket::setTrustedCertificatesFile(certificates.caFile());
  // Created before the first connection, so that it covers the writes of both sides in all the
  // rounds.
  test_support::BrokenPipeSignals sigpipe;
  std::atomic<bool> stop = false;
  std::thread closing([&] {
    for (int connection = 0; connection < kConnections && !stop; ++connection) {
      if (peer.accept())
        peer.secureAsServer(certificates.serverCertificateFile(), certificates.serverKeyFile());
      peer.closeConnection();
    }
  });
  int dropped = 0;
  for (int connection = 0; connection < kConnections; ++connection) {
    StompRecorder recorder;
    auto client = ns::make<ZDStompClient>("127.0.0.1", 0u + peer.port(), "u42", "token-u42", &recorder, true);
    const bool ended = test_support::pumpMainRunLoopUntil([&] { return recorder.disconnected; });
    // The recorder lives for one round. The client must let go of it before it goes out of scope,
    // also when the wait timed out and the loop is left.
    client->setDelegate(nullptr);
    if (!ended) break;
    // Adds 1 when the drop came without a connect callback. The peer sends no CONNECTED frame, so
    // the total has to reach 100.
    dropped += !recorder.connected;
  }
  stop = true;
  closing.join();
  plat::TlsSocket::setTrustedCertificatesFile({});
  EXPECT_EQ(dropped, kConnections);
  EXPECT_EQ(sigpipe.count(), 0);
}

TEST(ZDStompClientTest, AgreesHeartBeatsSendsThemAndDropsAConnectionSilentForTwiceThePeriod) {
  using namespace std::string_literals;
  // Set before the client exists, so that its timers run on the manual clock from the start, at
  // 1000.
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(1000.0));
  std::atomic<bool> beatSent = false;
  std::atomic<bool> stop = false;
  ScriptedBroker broker([&](standin::LoopbackPeer& peer) {
    // The server sends every 5 s and wants a beat every 5 s: the client's 10 s is the slower.
    peer.send("CONNECTED\nversion:1.2\nheart-beat:5000,5000\n\n\0"s);
    // Waits for the client's first beat, one byte past CONNECT, before answering. The server's own
    // beat therefore comes after the clock has moved to 1010.
    peer.receiveAtLeast(kConnectFrame.size() + 1);
    peer.send("\n");
    beatSent = true;
    while (!stop) peer.receiveAtLeast(peer.received().size() + 1);
  });
  StompRecorder& recorder = broker.recorder();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.connected; }));
  pumpFor(0.1);
  // The period in each direction is the larger of what one side offers and the other asks for,
  // max(10000, 5000) ms. Moving the clock from 1000 to 1010 makes the first beat due.
  ns::RunLoop::main().advanceClock(10.0);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return beatSent.load(); }));
  pumpFor(0.1);  // the peer's beat is read, and the next read waits 20 s from now
  // The server's last byte was read at 1010, and twice the period of 10 s allows silence until
  // 1030. This step stops at 1029.9, just short of it, and the next one reaches it.
  ns::RunLoop::main().advanceClock(19.9);
  pumpFor(0.1);
  EXPECT_FALSE(recorder.disconnected);
  ns::RunLoop::main().advanceClock(0.1);
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder.disconnected; })) << "twenty seconds without a byte from the server";
  // Must be set before the join, or the script would go on looping after the connection has ended.
  stop = true;
  broker.join();
  // The main run loop is shared with other tests, so it gets its normal clock back.
  ns::RunLoop::main().setClock(nullptr);
  // Compares a prefix with two beats, those due at 1010 and 1020. Anything the client wrote after
  // them is left out of the comparison.
  EXPECT_EQ(broker.peer().received().substr(0, kConnectFrame.size() + 2), kConnectFrame + "\n\n")
      << "a line feed every ten seconds";
}

TEST(ZDStompClientTest, DecodesFramesByTheProtocolsLineRules) {
  using namespace std::string_literals;
  // The cases run on a client that has had no CONNECTED frame and has no connection; the bytes go
  // in through its socket callback.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;  // "KIND first|second" per reported frame
  };
  const std::vector<Case> cases = {
      {"one leading LF is a heart-beat", "\nRECEIPT\nreceipt-id:r1\n\n\0"s, {"RECEIPT r1|"}},
      {"several heart-beats, LF and CR LF", "\n\n\r\n\nRECEIPT\nreceipt-id:r1\n\n\0"s, {"RECEIPT r1|"}},
      {"ERROR without message reports nil", "ERROR\n\ndetails\0"s, {"ERROR <nil>|details"}},
      {"ERROR with message", "ERROR\nmessage:bad login\n\n\0"s, {"ERROR bad login|"}},
      {"a body that is not UTF-8 is delivered", "MESSAGE\n\n\xff\xfe\0"s, {"MESSAGE \xff\xfe|"s}},
      {"unknown commands are ignored", "PONG\n\n\0"s, {}},
      {"the first of repeated headers counts", "RECEIPT\nreceipt-id:a\nreceipt-id:b:c\n\n\0"s, {"RECEIPT a|"}},
      {"content-length covers zero bytes", "MESSAGE\ncontent-length:3\n\na\0b\0"s, {"MESSAGE a\0b|"s}},
      {"two frames in one read", "RECEIPT\nreceipt-id:x\n\n\0RECEIPT\nreceipt-id:y\n\n\0"s, {"RECEIPT x|", "RECEIPT y|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StompRecorder recorder;
    auto client = ns::make<ZDStompClient>();
    client->setDelegate(&recorder);
    // Byte by byte, so that every frame arrives in pieces.
    for (char byte : c.bytes + "RECEIPT\nreceipt-id:after\n\n\0"s) client->onSocketDidReadData(client->socket(), data(std::string(1, byte)), 0);
    std::vector<std::string> seen;
    // A missing message is written as <nil>, so it cannot pass for an empty one.
    for (const Frame& frame : recorder.frames) seen.push_back(frame.kind + " " + frame.first.value_or("<nil>") + "|" + frame.second);
    std::vector<std::string> expected = c.expected;
    // The RECEIPT appended to each case must be read as a frame of its own. It shows that the
    // reader stopped exactly at the end of the case's last frame; an ignored command leaves this
    // receipt as the sole entry.
    expected.push_back("RECEIPT after|");
    EXPECT_EQ(seen, expected);
  }
}

TEST(ZDStompClientTest, AStreamItCannotFollowIsMalformed) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In the second case the length of 2 takes "ab", and the next byte is "c" where the closing zero
  // byte must be. In the third, \t is not among the escapes of STOMP 1.2, which are \r, \n, \c and
  // \\.
  const Case cases[] = {
      {"a content-length that is no number", "MESSAGE\ncontent-length:3x\n\nabc\0"s},
      {"a frame that does not end after its length", "MESSAGE\ncontent-length:2\n\nabc\0"s},
      {"an escape 1.2 does not define", "MESSAGE\nname:a\\tb\n\n\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZDStompFrameReader reader;
    // Set by hand because no CONNECTED frame comes first to name a version.
    reader.setVersion(ZDStompFraming::Version::V1_2);
    reader.append(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    ZDStompFrame frame;
    EXPECT_EQ(reader.next(&frame), ZDStompFrameReader::Result::Malformed);
    EXPECT_FALSE(reader.failure().empty());
    // After an error the reader does not look for the next frame: with the frame boundary lost,
    // what follows could be body bytes taken for commands.
    EXPECT_EQ(reader.next(&frame), ZDStompFrameReader::Result::Malformed) << "it stays stopped";
  }
}

// A frame past its bounds ends the stream as soon as the reader can tell, whatever the server does
// to make it so, and one just within them is read. Bytes arrive in 64 KiB pieces.
TEST(ZDStompClientTest, AFrameBeyondItsBoundsIsMalformedAndOneWithinThemIsRead) {
  using namespace std::string_literals;
  constexpr size_t kHead = ZDStompFrameReader::kMaximumHeadBytes;
  constexpr size_t kBody = ZDStompFrameReader::kMaximumBodyBytes;
  const std::string connected = "CONNECTED\nversion:1.2\n\n\0"s;
  // "MESSAGE\n" and the empty line that ends a head take 9 bytes of it.
  const std::string longestHeader = "x:" + std::string(kHead - 9 - 3, 'v') + "\n";
  // Lines with different names, h0, h5 and so on, are added until they alone exceed the head
  // bound. Each line is short, so this tests the sum of the lines and not the length of one.
  std::string manyHeaders;
  while (manyHeaders.size() <= kHead) manyHeaders += "h" + std::to_string(manyHeaders.size()) + ":v\n";
  struct Case {
    const char* name;
    std::string bytes;
    ZDStompFrameReader::Result result;
  };
  const Case cases[] = {
      {"a content-length of 10^17", "MESSAGE\ncontent-length:100000000000000000\n\n"s,
       ZDStompFrameReader::Result::Malformed},
      {"a content-length one past the body bound",
       "MESSAGE\ncontent-length:" + std::to_string(kBody + 1) + "\n\n",
       ZDStompFrameReader::Result::Malformed},
      {"a body whose zero byte never comes", "MESSAGE\n\n" + std::string(kBody + 1, 'b'),
       ZDStompFrameReader::Result::Malformed},
      {"a header line that never ends", "MESSAGE\nx:" + std::string(kHead, 'v'),
       ZDStompFrameReader::Result::Malformed},
      {"header lines that never end", "MESSAGE\n" + manyHeaders, ZDStompFrameReader::Result::Malformed},
      {"a body at the bound, by its zero byte", "MESSAGE\n\n" + std::string(kBody, 'b') + "\0"s,
       ZDStompFrameReader::Result::Frame},
      {"a body at the bound, by its content-length",
       "MESSAGE\ncontent-length:" + std::to_string(kBody) + "\n\n" + std::string(kBody, '\0') + "\0"s,
       ZDStompFrameReader::Result::Frame},
      {"a head at the bound", "MESSAGE\n" + longestHeader + "\n\0"s, ZDStompFrameReader::Result::Frame},
      {"a head one past the bound", "MESSAGE\nx" + longestHeader + "\n\0"s,
       ZDStompFrameReader::Result::Malformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZDStompFrameReader reader;
    const std::string stream = connected + c.bytes;
    ZDStompFrame frame;
    ZDStompFrameReader::Result result = ZDStompFrameReader::Result::NeedMoreBytes;
    // Stops feeding at the first Malformed result. In the cases that are read, the MESSAGE is
    // complete only with the stream's last byte, so the loop ends there too.
    for (size_t at = 0; at < stream.size() && result != ZDStompFrameReader::Result::Malformed;
         at += 64 * 1024) {
      reader.append(reinterpret_cast<const uint8_t*>(stream.data()) + at,
                    std::min<size_t>(64 * 1024, stream.size() - at));
      // Takes out the leading CONNECTED frame and asks again, since the same piece may already
      // hold the start, or the whole, of the MESSAGE that the case is about.
      do {
        result = reader.next(&frame);
      } while (result == ZDStompFrameReader::Result::Frame && frame.command == "CONNECTED");
    }
    EXPECT_EQ(result, c.result) << reader.failure();
    if (c.result == ZDStompFrameReader::Result::Frame) {
      EXPECT_EQ(frame.command, "MESSAGE");
    } else {
      EXPECT_FALSE(reader.failure().empty());
    }
  }
}

// A broker streaming one body without end, 1 MiB at a time and as fast as TLS takes it, is cut off
// once the body passes its bound, every time: what the peer got into the connection stays within
// the bound plus what the kernel's buffers hold (here at most 32 MiB for receiving and 4 MiB for
// sending), far below the stream it would send.
TEST(ZDStompClientTest, AnEndlessBodyStreamedFastIsCutOffAtTheBoundEveryTime) {
  using namespace std::string_literals;
  constexpr size_t kChunk = 1024 * 1024;
  constexpr size_t kStreamLimit = 160 * kChunk;
  // The body bound is 8 MiB, so this allows 48 MiB: 40 MiB on top for the 36 MiB of kernel buffers
  // and some slack. That is well under the 160 MiB the peer would send if nobody stopped it.
  constexpr size_t kKeptAtMost = ZDStompFrameReader::kMaximumBodyBytes + 40 * kChunk;
  test_support::BrokenPipeSignals sigpipe;
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Written by the peer's thread and read by the test, hence atomic.
    std::atomic<size_t> sent = 0;
    testing::internal::CaptureStderr();
    {
      ScriptedBroker broker([&](standin::LoopbackPeer& peer) {
        const std::string chunk(kChunk, 'b');
        // The MESSAGE head has no content-length, so its body would end at a zero byte, and the
        // chunks that follow contain none.
        if (!peer.send("CONNECTED\nversion:1.2\n\n\0MESSAGE\ndestination:/q\nack:a\n\n"s)) return;
        while (sent < kStreamLimit && peer.send(chunk)) sent += kChunk;
      });
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return broker.recorder().disconnected; }));
      // Joined before sent is compared below, so the count is final. The unfinished body must not
      // have reached the delegate, not even in part.
      broker.join();
      EXPECT_TRUE(broker.recorder().frames.empty());
    }
    // Read after the inner block has destroyed the broker, so the log also holds whatever was
    // written while the client shut down.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(sent.load(), kKeptAtMost);
    EXPECT_NE(log.find("dropping the connection: the body of a MESSAGE frame runs past 8388608 bytes"),
              std::string::npos)
        << log;
  }
  EXPECT_EQ(sigpipe.count(), 0);
}

// A delegate that pauses the client gets no further frame, even one already read, until it resumes.
TEST(ZDStompClientTest, APausedClientHoldsTheFramesItHasReadUntilResumed) {
  using namespace std::string_literals;
  // Pauses from inside the callback, while the client is still going through the bytes of the same
  // read. Since it does so for every message, each resumeReading() lets exactly one frame through.
  struct Pausing : StompRecorder {
    void stompClient(ZDStompClient& client, const std::string& body, const ns::Dictionary& headers) override {
      StompRecorder::stompClient(client, body, headers);
      client.pauseReading();
    }
  } recorder;
  auto client = ns::make<ZDStompClient>();
  client->setDelegate(&recorder);
  // Both frames arrive in one read. The first is reported and pauses the client, so b has been
  // received but must wait.
  client->onSocketDidReadData(client->socket(), data("MESSAGE\n\na\0MESSAGE\n\nb\0"s), 0);
  ASSERT_EQ(recorder.frames.size(), 1u);
  EXPECT_TRUE(client->isReadingPaused());
  // Bytes that arrive during the pause are kept as well, behind b.
  client->onSocketDidReadData(client->socket(), data("MESSAGE\n\nc\0"s), 0);
  EXPECT_EQ(recorder.frames.size(), 1u);
  // Reports b without any new bytes from the socket. The callback pauses again, so c needs the
  // second resume.
  client->resumeReading();
  ASSERT_EQ(recorder.frames.size(), 2u);
  EXPECT_EQ(recorder.frames[1].first, "b");
  client->resumeReading();
  ASSERT_EQ(recorder.frames.size(), 3u);
  EXPECT_EQ(recorder.frames[2].first, "c");
  client->setDelegate(nullptr);
}

TEST(ZDStompClientTest, AHeaderLineWithoutAColonIsAKeyWithAnEmptyValue) {
  using namespace std::string_literals;
  StompRecorder recorder;
  auto client = ns::make<ZDStompClient>();
  client->setDelegate(&recorder);
  client->onSocketDidReadData(client->socket(), data("MESSAGE\nflag\nsubscription:0\n\nbody\0"s), 0);
  ASSERT_EQ(recorder.frames.size(), 1u);
  // The result of find() is dereferenced, so the key itself must be present; an empty value is not
  // the same as a missing header.
  EXPECT_EQ(recorder.frames[0].headers.find("flag")->stringValue(), "");
  EXPECT_EQ(recorder.frames[0].headers.objectForKey("subscription").stringValue(), "0");
  EXPECT_EQ(recorder.frames[0].first, "body");
}

TEST(ZDStompClientTest, APlaceholderHostIsNeverConnectedAndReportsNoDisconnect) {
  StompRecorder recorder;
  auto client = ns::make<ZDStompClient>("presence.zuraduzav.example", 61613u, "u42", "token", &recorder, true);
  // Runs whatever the constructor may have queued, so a connection attempt or a late disconnect
  // report would show up in the checks below.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(client->socket().isConnected());
  EXPECT_FALSE(recorder.disconnected);
  client->setDelegate(nullptr);
}

}  // namespace
