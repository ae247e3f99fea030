// ZDStompClientDelegate: what a ZDStompClient hands its owner. Only stompClient (a MESSAGE frame) must
// be implemented; the others default to doing nothing. Called on the client's run-loop thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"

class ZDStompClient;

class ZDStompClientDelegate {
 public:
  virtual ~ZDStompClientDelegate() = default;

  // The server answered CONNECTED.
  virtual void stompClientDidConnect(ZDStompClient& /*client*/) {}
  // A MESSAGE frame: its body, byte for byte, and its headers.
  virtual void stompClient(ZDStompClient& client, const std::string& body, const ns::Dictionary& headers) = 0;
  virtual void serverDidSendReceipt(ZDStompClient& /*client*/, const std::string& /*receiptId*/) {}
  // An ERROR frame: its "message" header (nullopt when absent) and its body.
  virtual void serverDidSendError(ZDStompClient& /*client*/, const std::optional<std::string>& /*message*/,
                                  const std::string& /*detailedErrorMessage*/) {}
  // The socket closed.
  virtual void stompClientDidDisconnect(ZDStompClient& /*client*/) {}
};
