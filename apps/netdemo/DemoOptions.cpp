// Parsing netdemo's command line.
#include "apps/netdemo/DemoOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
bool ParseNumber(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  // The whole text must be a number: "12x" stops at the x and fails, and an empty text fails
  // because strtod consumes nothing.
  return end != text && *end == '\0';
}
}  // namespace

const char* DemoOptions::Usage() {
  return "usage: netdemo --id ID --port PORT [--alias NAME] [--time-scale X] [--big] [--echo] [--exit-after "
         "S]\n";
}

std::optional<DemoOptions> DemoOptions::Parse(int argc, char** argv) {
  DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    // An option that needs a value but stands last matches no branch and ends in the error below.
    const bool hasValue = i + 1 < argc;
    double number = 0;
    if (name == "--big") {
      options.sendBigPacket = true;
    } else if (name == "--echo") {
      options.echo = true;
    } else if (name == "--id" && hasValue) {
      options.playerID = argv[++i];
    } else if (name == "--alias" && hasValue) {
      options.alias = argv[++i];
    } else if (name == "--port" && hasValue && ParseNumber(argv[++i], &number) && number > 0 &&
               number < 65536) {
      // The fraction is dropped, so 80.9 gives port 80. A value such as 0.5 passes the range test
      // but becomes 0, which the check after the loop refuses.
      options.port = static_cast<int>(number);
    } else if (name == "--time-scale" && hasValue && ParseNumber(argv[++i], &number) && number > 0) {
      options.timeScale = number;
    } else if (name == "--exit-after" && hasValue && ParseNumber(argv[++i], &number) && number > 0) {
      options.exitAfterSeconds = number;
    } else {
      // When a value was refused, i has already moved on to it, so the message shows the value and
      // not the option's name.
      std::fprintf(stderr, "netdemo: bad option %s\n%s", argv[i], Usage());
      return std::nullopt;
    }
  }
  if (options.playerID.empty() || options.port == 0) {
    std::fprintf(stderr, "netdemo: --id and --port are required\n%s", Usage());
    return std::nullopt;
  }
  return options;
}
