// The server reachability watch and its observers.
#include "social/core/requests/ZDReachability.h"

#include <algorithm>

#include "platform/ns/net/URL.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// Reduces platform reachability flags to one of three status values and passes each report to the
// registered observers. Flags arrive through the target's callback or through
// updateNetworkReachabilityNow, and both routes end in applyFlags, which stores the new status
// before it tells anyone. Observers live in the instance, so they can register only after
// Initialize. The host to watch comes from the settings, and missing settings or a URL that does
// not parse give an empty host.
std::string serverHost() {
  ZDSettings* settings = ZDSettings::Instance();
  if (settings == nullptr) return {};
  std::optional<ns::URL> url = ns::URL::URLWithString(settings->getSetting("server-url").stringValue());
  return url ? url->host() : std::string();
}

}  // namespace

std::unique_ptr<ZDReachability>& ZDReachability::instance() {
  static std::unique_ptr<ZDReachability> made;
  return made;
}

// An empty std::function tests false, which is how Initialize falls back to the host check.
ZDReachability::TargetFactory& ZDReachability::targetFactory() {
  static TargetFactory factory;
  return factory;
}

void ZDReachability::setTargetFactory(TargetFactory factory) { targetFactory() = std::move(factory); }

void ZDReachability::Initialize() {
  const std::string host = serverHost();
  Initialize(targetFactory() ? targetFactory()(host) : std::make_unique<plat::HostReachability>(host));
}

void ZDReachability::Initialize(std::unique_ptr<plat::Reachability> target) {
  // The old instance goes first, so its target is unscheduled before the new one is scheduled; its
  // observer list goes with it.
  instance().reset();
  instance().reset(new ZDReachability(std::move(target)));
}

void ZDReachability::Shutdown() { instance().reset(); }

ZDReachability* ZDReachability::Instance() { return instance().get(); }

// For example, kReachable with kConnectionRequired gives NotReachable, and adding kIsWWAN to those
// two gives ReachableViaWWAN.
NetworkReachability ZDReachability::statusForFlags(plat::Reachability::Flags flags) {
  using plat::Reachability;
  bool reachable = (flags & Reachability::kReachable) != 0 &&
                   ((flags & Reachability::kConnectionRequired) == 0 || (flags & Reachability::kIsWWAN) != 0);
  if (!reachable) return NotReachable;
  return (flags & Reachability::kIsWWAN) != 0 ? ReachableViaWWAN : ReachableViaWiFi;
}

ZDReachability::ZDReachability(std::unique_ptr<plat::Reachability> target) : mTarget(std::move(target)) {
  mTarget.setCallback([this](plat::Reachability::Flags flags) { applyFlags(flags); });
  mTarget.scheduleWithRunLoop(ns::RunLoop::main());
  // The observer list is still empty here, so this only sets the starting status.
  updateNetworkReachabilityNow();
}

ZDReachability::~ZDReachability() {
  // The callback captures this, so it must be cleared before the object goes.
  mTarget.setCallback(nullptr);
  mTarget.unscheduleFromRunLoop();
}

void ZDReachability::addObserver(ZDIReachabilityObserver* observer) { mObservers.push_back(observer); }

void ZDReachability::removeObserver(ZDIReachabilityObserver* observer) {
  auto found = std::find(mObservers.begin(), mObservers.end(), observer);
  if (found != mObservers.end()) mObservers.erase(found);
}

void ZDReachability::updateNetworkReachabilityNow() { applyFlags(mTarget.getFlags()); }

void ZDReachability::applyFlags(plat::Reachability::Flags flags) {
  NetworkReachability previous = mStatus;
  mStatus = statusForFlags(flags);
  // An observer may unregister others (or itself) while it is told; those removed are skipped.
  std::vector<ZDIReachabilityObserver*> snapshot = mObservers;
  // An observer added during this pass is not in the snapshot and first hears the next report.
  for (ZDIReachabilityObserver* observer : snapshot) {
    if (std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end()) continue;
    observer->onGameServerReachabilityChanges(previous, mStatus);
  }
}
