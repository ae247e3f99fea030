// ScriptedReply: one answer a test queues on the service stand-in for a method and path, and for
// requests carrying the given parameters (StandinServer::scriptReply). Plain data; the stand-in
// plays queued replies in order, each to the first request it matches.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

struct ScriptedReply {
  std::string method = "GET";
  std::string path;  // path of the request target, from "/" up to any "?"
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in order
  std::string body;                                          // bytes
  double delaySeconds = 0;                                   // the stand-in waits this long before answering
  bool repeat = false;                                       // stays queued and answers every later match
  bool disconnect = false;                                   // close the connection without answering
  bool requireSignature = true;  // a request failing verification gets 401 instead of this reply
  double trickleSeconds = 0;     // the body goes out one byte at a time, this long apart
  bool unsized = false;          // no Content-Length: the body ends when the connection closes
  std::vector<std::pair<std::string, std::string>> query;  // parameters a request must carry for it
};

// The answer to a GET of the path, signed or not (a page, a redirect), given once.
inline ScriptedReply unsignedGetReply(std::string path, int status,
                                      std::vector<std::pair<std::string, std::string>> headers,
                                      std::string body) {
  ScriptedReply reply;
  reply.path = std::move(path);
  reply.status = status;
  reply.headers = std::move(headers);
  reply.body = std::move(body);
  reply.requireSignature = false;
  return reply;
}

}  // namespace standin
