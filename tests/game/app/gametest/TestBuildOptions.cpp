// TestBuildOptions: taking the test build's options out of argv.
#include "tests/game/app/gametest/TestBuildOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A whole number of `text` within [low, high] into `out`; false otherwise.
bool WholeNumber(const char* text, int low, int high, int& out) {
  const char* end = text + std::strlen(text);
  int value = 0;
  const auto [at, error] = std::from_chars(text, end, value);
  // The whole text must be the number: "12x" stops short of `end`, while "", "+5" and " 5" fail to
  // parse, as does a value too big for int. `out` is written only on success.
  if (error != std::errc() || at != end || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

// Works on a copy, so on false `args` is still whole, though fields set by options before the bad
// one keep their new values. A repeated option overwrites the earlier value.
bool TestBuildOptions::Take(std::vector<char*>& args) {
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i];
    std::string* text = option == "--fake-launch-challenge" ? &launchChallenge
                        : option == "--fake-sent-data"      ? &sentData
                        : option == "--fake-calls"          ? &calls
                        : option == "--player-id"           ? &playerID
                        : option == "--pause-at-launch"     ? &pauseAtLaunch
                        : option == "--pause-at-end"        ? &pauseAtEnd
                                                            : nullptr;
    int* number = option == "--match-port"         ? &matchPort
                  : option == "--end-after-return" ? &endAfterReturn
                                                   : nullptr;
    if (option == "--fake-approved-online") {
      approvedOnline = true;
    } else if (option == "--real-time") {
      realTime = true;
    } else if (text != nullptr || number != nullptr) {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "%s needs a value\n", option.c_str());
        return false;
      }
      // Stepping `i` here keeps the value out of `rest`; it is taken as it stands, even if it
      // looks like an option.
      const char* value = args[++i];
      if (text != nullptr) {
        *text = value;
      } else if (!WholeNumber(value, number == &matchPort ? 1 : 0, number == &matchPort ? 65535 : 1000000,
                              *number)) {
        std::fprintf(stderr, "bad value for %s: %s\n", option.c_str(), value);
        return false;
      }
    } else {
      rest.push_back(args[i]);
    }
  }
  // Port 0 is refused above, so a nonzero `matchPort` marks the option as given; an empty player
  // id counts as none.
  if ((matchPort != 0) != !playerID.empty()) {
    std::fprintf(stderr, "--match-port and --player-id go together\n");
    return false;
  }
  // What was not recognised stays, in its order, for whoever reads `args` next.
  args = rest;
  return true;
}
