// kickpeer: one side of a head-to-head match between two processes on this machine. Each is given
// its player id and the same 127.0.0.1 port; they find each other through the loopback matchmaker,
// the host draws and sends the seed, both order the players and then take turns kicking: the
// kicker's kick travels as a kick packet and the other side replays it (PeerTurns prints each step).
#include <cstdio>
#include <memory>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/ns/runloop/RunLoop.h"
#include "tests/game/gameplay/network/kickpeer/PeerOptions.h"
#include "tests/game/gameplay/network/kickpeer/PeerTurns.h"

int main(int argc, char** argv) {
  const std::optional<PeerOptions> options = PeerOptions::Parse(argc, argv);
  if (!options) return 2;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  VyrLog::Initialise("", VyrLog::kTargetStdout);
  // Warnings and errors only: the test reads every line, and a chatty peer must not fill its pipe.
  VyrLog::EnableChannels(LOGCHANNEL_ALL);
  VyrLog::EnableType(LOGTYPE_ALL, false);
  VyrLog::EnableType(LOGTYPE_WARN, true);
  VyrLog::EnableType(LOGTYPE_ERROR, true);

  ns::RunLoop& loop = ns::RunLoop::main();
  gk::LocalPlayer::localPlayer().setPlayerID(options->playerID);
  gk::LocalPlayer::localPlayer().setAlias("Player " + options->playerID);
  gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(options->port));
  Net::Initialise();

  int exitCode = 1;
  {
    MultiplayerManager manager;
    manager.SetOnline(true);
    manager.SetNumPlayers(2);
    const NetGameConfig config{2, 2};
    Net::RequestAutoMatch(&config);

    bool timedOut = false;
    loop.performAfterDelay(options->exitAfterSeconds, [&] { timedOut = true; });
    while (!manager.IsGamePrepared() && !manager.IsMatchLost() && !timedOut) loop.waitAndRunOnce(0.005);
    if (manager.IsGamePrepared()) {
      std::printf("prepared seed=%d local=%d order=%s,%s\n", manager.GetSeed(), manager.GetLocalPlayerIndex(),
                  manager.GetPlayerID(0).c_str(), manager.GetPlayerID(1).c_str());
      PeerTurns turns(*options, manager);
      while (!turns.Step() && !manager.IsMatchLost() && !timedOut) loop.waitAndRunOnce(0.005);
      // The other side may still be waiting for the last packet: stay until it leaves or a moment passes.
      bool lingered = false;
      loop.performAfterDelay(2.0, [&] { lingered = true; });
      while (!manager.IsMatchLost() && !lingered && !timedOut) loop.waitAndRunOnce(0.005);
      std::printf("done seed=%d\n", manager.GetSeed());
      exitCode = timedOut ? 1 : 0;
    } else {
      std::printf("no match\n");
    }
    manager.Disconnect();
  }
  Net::CleanUp();
  gk::Matchmaker::setSharedMatchmaker(nullptr);
  VyrLog::Cleanup();
  return exitCode;
}
