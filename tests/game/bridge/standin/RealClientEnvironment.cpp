// The stand-in, the client's endpoints and the player's stored choices for the real client.
#include "tests/game/bridge/standin/RealClientEnvironment.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/net/TlsSocket.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/requests/ZDReachability.h"
#include "social/dashboard/banners/ZDTickerProxy.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"

namespace {

// The file is read in binary mode, so its bytes arrive unchanged. A file that cannot be opened
// gives an empty string instead of an error; scriptSessionBootstrap would then throw, as its
// marker is not found.
std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/tests/fixtures/replies/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Points the client's endpoints at the stand-in.
class RealClientEnvironment::EndpointsAddOn final : public ZDAddOn {
 public:
  // Reads the two fields at the moment the settings are asked for, so they must be filled before
  // that. With a presence port of 0 neither presence key is set, and whatever stood there before
  // remains.
  void defaultSettings(ZDSettings& settings) override {
    settings.setSetting(url, "server-url");
    if (presencePort == 0) return;
    settings.setSetting("127.0.0.1", "presence-host");
    settings.setSetting(presencePort, "presence-port");
  }
  std::string url;
  int presencePort = 0;
};

RealClientEnvironment::RealClientEnvironment(standin::StandinServer::Transport transport)
    : endpoints_(std::make_unique<EndpointsAddOn>()),
      transport_(transport),
      server_(std::make_unique<standin::StandinServer>(transport)) {
  ZuraDuzav::registerAddOn(*endpoints_);
  servicePort_ = server_->port();
  pointClientAtServer();
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  defaults.setObject("YES", ZuraDuzav::kApprovalKey);
  defaults.setBool(true, ZuraDuzavUserOptionDoneWithGetTheMost);
  ZDRegisterUserInterface();
  ZDRegisterDashboardPages();
  window_ = ns::make<ui::Window>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
  window_->makeKeyAndVisible();
}

RealClientEnvironment::~RealClientEnvironment() {
  if (ZuraDuzav::sharedInstance() != nullptr) {
    ZuraDuzav::destroyDashboard();
    ZuraDuzav::shutdown();
  }
  ns::RunLoop::main().runUntilIdle();
  // The ticker's messages are the process's: a later case's dashboard would scroll this server's.
  ZDTickerProxy::forgetAll();
  // The factory set by scriptReachability captures this object, so it must not outlive it.
  ZDReachability::setTargetFactory(nullptr);
  // The registry was given a reference to *endpoints_, so the entry has to leave before the member
  // is freed.
  ZuraDuzav::unregisterAddOn(*endpoints_);
  ns::URLConnection::setTrustedCertificatesFile({});
  plat::TlsSocket::setTrustedCertificatesFile({});
  window_ = nullptr;
}

// Shared by the constructor and restartServer. A new StandinServer starts without this set-up, so
// the address, presence port, certificate file, consumer, token and score player are all given
// again. It also undoes leaveServerUnconfigured.
void RealClientEnvironment::pointClientAtServer() {
  endpoints_->url = server_->baseUrl();
  endpoints_->presencePort = server_->stompPort();
  ns::URLConnection::setTrustedCertificatesFile(server_->caFile());
  plat::TlsSocket::setTrustedCertificatesFile(server_->caFile());
  server_->addConsumer(kProductKey, kProductSecret);
  server_->addToken("bootstrap-access-token", "bootstrap-access-secret");
  server_->setHighScorePlayer("1001", "Kicker 1001");
}

// The recorded requests and frames go with the server: until restartServer, requestsTo returns an
// empty list and stompFrames 0, and server() must not be called because it dereferences the empty
// pointer.
void RealClientEnvironment::stopServer() { server_.reset(); }

void RealClientEnvironment::leaveServerUnconfigured() {
  endpoints_->url.clear();
  endpoints_->presencePort = 0;
}

// Call stopServer first: the new server is built before the assignment frees the old one, which
// would still hold servicePort_. Only that port is passed on; the presence port is read anew in
// pointClientAtServer.
void RealClientEnvironment::restartServer() {
  server_ = std::make_unique<standin::StandinServer>(transport_, standin::TestCertificates::kLoopbackNames,
                                                     servicePort_);
  pointClientAtServer();
}

void RealClientEnvironment::scriptSessionBootstrap(bool presence) {
  std::string body = fixtureText("session_bootstrap.xml");
  const std::string marker = "@PRESENCE@";
  // The fixture must contain the marker, as replace throws std::out_of_range when find returns
  // npos. Only the first occurrence is filled in.
  body.replace(body.find(marker), marker.size(), presence ? "true" : "false");
  standin::ScriptedReply reply;
  reply.method = "POST";
  reply.path = "/bootstrap.xml";
  reply.headers = {{"Content-Type", "application/xml"}};
  reply.body = body;
  server_->scriptReply(reply);
}

// Has to run before the client creates its reachability target, because the factory is consulted
// only then. The client owns the target; the raw pointer kept here serves setReachability, and a
// further factory call points it at the newer target.
void RealClientEnvironment::scriptReachability(plat::Reachability::Flags flags) {
  ZDReachability::setTargetFactory([this, flags](const std::string&) {
    auto target = std::make_unique<plat::ScriptedReachability>(std::vector<plat::Reachability::Flags>{flags});
    scriptedReachability_ = target.get();
    return target;
  });
}

// Does nothing while the client has no reachability instance or the factory has not yet been
// called.
void RealClientEnvironment::setReachability(plat::Reachability::Flags flags) {
  ZDReachability* reachability = ZDReachability::Instance();
  if (reachability == nullptr || scriptedReachability_ == nullptr) return;
  scriptedReachability_->push(flags);
  // The queue hands out what it held before the new flags once more.
  const NetworkReachability wanted = ZDReachability::statusForFlags(flags);
  // Going from flags A to B, the first update may still read A and leave the status unchanged; the
  // second reads B and ends the loop. If the status already equals the wanted one, no update is
  // made.
  for (int read = 0; read < 2 && reachability->status() != wanted; ++read) {
    reachability->updateNetworkReachabilityNow();
  }
}

std::vector<standin::RecordedRequest> RealClientEnvironment::requestsTo(const std::string& pathSuffix) const {
  std::vector<standin::RecordedRequest> found;
  if (!server_) return found;
  for (const standin::RecordedRequest& request : server_->requests()) {
    if (request.path.ends_with(pathSuffix)) found.push_back(request);
  }
  return found;
}

int RealClientEnvironment::stompFrames(const std::string& command) const {
  int count = 0;
  if (!server_) return count;
  for (const standin::RecordedStompFrame& frame : server_->stompFrames())
    count += frame.command == command ? 1 : 0;
  return count;
}

// The condition is tested before the deadline, so one that already holds returns true without a
// step, and one that came true in the last pass still counts. Time is checked only between passes,
// so a slow step can overrun the limit.
bool RealClientEnvironment::pumpUntil(const std::function<bool()>& condition,
                                      const std::function<void()>& step, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (step) step();
    ns::RunLoop::main().waitAndRunOnce(0.01);
  }
  return true;
}

void RealClientEnvironment::pumpFor(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) ns::RunLoop::main().waitAndRunOnce(0.01);
}

// The query stands inside double quotes on the shell's command line, so SQL text literals in it
// should use single quotes. Error output is merged into the result, so a failing query returns the
// tool's message instead of rows. Several rows come back separated by newlines.
std::string RealClientEnvironment::offlineQuery(const std::string& query) {
  const std::string command = "sqlite3 -batch -noheader '" +
                              (plat::Paths::documentsDirectory() / "rivez_offline").string() + "' \"" + query +
                              "\" 2>&1";
  // pclose is the deleter, so the pipe is closed and the child process reaped on return. If popen
  // fails the pointer is null, the deleter is not run and the result is an empty string.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
