// DemoOptions: the command line of netdemo, the two-process match demonstration.
#pragma once

#include <optional>
#include <string>

struct DemoOptions {
  std::string playerID;             // --id (required)
  std::string alias = "Player";     // --alias
  int port = 0;                     // --port: the 127.0.0.1 port both processes are given (required)
  double timeScale = 1.0;           // --time-scale: transport seconds per real second
  bool sendBigPacket = false;       // --big: send one 10,672-byte game packet once the match is ready
  bool echo = false;                // --echo: send every game packet back to its sender
  double exitAfterSeconds = 120.0;  // --exit-after: real seconds before giving up

  // The options of argv; nothing (with a message on standard error) when they are wrong.
  static std::optional<DemoOptions> Parse(int argc, char** argv);
  static const char* Usage();
};
