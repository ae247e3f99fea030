// ZDStompClient: frames out and in, dispatch, heart-beats, and the connection sequence over the socket.
#include "social/core/presence/ZDStompClient.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "social/foundation/common/ZDLog.h"

namespace {

// A period of a "heart-beat" header ("send,receive" in milliseconds); 0 when absent or unreadable.
std::pair<long, long> heartBeatPeriods(const std::string& text) {
  long periods[2] = {0, 0};
  size_t comma = text.find(',');
  if (comma == std::string::npos) return {0, 0};
  // A comma at the very end leaves the second part empty, which the length test below turns into
  // "no beats".
  std::string_view parts[2] = {std::string_view(text).substr(0, comma), std::string_view(text).substr(comma + 1)};
  for (int index = 0; index < 2; ++index) {
    std::string_view part = parts[index];
    // Nine digits at most keep the value under 1,000,000,000, which fits even a 32-bit long, so
    // the sum below can't overflow. One bad part voids both: "5000,x" gives 0 and 0, and so does a
    // space after the comma.
    if (part.empty() || part.size() > 9) return {0, 0};
    for (char c : part) {
      if (c < '0' || c > '9') return {0, 0};
      periods[index] = periods[index] * 10 + (c - '0');
    }
  }
  return {periods[0], periods[1]};
}

}  // namespace

// Starts connecting at once. A failure to start is only logged, without a call to the delegate.
// With autoconnect the CONNECT frame follows by itself once TLS is up; otherwise the owner has to
// call connect(). The delegate may be null.
ZDStompClient::ZDStompClient(std::string host, uint32_t port, std::string login, std::string passcode,
                             ZDStompClientDelegate* delegate, bool autoconnect)
    : socket_(ns::make<ZDAsyncSocket>(this)),
      delegate_(delegate),
      host_(std::move(host)),
      port_(port),
      login_(std::move(login)),
      passcode_(std::move(passcode)),
      doAutoconnect_(autoconnect) {
  startConnecting("StompService error: %s");
}

// Sets an address but opens nothing; retrySocket() starts the connection.
ZDStompClient::ZDStompClient() : socket_(ns::make<ZDAsyncSocket>(this)), host_("localhost"), port_(61613) {}

// The timer's block and the socket both point back at this object without keeping it alive, so the
// timer is stopped and the delegate cleared before the socket closes. Otherwise a late event would
// reach a destroyed client.
ZDStompClient::~ZDStompClient() {
  stopHeartBeats();
  socket_->setDelegate(nullptr);
  socket_->disconnectAfterReadingAndWriting();
}

// The format must hold exactly one %s, which receives the error's domain, code and description.
void ZDStompClient::startConnecting(const char* failureFormat) {
  ns::Error error;
  if (!socket_->connectToHost(host_, static_cast<uint16_t>(port_), &error)) {
    ZDLog(failureFormat, (error.domain + " " + std::to_string(error.code) + " " + error.localizedDescription).c_str());
  }
}

void ZDStompClient::retrySocket() { startConnecting("StompService retry error: %s"); }

void ZDStompClient::connect() {
  const std::string heartBeat = std::to_string(kHeartBeatMilliseconds) + "," + std::to_string(kHeartBeatMilliseconds);
  ns::Dictionary headers{{"accept-version", ns::Value("1.0,1.1,1.2")},
                         {"host", ns::Value(host_)},
                         {"login", ns::Value(login_)},
                         {"passcode", ns::Value(passcode_)},
                         {"heart-beat", ns::Value(heartBeat)}};
  sendFrame("CONNECT", &headers, std::nullopt);
  // Posts the first read of the session. Later ones are posted by dispatchFrames() whenever the
  // buffered bytes hold no further whole frame.
  readFrame();
}

void ZDStompClient::disconnect() { socket_->disconnect(); }

void ZDStompClient::subscribeToDestination(const std::string& destination) { subscribeToDestination(destination, 0); }

void ZDStompClient::subscribeToDestination(const std::string& destination, int ackMode) {
  // Only 1 selects "client"; every other mode gives "auto".
  subscribeToDestination(destination, ns::Dictionary{{"ack", ns::Value(ackMode == 1 ? "client" : "auto")}});
}

