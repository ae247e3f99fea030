// Fuzz target: any bytes as the reply to the login call, handed to the facade as the bootstrap
// service hands a reply. A whole reply led by a bootstrap with a whole user (an id and a name) is
// stored (the polling frequency and the distance unit it names) and the login succeeds; any other
// fails it. Either way the login's in-flight mark clears.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrap.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A started, approved client with the services a login reply feeds, in fresh folders, made once.
void startClient() {
  static const bool started = [] {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zd_bootstrap_reply_fuzz_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bundle");
    plat::Paths::setBundleRoot(root / "bundle");
    plat::Paths::setDocumentsDirectory(root / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey);
    ZuraDuzav::initializeWithProductKey("fuzz-key", "fuzz-secret", "Fuzz", ns::Dictionary());
    ZuraDuzav::setDoneWithGetTheMost(true);
    ZDOfflineService::initializeService();
    ZDLeaderboardService::initializeService();
    ZDUserService::initializeService();
    ZDBootstrapService::initializeService();
    // Registered after the services' statements exist, so it runs before they are destroyed.
    std::atexit([] {
      ZDBootstrapService::shutdownService();
      ZDUserService::shutdownService();
      ZDLeaderboardService::shutdownService();
      ZDOfflineService::shutdownService();
    });
    return true;
  }();
  (void)started;
}

// The bootstrap a whole reply leads with, read as the service reads it; null when the reply was
// cut short or garbled, has none, or its user lacks an id or a name.
ns::Ref<ZDBootstrap> leadingBootstrap(const ns::Data& body) {
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(body);
  ns::Ref<ZDPaginatedSeries> series =
      ZDResource::resourcesFromXml(*document, ZDBootstrapService::sharedInstance()->getKnownResources());
  if (!series->isFromWholeDocument() || series->count() == 0) return nullptr;
  ns::Ref<ZDBootstrap> bootstrap(dynamic_cast<ZDBootstrap*>(series->objectAtIndex(0).get()));
  if (!bootstrap) return nullptr;
  const ns::Ref<ZDUser> user = bootstrap->user();
  if (!user || user->resourceId().value_or("").empty() || user->name().empty()) return nullptr;
  return bootstrap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startClient();
  ZuraDuzav* facade = ZuraDuzav::sharedInstance();
  const ns::Data body(data, size);
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::storePollingFrequencyDefault(-1);
  ZuraDuzav::doBootstrap(false, ZDDelegate(), ZDDelegate());
  Check(ZuraDuzav::isBootstrapInFlight());
  // The request sent stays unanswered: the fuzzed bytes are its reply.
  ZuraDuzav::provider()->destroyAllPendingRequests();
  ZDBootstrapService::handleReplyBody(body, ZDDelegate(facade, &ZuraDuzav::_succeededBootstrapping),
                                      ZDDelegate(facade, &ZuraDuzav::_failedBootstrapping));
  Check(!ZuraDuzav::isBootstrapInFlight());
  if (ns::Ref<ZDBootstrap> bootstrap = leadingBootstrap(body)) {
    Check(ZuraDuzav::isSuccessfullyBootstrapped());
    Check(ZuraDuzav::getPollingFrequencyDefault() == bootstrap->pollingFrequencyDefault);
    Check(ZuraDuzav::userDistanceUnit() == (bootstrap->loggedInUserHasShareLocationEnabled ? 2 : 1));
  } else {
    Check(!ZuraDuzav::isSuccessfullyBootstrapped());
    Check(ZuraDuzav::getPollingFrequencyDefault() == -1);
  }
  // What the login started afterwards (pending data, announcements) is dropped unsent.
  ZuraDuzav::provider()->destroyAllPendingRequests();
  ns::RunLoop::main().runUntilIdle();
  return 0;
}
