// Signed GETs piped over presence against the same GETs over direct HTTPS, one after another, from
// the forum service's call to its success delegate. Both go to the loopback stand-in (its HTTPS port
// and its STOMP-over-TLS presence port, served by the same process and answering alike, with the
// signature verified), so the ratio compares the two roads under the same server.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/net/TlsSocket.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/common/ZDUser.h"
#include "social/services/forums/ZDForumService.h"
#include "tests/standin/StandinServer.h"

namespace {

constexpr int kRequests = 1000;
constexpr const char* kToken = "bench-token";

class Completions final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value&, const ns::Value&) { ++succeeded; }
  void onFailure(const ns::Value&, const ns::Value&) { ++failed; }
  int succeeded = 0;
  int failed = 0;
};

// Points the client's server and presence settings at the stand-in.
class StandinSettings final : public ZDAddOn {
 public:
  explicit StandinSettings(const standin::StandinServer& server) : server_(server) {}
  void defaultSettings(ZDSettings& settings) override {
    settings.setSetting(server_.baseUrl(), "server-url");
    settings.setSetting("127.0.0.1", "presence-host");
    settings.setSetting(server_.stompPort(), "presence-port");
  }

 private:
  const standin::StandinServer& server_;
};

// The stand-in and a client signed in to it, made once for both benchmarks.
class BenchClient {
 public:
  BenchClient() : folder_(std::filesystem::temp_directory_path() / "presence-pipe-bench") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    plat::Paths::setDocumentsDirectory(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ns::URLConnection::setTrustedCertificatesFile(server_.caFile());
    plat::TlsSocket::setTrustedCertificatesFile(server_.caFile());
    ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey);
    server_.addConsumer("bench-key", "bench-secret");
    server_.addToken(kToken, "token-secret");
    ZuraDuzav::registerAddOn(settings_);
    ZuraDuzav::initializeWithProductKey("bench-key", "bench-secret", "Bench", ns::Dictionary());
    ZuraDuzav::provider()->setAccessToken(kToken, "token-secret");
    auto player = ns::make<ZDUser>();
    player->setResourceId("42");
    ZuraDuzav::setLocalUser(player);
    standin::ScriptedReply reply;
    reply.path = "/topics/7/discussions.xml";
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = "<resources><discussion><id>3</id><subject>Walls</subject></discussion></resources>";
    reply.repeat = true;
    server_.scriptReply(reply);
    ZDPresenceService* presence = ZDPresenceService::sharedInstance();
    presence->setPresenceQueue("/queue/u42");
    presence->connect();
    while (!presence->httpPipeAvailable()) ns::RunLoop::main().waitAndRunOnce(0.01);
  }
  ~BenchClient() {
    ZuraDuzav::shutdown();
    ns::RunLoop::main().runUntilIdle();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Sends the GETs one after another; throws when one fails.
  void sendGets(bool piped) {
    ZDPresenceService::sharedInstance()->setPipeHttpOverPresence(piped);
    if (ZDPresenceService::isHttpPipeEnabled() != piped) throw std::runtime_error("the pipe is not as asked");
    auto completions = ns::make<Completions>();
    for (int index = 0; index < kRequests; ++index) {
      ZDForumService::getThreadsForTopic("7", 1, ZDDelegate(completions.get(), &Completions::onSuccess),
                                         ZDDelegate(completions.get(), &Completions::onFailure));
      while (completions->succeeded + completions->failed == index) ns::RunLoop::main().waitAndRunOnce(1.0);
      if (completions->failed != 0) throw std::runtime_error("a GET failed");
    }
  }

 private:
  standin::StandinServer server_{standin::StandinServer::Transport::Https};
  StandinSettings settings_{server_};
  std::filesystem::path folder_;
};

BenchClient& client() {
  static BenchClient made;
  return made;
}

void BM_DirectHttpsGets(benchmark::State& state) {
  for (auto _ : state) client().sendGets(false);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_DirectHttpsGets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PipedGets(benchmark::State& state) {
  for (auto _ : state) client().sendGets(true);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_PipedGets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
