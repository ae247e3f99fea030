// A scripted HTTP server on 127.0.0.1 for the URL loading tests: each request is recorded and answered
// with the next scripted reply (raw bytes, so malformed and partial replies can be played), or left
// hanging, or closed without a word. A connection carries one request, unless its reply keeps it open
// for the next. Runs on its own thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ns_test {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;                          // as on the request line
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };

  struct Reply {
    std::string bytes;             // written as they are, then the connection closes
    bool hang = false;             // say nothing and keep the connection open until the server stops
    bool held = false;             // wait for release() before writing (the server waits, serving no one)
    bool keepsConnection = false;  // after writing, read the next request from the same connection
    double trickleSeconds = 0;     // bytes after the head go out one at a time, this long apart
    // A complete reply with Content-Length and "Connection: close".
    static Reply http(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                      const std::string& body);
    // A complete reply with Content-Length that keeps the connection open for the next request.
    static Reply keepingConnection(int status, const std::string& body);
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string url(const std::string& path) const;

  // Queues the reply for the next request that arrives without one queued; a request that finds none
  // gets a 500.
  void queue(Reply reply);
  // Lets a held reply go out.
  void release();
  // The requests received so far.
  std::vector<Request> requests() const;

 private:
  void serve();
  // Reads one request from the connection and plays the next reply; true when the connection stays
  // open for another request.
  bool answer(int client);

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<Reply> replies_;
  std::vector<Request> requests_;
  std::vector<int> hanging_;
  std::vector<int> keptOpen_;  // connections waiting for their next request (server thread only)
  std::condition_variable released_;
  bool releaseGiven_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ns_test
