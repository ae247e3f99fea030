// horsepeer: one side of an online letters game between two processes on this machine. Each is
// given its player id and the same 127.0.0.1 port; they find each other through the loopback
// matchmaker, the host draws and sends the seed, and both play the head-to-head mode on the game's
// headless test context, the local player's kicks scripted (HorsePeerGame prints each step).
// Options as kickpeer's: --turns is the number of rounds kicked before every kick goes wide, and
// --time-out-last lets the shot clock run out in the last of them.
#include <chrono>
#include <cstdio>
#include <memory>

#include "framework/IPhoneApp/net/Net.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/ns/runloop/RunLoop.h"
#include "tests/game/challenges/horsepeer/HorsePeerGame.h"
#include "tests/game/gameplay/network/kickpeer/PeerOptions.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs what the network brings until the frame's real time is up. Frames keep to real time: the
// peer's match heartbeats, timed by its frames, must not arrive faster than real time, or the
// mode's start-up wait for a quiet run loop never ends.
void PumpNetworkUntil(ns::RunLoop& loop, Clock::time_point frame_end) {
  do {
    const double left = std::chrono::duration<double>(frame_end - Clock::now()).count();
    loop.waitAndRunOnce(left > 0.0 ? left : 0.0);
  } while (Clock::now() < frame_end);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<PeerOptions> options = PeerOptions::Parse(argc, argv);
  if (!options) return 2;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!ScenarioRunner::StartGame()) {
    std::printf("no game\n");
    return 1;
  }
  ns::RunLoop& loop = ns::RunLoop::main();
  gk::LocalPlayer::localPlayer().setPlayerID(options->playerID);
  gk::LocalPlayer::localPlayer().setAlias("Player " + options->playerID);
  gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(options->port));
  Net::Initialise();

  int exit_code = 1;
  {
    MultiplayerManager manager;
    manager.SetOnline(true);
    manager.SetNumPlayers(2);
    const NetGameConfig config{2, 2};
    Net::RequestAutoMatch(&config);
    const auto deadline = Clock::now() + std::chrono::duration<double>(options->exitAfterSeconds);
    const auto timed_out = [&deadline] { return Clock::now() > deadline; };
    while (!manager.IsGamePrepared() && !manager.IsMatchLost() && !timed_out()) loop.waitAndRunOnce(0.005);
    if (manager.IsGamePrepared()) {
      std::printf("prepared seed=%d local=%d\n", manager.GetSeed(), manager.GetLocalPlayerIndex());
      HorsePeerGame game(manager, options->turns, options->timeOutLast);
      bool over = false;
      Clock::time_point frame_end = Clock::now();
      while (!over && !timed_out()) {
        frame_end += std::chrono::microseconds(16667);
        PumpNetworkUntil(loop, frame_end);
        over = game.Step();
      }
      // The other side may still be replaying the last kick: stay until it leaves or a moment passes.
      const auto linger = Clock::now() + std::chrono::seconds(3);
      while (!manager.IsMatchLost() && Clock::now() < linger) loop.waitAndRunOnce(0.005);
      exit_code = over ? 0 : 1;
    } else {
      std::printf("no match\n");
    }
  }
  Net::CleanUp();
  gk::Matchmaker::setSharedMatchmaker(nullptr);
  GameTestContext::Shutdown();
  return exit_code;
}
