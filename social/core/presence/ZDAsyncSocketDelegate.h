// ZDAsyncSocketDelegate: what a ZDAsyncSocket reports to its owner. Every operation is optional; the
// defaults do what an owner that does not implement it gets (nothing, "go on", no extra time).
// Called on the socket's run-loop thread only; the socket does not retain its delegate.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Error.h"

class ZDAsyncSocket;
namespace ns {
class RunLoop;
}

class ZDAsyncSocketDelegate {
 public:
  virtual ~ZDAsyncSocketDelegate() = default;

  // The socket is about to close; error is null for a plain end of stream. unreadData() may be
  // called from here.
  virtual void onSocketWillDisconnectWithError(ZDAsyncSocket& /*socket*/, const ns::Error* /*error*/) {}
  virtual void onSocketDidDisconnect(ZDAsyncSocket& /*socket*/) {}
  virtual void onSocketDidAcceptNewSocket(ZDAsyncSocket& /*socket*/, ZDAsyncSocket& /*newSocket*/) {}
  // The run loop the accepted socket should live on; null keeps the listening socket's.
  virtual ns::RunLoop* onSocketWantsRunLoopForNewSocket(ZDAsyncSocket& /*socket*/, ZDAsyncSocket& /*newSocket*/) {
    return nullptr;
  }
  // False cancels the connection.
  virtual bool onSocketWillConnect(ZDAsyncSocket& /*socket*/) { return true; }
  virtual void onSocketDidConnectToHost(ZDAsyncSocket& /*socket*/, const std::string& /*host*/, uint16_t /*port*/) {}
  virtual void onSocketDidReadData(ZDAsyncSocket& /*socket*/, const ns::Data& /*data*/, long /*tag*/) {}
  virtual void onSocketDidReadPartialDataOfLength(ZDAsyncSocket& /*socket*/, size_t /*length*/, long /*tag*/) {}
  virtual void onSocketDidWriteDataWithTag(ZDAsyncSocket& /*socket*/, long /*tag*/) {}
  // Extra seconds for a timed-out read or write; 0 or less lets the time-out happen.
  virtual double onSocketShouldTimeoutReadWithTag(ZDAsyncSocket& /*socket*/, long /*tag*/, double /*elapsed*/,
                                                  size_t /*bytesDone*/) {
    return 0.0;
  }
  virtual double onSocketShouldTimeoutWriteWithTag(ZDAsyncSocket& /*socket*/, long /*tag*/, double /*elapsed*/,
                                                   size_t /*bytesDone*/) {
    return 0.0;
  }
  virtual void onSocketDidSecure(ZDAsyncSocket& /*socket*/, bool /*success*/) {}
};
