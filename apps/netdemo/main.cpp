// netdemo: two processes play the match transport against each other on this machine. Each is
// given its player id and the same 127.0.0.1 port; they find each other, elect the host, exchange
// heartbeats (and, when asked, a big game packet) and print every network event, until the match
// ends or the time limit passes.
#include <cstdio>
#include <memory>

#include "apps/netdemo/DemoNetHandler.h"
#include "apps/netdemo/DemoOptions.h"
#include "apps/netdemo/ScaledClock.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/ns/runloop/RunLoop.h"

int main(int argc, char** argv) {
  std::optional<DemoOptions> options = DemoOptions::Parse(argc, argv);
  if (!options) return 2;
  // Lines reach a reader on a pipe as they are written.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  VyrLog::Initialise("", VyrLog::kTargetStdout);
  VyrLog::EnableChannels(LOGCHANNEL_ALL);
  VyrLog::EnableType(LOGTYPE_ALL, true);

  ns::RunLoop& loop = ns::RunLoop::main();
  loop.setClock(std::make_shared<ScaledClock>(options->timeScale));
  gk::LocalPlayer::localPlayer().setPlayerID(options->playerID);
  gk::LocalPlayer::localPlayer().setAlias(options->alias);
  gk::Matchmaker::setSharedMatchmaker(std::make_unique<gk::LoopbackMatchmaker>(options->port));

  Net::Initialise();
  DemoNetHandler handler(*options);
  NetHandlerManager::AddHandler(&handler);
  NetGameConfig config{2, 2};
  Net::RequestAutoMatch(&config);

  bool timedOut = false;
  loop.performAfterDelay(options->exitAfterSeconds * options->timeScale, [&] {
    timedOut = true;
    std::printf("event: gave up after %.0f s\n", options->exitAfterSeconds);
  });
  // The loop's waits read its (scaled) delays as real seconds, so it is pumped in short real steps.
  while (!handler.finished() && !timedOut) loop.waitAndRunOnce(0.005);

  NetHandlerManager::RemoveHandler(&handler);
  Net::CleanUp();
  gk::Matchmaker::setSharedMatchmaker(nullptr);
  VyrLog::Cleanup();
  return timedOut ? 1 : 0;
}
