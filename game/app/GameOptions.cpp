// GameOptions: the option table and its parser.
#include "game/app/GameOptions.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameUsage.h"
#include "game/app/ServerSettingsOptions.h"
#include "platform/ns/net/LoggableURL.h"

namespace {

// One option: its name, whether it takes a value, and what it does with it (false: bad value, with
// why in its last argument where more than "see --help" can be said).
struct Option {
  std::string_view name;
  bool takesValue;
  // Runs once for each time the option is given; an option without a value gets an empty text.
  std::function<bool(GameOptions&, std::string_view, std::string&)> apply;
};

// A whole number of `text` within [low, high], or nothing.
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters: "12x" parses as 12 but stops at the x. Empty text,
  // a leading space or plus sign, and numbers too large for long long are refused as well.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// An option setting `field` to a whole number within [low, high].
Option IntOption(std::string_view name, int low, int high, int GameOptions::*field) {
  return {name, true, [=](GameOptions& options, std::string_view value, std::string&) {
            const std::optional<long long> number = WholeNumber(value, low, high);
            // The cast loses nothing, since low and high are ints themselves. A refused value
            // leaves the field as it was.
            if (number) options.*field = static_cast<int>(*number);
            return number.has_value();
          }};
}

Option PathOption(std::string_view name, std::filesystem::path GameOptions::*field) {
  return {name, true, [=](GameOptions& options, std::string_view value, std::string&) {
            // Any text is accepted here; whether the path can be used is not checked while
            // parsing. An empty value leaves the field the same as when the option is not given.
            options.*field = std::filesystem::path(value);
            return true;
          }};
}

// "--" and a key of the server settings, taking its value.
Option ServerOption(std::string_view name) {
  // Dropping the two dashes turns "--server-url" into the key "server-url". The key is a view, not
  // a copy, so the name must outlive the table, as a string literal does.
  return {name, true, [key = name.substr(2)](GameOptions& options, std::string_view value, std::string& problem) {
            return ServerSettingsOptions::Set(options.server, key, value, problem);
          }};
}

Option FlagOption(std::string_view name, bool GameOptions::*field, bool value) {
  return {name, false, [=](GameOptions& options, std::string_view, std::string&) {
            options.*field = value;
            return true;
          }};
}

const std::vector<Option>& Options() {
  // Built on the first call and kept for the rest of the process. An option that another reader
  // handles still needs its entry here, or Parse would refuse it and not step over its value.
  static const std::vector<Option> options = {
      FlagOption("--help", &GameOptions::help, true),
      FlagOption("-h", &GameOptions::help, true),
      FlagOption("--window", &GameOptions::headless, false),
      FlagOption("--headless", &GameOptions::headless, true),
      FlagOption("--frame-exact", &GameOptions::frameExact, true),
      IntOption("--frames", 1, 10000000, &GameOptions::frames),
      IntOption("--capture-every", 1, 1000000, &GameOptions::captureEvery),
      IntOption("--scale", 1, 2, &GameOptions::scale),
      {"--seed", true,
       [](GameOptions& o, std::string_view v, std::string&) {
         // The upper limit is the largest 32-bit unsigned number, beyond what IntOption's int
         // bounds can hold, so the seed has its own entry.
         const auto n = WholeNumber(v, 0, 4294967295LL);
         if (n) o.seed = static_cast<unsigned>(*n);
         return n.has_value();
       }},
      PathOption("--touch-script", &GameOptions::touchScript),
      PathOption("--capture", &GameOptions::captureFolder),
      PathOption("--event-log", &GameOptions::eventLog),
      FlagOption("--verbose", &GameOptions::verbose, true),
      PathOption("--photo-library", &GameOptions::photoLibrary),
      ServerOption("--server-url"),
      ServerOption("--presence-host"),
      ServerOption("--presence-port"),
      ServerOption("--ca-file"),
      // plat::Paths reads these.
      {"--bundle", true, [](GameOptions&, std::string_view, std::string&) { return true; }},
      {"--documents", true, [](GameOptions&, std::string_view, std::string&) { return true; }},
  };
  return options;
}

}  // namespace

std::string GameOptions::Usage(const char* program) {
  return std::string("Usage: ") + program + " [options]\n" + kGameUsage;
}

// Options apply in order and the last one wins: "--scale 1 --scale 2" leaves 2. Parsing stops at
// the first error, with the options before it already applied. --help only sets its flag, so a bad
// option after it still fails.
bool GameOptions::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    const Option* option = nullptr;
    for (const Option& candidate : Options()) {
      // Names match whole, so "--frames=100" is an unknown option; the value has to be the next
      // argument.
      if (candidate.name == name) option = &candidate;
    }
    if (option == nullptr) {
      std::fprintf(stderr, "unknown option %s (see --help)\n", ns::loggableURL(argv[i]).c_str());
      return false;
    }
    std::string_view value;
    if (option->takesValue) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value (see --help)\n", argv[i]);
        return false;
      }
      // The next argument is the value even when it starts with a dash: "--frames -1" passes "-1"
      // on, which is then refused as below 1. Moving i on keeps the loop from reading the value as
      // an option.
      value = argv[++i];
    }
    std::string problem;
    if (!option->apply(*this, value, problem)) {
      // Values are echoed masked: a server address may carry a password.
      if (problem.empty()) {
        // Only options with a value can fail, as flags always succeed, so i already stands on the
        // value and the name is one before it.
        std::fprintf(stderr, "bad value for %s: %s (see --help)\n", argv[i - 1], ns::loggableURL(argv[i]).c_str());
      } else {
        std::fprintf(stderr, "bad value for %s: %s\n", argv[i - 1], problem.c_str());
      }
      return false;
    }
  }
  return true;
}
