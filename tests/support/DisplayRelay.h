// Test support: a relay of the test's own between X clients and a display server (a forwarded
// display, as a remote shell's forwarding makes one), which the test can stall: it then relays
// nothing more in either direction and keeps both ends of every connection open, as a forwarding
// whose network dropped does. Clients reach it through name() ("127.0.0.1:N", TCP on 127.0.0.1 only,
// which the tests' display servers never listen on); it reaches the server's local socket. Relays
// on a thread of its own until stalled; connections close with the relay.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class DisplayRelay {
 public:
  // Relays to the local server of display ":N" (`server` as DisplayServer names it).
  explicit DisplayRelay(const std::string& server) : socketPath_("/tmp/.X11-unix/X" + server.substr(1)) {
    wake_ = eventfd(0, EFD_CLOEXEC);
    // Display numbers from 100 up, whose TCP ports no display server of the tests' listens on.
    for (int display = 100; display < 400 && listener_ < 0; ++display) {
      const int candidate = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(6000 + display));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(candidate, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(candidate, 8) == 0) {
        listener_ = candidate;
        name_ = "127.0.0.1:" + std::to_string(display);
      } else {
        close(candidate);
      }
    }
    if (listener_ >= 0 && wake_ >= 0) thread_ = std::thread([this] { Relay(); });
  }
  ~DisplayRelay() {
    ending_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    for (const auto& [end, other] : peers_) close(end);
    for (const int descriptor : {listener_, wake_})
      if (descriptor >= 0) close(descriptor);
  }
  DisplayRelay(const DisplayRelay&) = delete;
  DisplayRelay& operator=(const DisplayRelay&) = delete;

  // What DISPLAY names to reach the server through the relay; empty when it could not listen.
  const std::string& name() const { return name_; }

  // From now on nothing is relayed, and nothing is closed. Returns once the relay has stopped.
  void Stall() {
    stalling_ = true;
    Wake();
    while (thread_.joinable() && !stalled_) std::this_thread::yield();
  }

 private:
  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = wake_ >= 0 ? write(wake_, &one, sizeof one) : 0;
  }

  void Relay() {
    while (!ending_ && !stalling_) {
      std::vector<pollfd> watched{{wake_, POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const auto& [end, other] : peers_) watched.push_back({end, POLLIN, 0});
      if (poll(watched.data(), watched.size(), -1) < 0) continue;
      if ((watched[1].revents & POLLIN) != 0) Accept();
      for (std::size_t i = 2; i < watched.size() && !stalling_; ++i) {
        if (watched[i].revents != 0) Forward(watched[i].fd);
      }
    }
    stalled_ = true;
  }

  void Accept() {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath_.c_str());
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(server);
      close(client);
      return;
    }
    peers_[client] = server;
    peers_[server] = client;
  }

  // What one end sent, written whole to the other; an end closed closes its peer.
  void Forward(int from) {
    char bytes[65536];
    const ssize_t count = read(from, bytes, sizeof bytes);
    const int to = peers_[from];
    if (count <= 0) {
      peers_.erase(from);
      peers_.erase(to);
      close(from);
      close(to);
      return;
    }
    for (ssize_t written = 0; written < count;) {
      const ssize_t step = write(to, bytes + written, static_cast<std::size_t>(count - written));
      if (step <= 0) return;
      written += step;
    }
  }

  const std::string socketPath_;
  std::string name_;
  int listener_ = -1;
  int wake_ = -1;
  std::map<int, int> peers_;  // the relay's thread only, until it ends
  std::atomic<bool> stalling_{false};
  std::atomic<bool> stalled_{false};
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

}  // namespace test_support
