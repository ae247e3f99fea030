// ns::CurlMultiDriver: the libcurl multi handle of one thread, driven by that thread's run loop.
// curl's sockets become watched descriptors of the loop and curl's timer a delayed task on it, so
// transfers advance while the loop runs and time-outs follow the loop's (injectable) clock.
//
// After each step of curl the driver tells the clients of the transfers what happened, first that
// their transfers progressed, then which ones completed; it never calls a client from inside curl, so
// clients may add and remove transfers freely while they are told. Transfers are known by an id that
// is never reused (carried as curl's private pointer), not by their handle's address: a transfer added
// while clients are told may get the address of one just removed, and must not hear of its end.
// One per thread; not thread-safe.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <set>

#include "platform/ns/net/CurlTransfer.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"

namespace ns {

class CurlMultiDriver : public Object {
 public:
  // The owner of a transfer; called on the driver's thread.
  class Client {
   public:
    // Curl worked on the transfer: it may have a response, data or activity to take.
    virtual void transferProgressed() = 0;
    // Curl is done with the transfer, which has already been removed from the driver.
    virtual void transferCompleted(CURLcode result) = 0;

   protected:
    ~Client() = default;
  };

  // The calling thread's driver, on the thread's run loop; made on first use.
  static Ref<CurlMultiDriver> current();

  RunLoop& loop() const { return *loop_; }

  // Starts the transfer. Neither transfer nor client is owned: the client removes the transfer before
  // either goes away. False (with a log line) when curl refuses it.
  bool add(CurlTransfer& transfer, Client& client);
  // Stops the transfer; its client hears nothing more. Does nothing for a transfer not added.
  void remove(CurlTransfer& transfer);

 private:
  using TransferId = std::uintptr_t;

  struct Entry {
    CurlTransfer* transfer;
    Client* client;
  };

  explicit CurlMultiDriver(RunLoop& loop);
  ~CurlMultiDriver() override;

  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMilliseconds, void* self);
  // Lets curl work on the socket (or its timers) and tells the clients what happened.
  void act(curl_socket_t socket, int events);
  void tellClients();
  // The id the transfer's handle carries; 0 for a handle not added here.
  TransferId idOf(CURL* easy) const;

  Ref<RunLoop> loop_;
  CURLM* multi_;
  std::map<TransferId, Entry> transfers_;
  TransferId lastId_ = 0;
  std::set<curl_socket_t> watchedSockets_;
};

}  // namespace ns