void ZDStompClient::subscribeToDestination(const std::string& destination, const ns::Dictionary& headers) {
  ns::Dictionary copy{{"destination", ns::Value(destination)}};
  for (const auto& [name, value] : headers) {
    // The destination argument wins over one in the caller's headers.
    if (name != "destination") copy.setObject(value, name);
  }
  // From STOMP 1.1 on a subscription must carry an id. The destination serves as the default, and
  // unsubscribeFromDestination() sends the same value, so the two match when the caller gave no
  // id.
  if (version_ != ZDStompFraming::Version::V1_0 && !copy.contains("id")) copy.setObject(ns::Value(destination), "id");
  sendFrame("SUBSCRIBE", &copy, std::nullopt);
}

void ZDStompClient::unsubscribeFromDestination(const std::string& destination) {
  ns::Dictionary headers{{"destination", ns::Value(destination)}};
  if (version_ != ZDStompFraming::Version::V1_0) headers.setObject(ns::Value(destination), "id");
  sendFrame("UNSUBSCRIBE", &headers, std::nullopt);
}

void ZDStompClient::begin(const std::string& transactionId) {
  ns::Dictionary headers{{"transaction", ns::Value(transactionId)}};
  sendFrame("BEGIN", &headers, std::nullopt);
}

void ZDStompClient::commit(const std::string& transactionId) {
  ns::Dictionary headers{{"transaction", ns::Value(transactionId)}};
  sendFrame("COMMIT", &headers, std::nullopt);
}

void ZDStompClient::abort(const std::string& transactionId) {
  ns::Dictionary headers{{"transaction", ns::Value(transactionId)}};
  sendFrame("ABORT", &headers, std::nullopt);
}

// Takes the headers of the received MESSAGE and picks what the agreed version uses to name it: its
// "ack" value sent back as "id" in 1.2, message and subscription ids in 1.1, the message id alone
// in 1.0.
void ZDStompClient::ack(const ns::Dictionary& messageHeaders) {
  ns::Dictionary headers;
  switch (version_) {
    case ZDStompFraming::Version::V1_2:
      if (!messageHeaders.contains("ack")) return;  // a message of an automatic subscription
      headers.setObject(messageHeaders.objectForKey("ack"), "id");
      break;
    case ZDStompFraming::Version::V1_1:
      headers.setObject(messageHeaders.objectForKey("message-id"), "message-id");
      headers.setObject(messageHeaders.objectForKey("subscription"), "subscription");
      break;
    case ZDStompFraming::Version::V1_0:
      headers.setObject(messageHeaders.objectForKey("message-id"), "message-id");
      break;
  }
  sendFrame("ACK", &headers, std::nullopt);
}

void ZDStompClient::sendMessage(const std::string& text, const std::string& destination) {
  ns::Dictionary headers{{"destination", ns::Value(destination)}, {"exchange", ns::Value("amq.topic")}};
  sendFrame("SEND", &headers, text);
}

void ZDStompClient::pingMcp() {
  ns::Dictionary headers{{"destination", ns::Value("mcp")}};
  sendFrame("SEND", &headers, std::string("ping"));
}

// The request's details travel as headers and its body as the frame's body. The id is the key
// under which the service keeps the pending request.
void ZDStompClient::pipeHttpRequest(const std::string& requestId, const std::string& method,
                                    const std::string& contentType, const std::string& url, const std::string& body) {
  ns::Dictionary headers{{"destination", ns::Value("mcp")},
                         {"X-HTTP-REQUEST", ns::Value(requestId)},
                         {"X-HTTP-METHOD", ns::Value(method)},
                         {"X-HTTP-CONTENT-TYPE", ns::Value(contentType)},
                         {"X-HTTP-URL", ns::Value(url)}};
  sendFrame("SEND", &headers, body);
}

void ZDStompClient::sendFrame(const std::string& command) { sendFrame(command, nullptr, std::nullopt); }

void ZDStompClient::sendFrame(const std::string& command, const ns::Dictionary* headers,
                              const std::optional<std::string>& body) {
  // The encoding follows version_, which changes when CONNECTED arrives.
  std::string frame = ZDStompFraming::encodeFrame(version_, command, headers, body);
  socket_->writeData(ns::Data(frame.data(), frame.size()), kWriteTimeout, kWriteTag);
}

void ZDStompClient::readFrame() { socket_->readDataWithTimeout(readTimeout_, 0); }

