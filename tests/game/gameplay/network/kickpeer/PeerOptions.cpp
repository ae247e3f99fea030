// Parsing kickpeer's command line.
#include "tests/game/gameplay/network/kickpeer/PeerOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Builds the options in one left-to-right pass over argv, laid on the struct's defaults, so a
// repeated option keeps its last value. ParseNumber vets numeric text before any range check. Any
// refusal prints the usage and returns nullopt, which main turns into exit status 2.
bool ParseNumber(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  // Empty text leaves end at text, and "12x" leaves it at the x; both are refused.
  return end != text && *end == '\0';
}

constexpr const char* kUsage =
    "usage: kickpeer --id ID --port PORT [--turns N] [--time-out-last] [--exit-after S]\n";

}  // namespace

std::optional<PeerOptions> PeerOptions::Parse(int argc, char** argv) {
  PeerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    const bool hasValue = i + 1 < argc;
    double number = 0;
    if (name == "--time-out-last") {
      options.timeOutLast = true;
    } else if (name == "--id" && hasValue) {
      options.playerID = argv[++i];
    } else if (name == "--port" && hasValue && ParseNumber(argv[++i], &number) && number > 0 &&
               number < 65536) {
      options.port = static_cast<int>(number);
    } else if (name == "--turns" && hasValue && ParseNumber(argv[++i], &number) && number >= 1 &&
               number <= 20) {
      options.turns = static_cast<int>(number);
    } else if (name == "--exit-after" && hasValue && ParseNumber(argv[++i], &number) && number > 0) {
      options.exitAfterSeconds = number;
    } else {
      // A refused number has already advanced i, so "--port 70000" reports 70000, while a trailing
      // "--port" reports itself.
      std::fprintf(stderr, "kickpeer: bad option %s\n%s", argv[i], kUsage);
      return std::nullopt;
    }
  }
  if (options.playerID.empty() || options.port == 0) {
    std::fprintf(stderr, "kickpeer: --id and --port are required\n%s", kUsage);
    return std::nullopt;
  }
  return options;
}
