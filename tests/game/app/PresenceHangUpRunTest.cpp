// The game's own build whose presence server hangs up on every connection just after the TLS
// handshake: the player logs in at the stand-in over HTTPS, presence connects to a peer that closes
// at once, again after each retry, and the game plays its frames to the end and exits 0 (the writes
// to the closed peer fail instead of raising SIGPIPE, whose default action would end the process).
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/LoopbackPeer.h"
#include "tests/standin/TestCertificates.h"

namespace {

using game_process::FileText;

// Past the login (frame 300) and some 40 s of presence retries, 15 s apart.
constexpr int kHangUpFrames = 1200;

TEST(PresenceHangUpRun, TheGameOutlivesAPresenceServerThatClosesAfterTheHandshake) {
  dashboard_runs::Server server;
  standin::TestCertificates presenceCertificates;
  standin::LoopbackPeer presence;
  std::atomic<int> handshakes = 0;
  std::atomic<bool> stop = false;
  std::thread hangingUp([&] {
    while (!stop) {
      if (presence.accept() && presence.secureAsServer(presenceCertificates.serverCertificateFile(),
                                                       presenceCertificates.serverKeyFile())) {
        ++handshakes;
      }
      presence.closeConnection();
    }
  });
  // One CA file for both: the stand-in's and the hanging-up peer's.
  const std::string trusted = std::string(TEST_BINARY_DIR) + "/presence_hang_up_ca.pem";
  std::ofstream(trusted) << FileText(server.caFile()) << FileText(presenceCertificates.caFile());

  // No script: the game plays its attract script while presence retries.
  const game_process::Run run = game_process::Play(dashboard_runs::RunOptions(
      "presence_hang_up", "", kHangUpFrames, approved_player::StoredValues(),
      "--server-url " + server.baseUrl() + " --presence-host 127.0.0.1 --presence-port " +
          std::to_string(presence.port()) + " --ca-file " + trusted + " --verbose"));
  stop = true;
  hangingUp.join();

  EXPECT_TRUE(run.ok) << "status " << run.status << "\n" << FileText(run.folder / "output.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_GE(handshakes.load(), 1);
}

}  // namespace