void ZDStompClient::receiveFrame(const std::string& command, const ns::Dictionary& headers, const std::string& body) {
  if (command == "CONNECTED") {
    // The session's version and heart-beats are settled before the delegate hears of the
    // connection, so that a subscription made from its callback is already encoded for the agreed
    // version.
    sessionId_ = headers.objectForKey("session").stringValue();
    version_ = ZDStompFraming::versionNamed(headers.objectForKey("version").stringValue());
    reader_.setVersion(version_);
    agreeHeartBeats(headers.objectForKey("heart-beat").stringValue());
  }
  if (delegate_ == nullptr) return;
  if (command == "CONNECTED") {
    delegate_->stompClientDidConnect(*this);
  } else if (command == "MESSAGE") {
    delegate_->stompClient(*this, body, headers);
  } else if (command == "RECEIPT") {
    delegate_->serverDidSendReceipt(*this, headers.objectForKey("receipt-id").stringValue());
  } else if (command == "ERROR") {
    // A missing "message" header reaches the delegate as no value, distinct from an empty one.
    const ns::Value* message = headers.find("message");
    delegate_->serverDidSendError(*this, message ? std::optional<std::string>(message->stringValue()) : std::nullopt,
                                  body);
  }
}

void ZDStompClient::onSocketDidReadData(ZDAsyncSocket& /*socket*/, const ns::Data& data, long /*tag*/) {
  // A read may end inside a frame or bring several; the reader keeps the bytes until
  // dispatchFrames() can take whole frames.
  reader_.append(data.bytes(), data.length());
  dispatchFrames();
}

void ZDStompClient::resumeReading() {
  // Without this test a second call could post another read while one is still outstanding.
  if (!readingPaused_) return;
  readingPaused_ = false;
  dispatchFrames();
}

void ZDStompClient::dispatchFrames() {
  // A delegate callback may release the last outside reference to this client while the loop still
  // uses it.
  ns::Ref<ZDStompClient> keep(this);
  ZDStompFrame frame;
  // Tested before each frame, so a delegate that pauses during a callback gets no further one. The
  // remaining frames stay in the reader and no new read is posted until resumeReading().
  while (!readingPaused_) {
    switch (reader_.next(&frame)) {
      case ZDStompFrameReader::Result::Frame:
        receiveFrame(frame.command, frame.headers, frame.body);
        continue;
      case ZDStompFrameReader::Result::Malformed:
        ZDLog("StompService: dropping the connection: %s", reader_.failure().c_str());
        socket_->disconnect();
        return;
      case ZDStompFrameReader::Result::NeedMoreBytes:
        // Each arrival, a lone heart-beat included, leads to a fresh read with a fresh time-out,
        // so the time-out measures the server's silence.
        readFrame();
        return;
    }
  }
}

void ZDStompClient::onSocketDidConnectToHost(ZDAsyncSocket& socket, const std::string& /*host*/, uint16_t /*port*/) {
  // The passcode is the player's access token: the peer's chain and name are always verified.
  plat::TlsSettings settings;
  settings.peerName = host_;
  socket.startTLS(settings);
}

void ZDStompClient::onSocketDidSecure(ZDAsyncSocket& /*socket*/, bool success) {
  // CONNECT carries the login and passcode, so it waits for a successful handshake.
  if (success && doAutoconnect_) connect();
}

void ZDStompClient::onSocketDidDisconnect(ZDAsyncSocket& /*socket*/) {
  // The delegate may let go of this client during the callback.
  ns::Ref<ZDStompClient> keep(this);
  stopHeartBeats();
  if (delegate_ != nullptr) delegate_->stompClientDidDisconnect(*this);
}

void ZDStompClient::agreeHeartBeats(const std::string& serverHeartBeat) {
  // Each side beats at the slower of what one offers to send and the other wants to receive; 0 on
  // either side means no beats that way.
  const auto [serverSends, serverReceives] = heartBeatPeriods(serverHeartBeat);
  const long outgoing = serverReceives == 0 ? 0 : std::max<long>(kHeartBeatMilliseconds, serverReceives);
  const long incoming = serverSends == 0 ? 0 : std::max<long>(kHeartBeatMilliseconds, serverSends);
  // Twice the agreed period tolerates a late beat: 10000 ms gives 20 seconds. It applies from the
  // next readFrame().
  readTimeout_ = incoming == 0 ? -1.0 : 2.0 * incoming / 1000.0;
  // Also ends the beats of an earlier session when the new one agrees on none.
  stopHeartBeats();
  if (outgoing == 0) return;
  heartBeatTimer_ = ns::Timer::scheduledTimer(outgoing / 1000.0, true, [this](ns::Timer&) {
    // A single line feed between frames is STOMP's heart-beat.
    socket_->writeData(ZDAsyncSocket::LFData(), kWriteTimeout, kWriteTag);
  });
}

void ZDStompClient::stopHeartBeats() {
  // Emptying the member first makes repeated calls harmless.
  if (ns::Ref<ns::Timer> timer = std::exchange(heartBeatTimer_, nullptr)) timer->invalidate();
}
