// ZDStompClient: the STOMP text-frame protocol over one ZDAsyncSocket secured with TLS. It connects,
// authenticates with a login and a passcode (the player's access token: it is never logged), subscribes,
// sends, acknowledges and hands every frame from the server to its delegate.
//
//   constructor: TCP connect --didConnect--> startTLS (peer chain and host name verified)
//   --didSecure, autoconnect--> CONNECT sent, frames read --CONNECTED--> delegate; the presence owner
//   subscribes --socket closed--> stompClientDidDisconnect. Not reused after a disconnect.
//
// Threads: lives on the run loop of the thread that created it; the delegate is not retained.
// Frames go out as written: "COMMAND\n", "key:value\n" per header (no escaping), then "\n" and the
// body when there is one, then "\n" and a zero byte; writes time out after 5 s (tag 123).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ZDAsyncSocket.h"
#include "core/ZDAsyncSocketDelegate.h"
#include "core/ZDStompClientDelegate.h"
#include "ns/Dictionary.h"
#include "ns/Object.h"
#include "ns/Ref.h"

class ZDStompClient : public ns::Object, public ZDAsyncSocketDelegate {
 public:
  static constexpr double kWriteTimeout = 5.0;
  static constexpr long kWriteTag = 123;

  // Stores the values, creates the socket and starts connecting it (no connect time-out). A refused
  // start (a placeholder host among them, which is never resolved) is logged and leaves the client
  // closed without a disconnect report.
  ZDStompClient(std::string host, uint32_t port, std::string login, std::string passcode,
                ZDStompClientDelegate* delegate, bool autoconnect = false);
  // Host "localhost", port 61613, no login, passcode or delegate; nothing connects.
  ZDStompClient();

  ZDAsyncSocket& socket() { return *socket_; }
  ZDStompClientDelegate* delegate() const { return delegate_; }
  void setDelegate(ZDStompClientDelegate* delegate) { delegate_ = delegate; }
  const std::string& host() const { return host_; }
  uint32_t port() const { return port_; }
  const std::string& login() const { return login_; }
  const std::string& sessionId() const { return sessionId_; }
  bool doAutoconnect() const { return doAutoconnect_; }
  void setDoAutoconnect(bool autoconnect) { doAutoconnect_ = autoconnect; }

  // Starts the socket's connection again; a refusal is logged.
  void retrySocket();
  // Sends CONNECT and starts reading frames.
  void connect();
  // Closes the socket at once (no DISCONNECT frame).
  void disconnect();

  void subscribeToDestination(const std::string& destination);
  // ackMode 1: "client"; anything else: "auto".
  void subscribeToDestination(const std::string& destination, int ackMode);
  // The given headers with "destination" set (replacing one given).
  void subscribeToDestination(const std::string& destination, const ns::Dictionary& headers);
  void unsubscribeFromDestination(const std::string& destination);
  void begin(const std::string& transactionId);
  void commit(const std::string& transactionId);
  void abort(const std::string& transactionId);
  void ack(const std::string& messageId);
  void sendMessage(const std::string& text, const std::string& destination);
  void pingMcp();
  void pipeHttpRequest(const std::string& requestId, const std::string& method, const std::string& contentType,
                       const std::string& url, const std::string& body);
  void sendFrame(const std::string& command);
  void sendFrame(const std::string& command, const ns::Dictionary* headers, const std::optional<std::string>& body);

  // Queues one read up to and including the next zero byte (no time-out, tag 0).
  void readFrame();
  // Dispatches a parsed frame to the delegate by its command.
  void receiveFrame(const std::string& command, const ns::Dictionary& headers, const std::string& body);

  // Socket side, public so that tests and fuzzing can feed frames without a server.
  void onSocketDidReadData(ZDAsyncSocket& socket, const ns::Data& data, long tag) override;

 protected:
  ~ZDStompClient() override;

 private:
  void startConnecting(const char* failureFormat);
  void onSocketDidConnectToHost(ZDAsyncSocket& socket, const std::string& host, uint16_t port) override;
  void onSocketDidSecure(ZDAsyncSocket& socket, bool success) override;
  void onSocketDidDisconnect(ZDAsyncSocket& socket) override;

  ns::Ref<ZDAsyncSocket> socket_;
  ZDStompClientDelegate* delegate_ = nullptr;
  std::string host_;
  uint32_t port_;
  std::string login_;
  std::string passcode_;
  std::string sessionId_;
  bool doAutoconnect_ = false;
};
