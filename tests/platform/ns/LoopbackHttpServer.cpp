// The scripted loopback server: accept, read a request, play one reply, close or wait for the next.
#include "tests/platform/ns/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/ns/strings/AsciiText.h"

namespace ns_test {
namespace {

void writeAll(int socket, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = ::send(socket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
    if (count <= 0) return;
    written += static_cast<size_t>(count);
  }
}

}  // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::http(
    int status, const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body) {
  std::string bytes = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
  for (const auto& [name, value] : headers) bytes += name + ": " + value + "\r\n";
  bytes += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return Reply{bytes};
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::keepingConnection(int status, const std::string& body) {
  Reply reply{"HTTP/1.1 " + std::to_string(status) +
              " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
  reply.keepsConnection = true;
  return reply;
}

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("loopback server: cannot listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  char stop = 's';
  [[maybe_unused]] ssize_t written = ::write(stopPipe_[1], &stop, 1);
  thread_.join();
  for (int socket : hanging_) ::close(socket);
  for (int socket : keptOpen_) ::close(socket);
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::queue(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_.push_back(std::move(reply));
}

void LoopbackHttpServer::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    releaseGiven_ = true;
  }
  released_.notify_all();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::serve() {
  while (true) {
    std::vector<pollfd> watched = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (int socket : keptOpen_) watched.push_back({socket, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[1].revents != 0) return;
    for (size_t index = 2; index < watched.size(); ++index) {
      if (watched[index].revents == 0) continue;
      std::erase(keptOpen_, watched[index].fd);
      if (answer(watched[index].fd)) keptOpen_.push_back(watched[index].fd);
    }
    if (watched[0].revents != 0) {
      int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0 && answer(client)) keptOpen_.push_back(client);
    }
  }
}

bool LoopbackHttpServer::answer(int client) {
  std::string received;
  size_t headEnd;
  char buffer[4096];
  auto readMore = [&] {
    pollfd watched[2] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(watched, 2, 5000) <= 0 || watched[1].revents != 0) return false;
    ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    received.append(buffer, static_cast<size_t>(count));
    return true;
  };
  while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
    if (!readMore()) {
      ::close(client);
      return false;
    }
  }
  Request request;
  std::string head = received.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  size_t firstSpace = requestLine.find(' ');
  size_t secondSpace = requestLine.rfind(' ');
  request.method = requestLine.substr(0, firstSpace);
  request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (at < head.size()) {
    size_t end = head.find("\r\n", at);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(at, end - at);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      size_t valueStart = line.find_first_not_of(' ', colon + 1);
      request.headers[ns::asciiLowercase(line.substr(0, colon))] =
          valueStart == std::string::npos ? "" : line.substr(valueStart);
    }
    at = end + 2;
  }
  size_t bodyLength =
      request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
  while (received.size() - (headEnd + 4) < bodyLength) {
    if (!readMore()) break;
  }
  request.body = received.substr(headEnd + 4, bodyLength);

  Reply reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    if (replies_.empty()) {
      reply = Reply::http(500, {}, "no reply scripted");
    } else {
      reply = std::move(replies_.front());
      replies_.pop_front();
    }
  }
  if (reply.hang) {
    hanging_.push_back(client);
    return false;
  }
  if (reply.held) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [this] { return releaseGiven_ || stopping_; });
    releaseGiven_ = false;
  }
  if (reply.trickleSeconds > 0) {
    const size_t head = reply.bytes.find("\r\n\r\n") + 4;
    writeAll(client, reply.bytes.substr(0, head));
    for (size_t index = head; index < reply.bytes.size(); ++index) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) break;
      }
      if (::send(client, reply.bytes.data() + index, 1, MSG_NOSIGNAL) != 1) break;
      std::this_thread::sleep_for(std::chrono::duration<double>(reply.trickleSeconds));
    }
  } else {
    writeAll(client, reply.bytes);
  }
  if (reply.keepsConnection) return true;
  ::shutdown(client, SHUT_WR);
  ::close(client);
  return false;
}

}  // namespace ns_test
