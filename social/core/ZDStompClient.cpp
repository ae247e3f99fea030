// ZDStompClient: frame encoding and decoding, dispatch, and the connection sequence over the socket.
#include "core/ZDStompClient.h"

#include <utility>
#include <vector>

#include "foundation/common/ZDLog.h"
#include "ns/StringEncoding.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string headerText(const ns::Value& value) { return value.stringValue(); }

}  // namespace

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

ZDStompClient::ZDStompClient() : socket_(ns::make<ZDAsyncSocket>(this)), host_("localhost"), port_(61613) {}

ZDStompClient::~ZDStompClient() {
  socket_->setDelegate(nullptr);
  socket_->disconnectAfterReadingAndWriting();
}

void ZDStompClient::startConnecting(const char* failureFormat) {
  ns::Error error;
  if (!socket_->connectToHost(host_, static_cast<uint16_t>(port_), &error)) {
    ZDLog(failureFormat, (error.domain + " " + std::to_string(error.code) + " " + error.localizedDescription).c_str());
  }
}

void ZDStompClient::retrySocket() { startConnecting("StompService retry error: %s"); }

void ZDStompClient::connect() {
  ns::Dictionary headers{{"login", ns::Value(login_)}, {"passcode", ns::Value(passcode_)}};
  sendFrame("CONNECT", &headers, std::nullopt);
  readFrame();
}

void ZDStompClient::disconnect() { socket_->disconnect(); }

void ZDStompClient::subscribeToDestination(const std::string& destination) { subscribeToDestination(destination, 0); }

void ZDStompClient::subscribeToDestination(const std::string& destination, int ackMode) {
  ns::Dictionary headers{{"destination", ns::Value(destination)},
                         {"ack", ns::Value(ackMode == 1 ? "client" : "auto")}};
  sendFrame("SUBSCRIBE", &headers, std::nullopt);
}

void ZDStompClient::subscribeToDestination(const std::string& destination, const ns::Dictionary& headers) {
  ns::Dictionary copy = headers;
  copy.setObject(ns::Value(destination), "destination");
  sendFrame("SUBSCRIBE", &copy, std::nullopt);
}

void ZDStompClient::unsubscribeFromDestination(const std::string& destination) {
  ns::Dictionary headers{{"destination", ns::Value(destination)}};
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

void ZDStompClient::ack(const std::string& messageId) {
  ns::Dictionary headers{{"message-id", ns::Value(messageId)}};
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
  std::string frame = command + "\n";
  if (headers != nullptr) {
    for (const auto& [key, value] : *headers) frame += key + ":" + headerText(value) + "\n";
  }
  if (body) frame += "\n" + *body;
  frame += '\n';
  frame += '\0';
  socket_->writeData(ns::Data(frame.data(), frame.size()), kWriteTimeout, kWriteTag);
}

void ZDStompClient::readFrame() { socket_->readDataToData(ZDAsyncSocket::ZeroData(), -1.0, 0); }

void ZDStompClient::receiveFrame(const std::string& command, const ns::Dictionary& headers, const std::string& body) {
  if (delegate_ == nullptr) return;
  if (command == "CONNECTED") {
    delegate_->stompClientDidConnect(*this);
    sessionId_ = headers.objectForKey("session").stringValue();
  } else if (command == "MESSAGE") {
    delegate_->stompClient(*this, body, headers);
  } else if (command == "RECEIPT") {
    delegate_->serverDidSendReceipt(*this, headers.objectForKey("receipt-id").stringValue());
  } else if (command == "ERROR") {
    const ns::Value* message = headers.find("message");
    delegate_->serverDidSendError(*this, message ? std::optional<std::string>(message->stringValue()) : std::nullopt,
                                  body);
  }
}

void ZDStompClient::onSocketDidReadData(ZDAsyncSocket& /*socket*/, const ns::Data& data, long /*tag*/) {
  ns::Ref<ZDStompClient> keep(this);
  std::optional<std::string> text = ns::stringFromData(data, ns::StringEncoding::UTF8);
  if (text) {
    std::vector<std::string> lines = splitLines(*text);
    size_t index = !lines.empty() && lines.front().empty() ? 1 : 0;  // the LF after the previous frame
    std::string command = index < lines.size() ? lines[index++] : "";
    ns::Dictionary headers;
    for (; index < lines.size() && !lines[index].empty(); ++index) {
      const std::string& line = lines[index];
      size_t colon = line.find(':');
      if (colon == std::string::npos) {
        headers.setObject(ns::Value(std::string()), line);
      } else {
        headers.setObject(ns::Value(line.substr(colon + 1)), line.substr(0, colon));
      }
    }
    std::string body;
    for (++index; index < lines.size(); ++index) body += lines[index] + "\n";
    receiveFrame(command, headers, body);
  } else {
    ZDLog("StompService: dropped a frame that is not UTF-8 (%zu bytes)", data.length());
  }
  readFrame();
}

void ZDStompClient::onSocketDidConnectToHost(ZDAsyncSocket& socket, const std::string& /*host*/, uint16_t /*port*/) {
  // The passcode is the player's access token: the peer's chain and name are always verified.
  plat::TlsSettings settings;
  settings.peerName = host_;
  socket.startTLS(settings);
}

void ZDStompClient::onSocketDidSecure(ZDAsyncSocket& /*socket*/, bool success) {
  if (success && doAutoconnect_) connect();
}

void ZDStompClient::onSocketDidDisconnect(ZDAsyncSocket& /*socket*/) {
  ns::Ref<ZDStompClient> keep(this);
  if (delegate_ != nullptr) delegate_->stompClientDidDisconnect(*this);
}
