// The game's test build: the game run from the command line with the recording fake of the social
// client in place of the production client, so that scripted runs repeat exactly and touch nothing
// outside the machine. Its own options (TestBuildOptions) are taken out before the game's; with a
// match port two such processes meet over the loopback matchmaker for an online game.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/app/GameRunner.h"
#include "game/app/MainMenu.h"
#include "game/app/ZubViewController.h"
#include "game/gameplay/modes/GameModeBase.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "tests/game/app/gametest/RealTimePacer.h"
#include "tests/game/app/gametest/TestBuildOptions.h"
#include "tests/game/social_fake/FakeSocialClient.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// Makes the file (a path named) and waits until the test removes it.
void PauseWhileThere(const std::string& file) {
  if (file.empty() || !WriteFile(file, "")) return;
  while (std::filesystem::exists(file)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Counts the frames since the menu replaced a game mode; true once `frames` have passed.
class ReturnToMenuCount {
 public:
  explicit ReturnToMenuCount(int frames) : frames_(frames) {}
  bool Over(const ZubViewController& controller) {
    const ZubPhase* screen = controller.CurrentScreen();
    if (dynamic_cast<const GameModeBase*>(screen) != nullptr) {
      mode_seen_ = true;
      since_return_ = 0;
    } else if (mode_seen_ && dynamic_cast<const MainMenu*>(screen) != nullptr) {
      ++since_return_;
    }
    return frames_ >= 0 && since_return_ > frames_;
  }

 private:
  int frames_;
  bool mode_seen_ = false;
  int since_return_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  TestBuildOptions options;
  if (!options.Take(args)) return 2;
  auto fake = std::make_unique<FakeSocialClient>();
  FakeSocialClient& social = *fake;
  social.approved = options.approvedOnline;
  social.online = options.approvedOnline;
  if (options.matchPort != 0) {
    gk::LocalPlayer::localPlayer().setPlayerID(options.playerID);
    gk::LocalPlayer::localPlayer().setAlias("Player " + options.playerID);
    gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(options.matchPort));
  }

  RealTimePacer pacer;
  ReturnToMenuCount return_count(options.endAfterReturn);
  GameRunner::Hooks hooks;
  hooks.launching = [&] { PauseWhileThere(options.pauseAtLaunch); };
  hooks.started = [&] {
    if (options.launchChallenge.empty()) return;
    std::ifstream in(options.launchChallenge, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    social.fireUserLaunchedChallenge(ns::make<FakeChallenge>("e2e-challenge"), ns::Data(bytes));
  };
  hooks.frameDone = [&](ZubViewController& controller) {
    if (options.realTime) pacer.FrameDone();
    return !return_count.Over(controller);
  };
  hooks.finishing = [&] {
    PauseWhileThere(options.pauseAtEnd);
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
  const int status = GameRunner::Run(static_cast<int>(args.size()), args.data(), std::move(fake), hooks);
  gk::Matchmaker::setSharedMatchmaker(nullptr);
  return status;
}
