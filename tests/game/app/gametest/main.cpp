// The game's test build: the game run from the command line with the recording fake of the social
// client in place of the production client, so that scripted runs repeat exactly and touch nothing
// outside the machine. Its own options, taken out before the game's:
//   --fake-approved-online        the fake answers approved and online
//   --fake-launch-challenge FILE  after start-up the fake launches a challenge with FILE's bytes
//   --fake-sent-data FILE         at the end, the data of the last challenge sent goes to FILE
//   --fake-calls FILE             at the end, the fake's record of calls goes to FILE, one a line
//                                 (but the start-up call, which holds the product secret)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "social_fake/FakeSocialClient.h"

namespace {

struct FakeOptions {
  bool approvedOnline = false;
  std::string launchChallenge;
  std::string sentData;
  std::string calls;
};

// Takes the test build's options out of argv; false for one without its value.
bool TakeFakeOptions(std::vector<char*>& args, FakeOptions& options) {
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string option = args[i];
    std::string* value = option == "--fake-launch-challenge" ? &options.launchChallenge
                         : option == "--fake-sent-data"      ? &options.sentData
                         : option == "--fake-calls"          ? &options.calls
                                                             : nullptr;
    if (option == "--fake-approved-online") {
      options.approvedOnline = true;
    } else if (value != nullptr) {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "%s needs a file\n", option.c_str());
        return false;
      }
      *value = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  args = rest;
  return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  FakeOptions options;
  if (!TakeFakeOptions(args, options)) return 2;
  auto fake = std::make_unique<FakeSocialClient>();
  FakeSocialClient& social = *fake;
  social.approved = options.approvedOnline;
  social.online = options.approvedOnline;

  GameRunner::Hooks hooks;
  hooks.started = [&] {
    if (options.launchChallenge.empty()) return;
    std::ifstream in(options.launchChallenge, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    social.fireUserLaunchedChallenge(ns::make<FakeChallenge>("e2e-challenge"), ns::Data(bytes));
  };
  hooks.finishing = [&] {
    const ns::Data& sent = social.lastSentChallengeData();
    if (!options.sentData.empty())
      WriteFile(options.sentData, std::string(reinterpret_cast<const char*>(sent.bytes()), sent.length()));
    // The start-up call carries the product secret: it stays out of the file.
    std::string calls;
    for (const std::string& call : social.calls()) {
      if (!call.starts_with("initialize ")) calls += call + "\n";
    }
    if (!options.calls.empty()) WriteFile(options.calls, calls);
  };
  return GameRunner::Run(static_cast<int>(args.size()), args.data(), std::move(fake), hooks);
}
