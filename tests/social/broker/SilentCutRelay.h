// SilentCutRelay: a loopback TCP relay between a client and the broker whose open connections can be
// cut silently, as a dead mobile link is: from the cut on, whatever either side sends is dropped and
// neither side is told (no FIN, no RST), so each learns of it only from its own heart-beat time-out.
// Connections accepted after the cut are relayed again. Runs one thread of its own, stopped and
// joined by the destructor; the calls are thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace broker_test {

class SilentCutRelay {
 public:
  // Listens on 127.0.0.1 at a free port and relays each connection to 127.0.0.1:targetPort; throws
  // std::runtime_error when it cannot listen.
  explicit SilentCutRelay(uint16_t targetPort);
  ~SilentCutRelay();
  SilentCutRelay(const SilentCutRelay&) = delete;
  SilentCutRelay& operator=(const SilentCutRelay&) = delete;

  uint16_t port() const { return port_; }
  // Cuts every connection open now; later ones are relayed.
  void cutOpenConnections();

 private:
  // A relayed connection; an end is -1 once closed.
  struct Link {
    int client;
    int server;
    bool cut;
  };

  void run();
  void acceptOne();
  // Moves what one end sent to the other, and closes what ended.
  void relay(Link& link, int from);

  uint16_t targetPort_;
  uint16_t port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;  // guards links_
  std::vector<Link> links_;
  std::thread thread_;
};

}  // namespace broker_test
