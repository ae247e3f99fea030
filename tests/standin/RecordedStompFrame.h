// RecordedStompFrame: one frame the stand-in's STOMP port received and recorded (SUBSCRIBE,
// UNSUBSCRIBE, SEND, ACK, and CONNECT with its login only), as StandinServer::stompFrames() reads it.
#pragma once

#include <string>

#include "tests/standin/RecordedRequest.h"

namespace standin {

struct RecordedStompFrame {
  std::string session;
  std::string command;
  NameValueList headers;  // in the order sent
  std::string body;
};

}  // namespace standin
