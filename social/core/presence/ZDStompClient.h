// ZDStompClient: the STOMP text-frame protocol over one ZDAsyncSocket secured with TLS. It connects,
// authenticates with a login and a passcode (the player's access token: it is never logged), subscribes,
// sends, acknowledges and hands every frame from the server to its delegate.
//
//   constructor: TCP connect --didConnect--> startTLS (peer chain and host name verified)
//   --didSecure, autoconnect--> CONNECT sent, frames read --CONNECTED: version and heart-beats
//   agreed--> delegate; the presence owner subscribes --socket closed--> stompClientDidDisconnect.
//   Not reused after a disconnect.
//
// CONNECT offers versions 1.0 to 1.2 with heart-beats both ways every kHeartBeatMilliseconds (a 1.0
// server ignores the offer). Once CONNECTED names the version, frames are written and read by its
// rules (ZDStompFraming, ZDStompFrameReader). With heart-beats agreed, a line feed goes out every
// agreed period, and a connection from which nothing arrives for twice the period the server promised
// is closed (a read time-out), which the delegate hears as a disconnect. A stream the reader cannot
// follow is closed too. Writes time out after 5 s (tag 123).
//
// Threads: lives on the run loop of the thread that created it; the delegate is not retained.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "social/core/presence/ZDAsyncSocket.h"
#include "social/core/presence/ZDAsyncSocketDelegate.h"
#include "social/core/presence/ZDStompClientDelegate.h"
#include "social/core/presence/ZDStompFrameReader.h"
#include "social/core/presence/ZDStompFraming.h"

class ZDStompClient : public ns::Object, public ZDAsyncSocketDelegate {
 public:
  static constexpr double kWriteTimeout = 5.0;
  static constexpr long kWriteTag = 123;
  // The heart-beat period offered both ways.
  static constexpr int kHeartBeatMilliseconds = 10000;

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
  // The version CONNECTED named (1.0 until then).
  ZDStompFraming::Version version() const { return version_; }
  bool doAutoconnect() const { return doAutoconnect_; }
  void setDoAutoconnect(bool autoconnect) { doAutoconnect_ = autoconnect; }

  // Starts the socket's connection again; a refusal is logged.
  void retrySocket();
  // Sends CONNECT (versions, "host", login, passcode, heart-beats) and starts reading frames.
  void connect();
  // Closes the socket at once (no DISCONNECT frame).
  void disconnect();

  // Subscriptions of 1.1 and later carry an "id" (the destination unless one is given), by which
  // unsubscribeFromDestination ends them.
  void subscribeToDestination(const std::string& destination);
  // ackMode 1: "client"; anything else: "auto".
  void subscribeToDestination(const std::string& destination, int ackMode);
  // The given headers with "destination" set (replacing one given).
  void subscribeToDestination(const std::string& destination, const ns::Dictionary& headers);
  void unsubscribeFromDestination(const std::string& destination);
  void begin(const std::string& transactionId);
  void commit(const std::string& transactionId);
  void abort(const std::string& transactionId);
  // Acknowledges the MESSAGE with these headers as the version asks: "message-id" (1.0), with its
  // "subscription" (1.1), or "id" set to its "ack" header (1.2; nothing is sent without one).
  void ack(const ns::Dictionary& messageHeaders);
  void sendMessage(const std::string& text, const std::string& destination);
  void pingMcp();
  void pipeHttpRequest(const std::string& requestId, const std::string& method, const std::string& contentType,
                       const std::string& url, const std::string& body);
  void sendFrame(const std::string& command);
  void sendFrame(const std::string& command, const ns::Dictionary* headers, const std::optional<std::string>& body);

  // Queues one read of whatever bytes arrive (tag 0), timed out at twice the server's agreed
  // heart-beat period once there is one.
  void readFrame();
  // Dispatches a parsed frame to the delegate by its command; CONNECTED first agrees version and
  // heart-beats and stores the session.
  void receiveFrame(const std::string& command, const ns::Dictionary& headers, const std::string& body);

  // Socket side, public so that tests and fuzzing can feed bytes without a server: cuts the frames
  // out of them, dispatches each, then reads on.
  void onSocketDidReadData(ZDAsyncSocket& socket, const ns::Data& data, long tag) override;

  // Back-pressure for a delegate that cannot keep up: once paused, no frame is dispatched and nothing
  // more is read (the frames of the last read wait, within the reader's bounds) until resumeReading,
  // which dispatches them and reads on. Resuming a client that is not paused does nothing.
  void pauseReading() { readingPaused_ = true; }
  void resumeReading();
  bool isReadingPaused() const { return readingPaused_; }

 protected:
  ~ZDStompClient() override;

 private:
  void startConnecting(const char* failureFormat);
  void onSocketDidConnectToHost(ZDAsyncSocket& socket, const std::string& host, uint16_t port) override;
  void onSocketDidSecure(ZDAsyncSocket& socket, bool success) override;
  void onSocketDidDisconnect(ZDAsyncSocket& socket) override;
  // From CONNECTED's "heart-beat" (server's send and receive periods): starts sending line feeds and
  // sets the read time-out.
  void agreeHeartBeats(const std::string& serverHeartBeat);
  void stopHeartBeats();
  // Dispatches the whole frames the reader holds, then reads on, unless paused.
  void dispatchFrames();

  ns::Ref<ZDAsyncSocket> socket_;
  ZDStompClientDelegate* delegate_ = nullptr;
  std::string host_;
  uint32_t port_;
  std::string login_;
  std::string passcode_;
  std::string sessionId_;
  bool doAutoconnect_ = false;
  ZDStompFraming::Version version_ = ZDStompFraming::Version::V1_0;
  ZDStompFrameReader reader_;
  double readTimeout_ = -1.0;  // seconds; negative: none
  bool readingPaused_ = false;
  ns::Ref<ns::Timer> heartBeatTimer_;
};
