// Server reachability: flags to status, reports to observers (every report, in order), the status
// right after creation, the delegate adapter, and the real route check on loopback with an injected
// resolver, checked again every 10 s on the run loop's clock, its look-ups on a thread of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSettings.h"
#include "tests/support/RunLoopPump.h"

namespace {

using plat::Reachability;
using test_support::pumpMainRunLoopUntil;

class RecordingObserver : public ZDIReachabilityObserver {
 public:
  void onGameServerReachabilityChanges(NetworkReachability previous, NetworkReachability current) override {
    reports.emplace_back(previous, current);
  }
  std::vector<std::pair<int, int>> reports;
};

class StatusReceiver : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onStatus(const ns::Value& status, const ns::Value&) { statuses.push_back(status.intValue()); }
  std::vector<int> statuses;
};

class ZDReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override { ns::RunLoop::main().setClock(clock_); }
  void TearDown() override {
    ZDReachability::Shutdown();
    ZDSettings::Shutdown();
    ns::RunLoop::main().setClock(nullptr);
  }

  // A scripted target; the first flags are read at creation.
  plat::ScriptedReachability* initializeScripted(std::vector<Reachability::Flags> flags) {
    auto scripted = std::make_unique<plat::ScriptedReachability>(std::move(flags));
    plat::ScriptedReachability* raw = scripted.get();
    ZDReachability::Initialize(std::move(scripted));
    return raw;
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(100.0);
};

TEST_F(ZDReachabilityTest, FlagsGiveTheirStatus) {
  const std::pair<Reachability::Flags, NetworkReachability> cases[] = {
      {0, NotReachable},
      {Reachability::kReachable, ReachableViaWiFi},
      {Reachability::kReachable | Reachability::kConnectionRequired, NotReachable},
      {Reachability::kReachable | Reachability::kConnectionRequired | Reachability::kIsWWAN,
       ReachableViaWWAN},
      {Reachability::kReachable | Reachability::kIsWWAN, ReachableViaWWAN},
      {Reachability::kIsWWAN | Reachability::kConnectionRequired, NotReachable},
  };
  for (const auto& [flags, status] : cases) {
    EXPECT_EQ(ZDReachability::statusForFlags(flags), status) << std::hex << flags;
    initializeScripted({flags});
    EXPECT_EQ(ZDReachability::Instance()->status(), status) << "valid right after creation";
    EXPECT_EQ(ZDReachability::Instance()->isGameServerReachable(), status != NotReachable);
  }
}

TEST_F(ZDReachabilityTest, EveryReportReachesEveryObserverInOrder) {
  initializeScripted({Reachability::kReachable, Reachability::kReachable, 0});
  RecordingObserver first, second, neverAdded;
  ZDReachability* reachability = ZDReachability::Instance();
  reachability->addObserver(&first);
  reachability->addObserver(&second);
  reachability->removeObserver(&neverAdded);
  reachability->updateNetworkReachabilityNow();
  reachability->updateNetworkReachabilityNow();
  const std::vector<std::pair<int, int>> expected{{2, 2}, {2, 0}};
  EXPECT_EQ(first.reports, expected);
  EXPECT_EQ(second.reports, expected);

  // Removing takes one entry; an observer added twice hears a report twice until then.
  reachability->addObserver(&first);
  reachability->removeObserver(&second);
  reachability->updateNetworkReachabilityNow();
  EXPECT_EQ(first.reports.size(), 4u);
  EXPECT_EQ(second.reports.size(), 2u);
}

TEST_F(ZDReachabilityTest, ScheduledChecksReportOnlyChanges) {
  plat::ScriptedReachability* scripted =
      initializeScripted({Reachability::kReachable, Reachability::kReachable, 0, 0});
  RecordingObserver observer;
  ZDReachability::Instance()->addObserver(&observer);
  ns::RunLoop::main().advanceClock(10.0);
  EXPECT_TRUE(observer.reports.empty()) << "same flags: no report";
  ns::RunLoop::main().advanceClock(10.0);
  ns::RunLoop::main().advanceClock(10.0);
  EXPECT_EQ(observer.reports, (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_EQ(scripted->readCount(), 4) << "once at creation, then every 10 s";
  ZDReachability::Shutdown();
  ns::RunLoop::main().advanceClock(30.0);
  EXPECT_EQ(observer.reports.size(), 1u) << "no checks after shutdown";
}

TEST_F(ZDReachabilityTest, ObserverPassesTheCurrentStatusToItsDelegate) {
  initializeScripted({Reachability::kReachable | Reachability::kIsWWAN, 0});
  ns::Ref<StatusReceiver> receiver = ns::make<StatusReceiver>();
  {
    ZDPointer<ZDReachabilityObserver> observer(
        new ZDReachabilityObserver(ZDDelegate(receiver.get(), &StatusReceiver::onStatus)));
    ZDReachability::Instance()->updateNetworkReachabilityNow();
  }
  ZDReachability::Instance()->updateNetworkReachabilityNow();
  EXPECT_EQ(receiver->statuses, (std::vector<int>{0})) << "a destroyed observer unregistered itself";
}

TEST_F(ZDReachabilityTest, RealCheckFindsARouteToLoopbackAndNoneWithoutAnAddress) {
  std::atomic<bool> resolves = true;
  std::atomic<int> lookups = 0;
  auto resolver = [&](const std::string& host) {
    ++lookups;
    EXPECT_EQ(host, "game.server.test");
    return resolves ? plat::NameLookup{{"127.0.0.1"}, plat::NameLookupFailure::None}
                    : plat::NameLookup{{}, plat::NameLookupFailure::NoSuchName};
  };
  ZDReachability::Initialize(std::make_unique<plat::HostReachability>("game.server.test", resolver));
  RecordingObserver observer;
  ZDReachability* reachability = ZDReachability::Instance();
  reachability->addObserver(&observer);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return reachability->hasChecked(); }));
  EXPECT_EQ(reachability->status(), ReachableViaWiFi);
  EXPECT_EQ(observer.reports, (std::vector<std::pair<int, int>>{{0, 2}})) << "the first answer is reported";
  for (int check = 2; check <= 4; ++check) {
    ns::RunLoop::main().advanceClock(10.0);
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return lookups == check && !reachability->isChecking(); }));
  }
  EXPECT_EQ(observer.reports.size(), 1u) << "the route stayed the same";
  resolves = false;
  ns::RunLoop::main().advanceClock(10.0);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return observer.reports.size() == 2; }));
  EXPECT_EQ(observer.reports.back(), (std::pair<int, int>{2, 0}));
  EXPECT_EQ(reachability->gameServerUnreachable(), plat::Unreachable::NoSuchName);

  EXPECT_EQ(plat::HostReachability("127.0.0.1").currentFlags(), Reachability::kReachable);
}

// A name server that does not answer holds its look-up, never the main thread: the watch is made, and
// its checks come due, while the look-up waits; a check that comes due while one is out starts no
// other; once the look-up answers, its verdict is reported and the next check looks up again.
TEST_F(ZDReachabilityTest, ALookUpThatDoesNotAnswerHoldsNeitherTheMainThreadNorMoreLookUps) {
  std::mutex mutex;
  std::condition_variable changed;
  int lookups = 0;
  bool answer = false;
  bool onMainThread = false;
  auto resolver = [&](const std::string&) {
    std::unique_lock lock(mutex);
    ++lookups;
    onMainThread = onMainThread || ns::RunLoop::isMainThread();
    changed.notify_all();
    // Bounded, so that a watch that waited for it on the main thread fails instead of hanging.
    changed.wait_for(lock, std::chrono::seconds(60), [&] { return answer; });
    answer = false;
    return plat::NameLookup{{}, plat::NameLookupFailure::NoAnswer};
  };
  const auto lookupsMade = [&] {
    std::lock_guard lock(mutex);
    return lookups;
  };
  const auto release = [&] {
    std::lock_guard lock(mutex);
    answer = true;
    changed.notify_all();
  };
  ZDReachability::Initialize(
      std::make_unique<plat::HostReachability>("game.server.test", resolver, [] { return true; }));
  ZDReachability* reachability = ZDReachability::Instance();
  RecordingObserver observer;
  reachability->addObserver(&observer);
  EXPECT_FALSE(reachability->hasChecked());
  EXPECT_FALSE(reachability->isGameServerReachable());
  EXPECT_EQ(reachability->gameServerUnreachable(), std::nullopt) << "no verdict before an answer";
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return lookupsMade() == 1; }));
  ns::RunLoop::main().advanceClock(35.0);
  reachability->updateNetworkReachabilityNow();
  EXPECT_EQ(lookupsMade(), 1) << "checks due while the look-up is out start none";
  EXPECT_EQ(observer.reports, (std::vector<std::pair<int, int>>{{0, 0}})) << "only the report asked for";

  release();
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return reachability->hasChecked(); }));
  EXPECT_EQ(observer.reports.size(), 2u) << "the first answer is reported";
  EXPECT_EQ(reachability->gameServerUnreachable(), plat::Unreachable::NameServerSilent);
  ns::RunLoop::main().advanceClock(10.0);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return lookupsMade() == 2; })) << "the next check looks up again";
  release();
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !reachability->isChecking(); }));
  std::lock_guard lock(mutex);
  EXPECT_FALSE(onMainThread);
}

// Why the server cannot be reached, from the look-up and the route the watch found (the reading
// of plat::whyUnreachable): a name server's "no such name" is the name's fault even without a route
// beyond the machine; no answer is a network problem with one and being offline without. The verdict
// is the last check's. (Routes to an address are tried in network namespaces of their own:
// tests/social/session/NetworkCausesTest.cpp.)
TEST_F(ZDReachabilityTest, WhyTheServerCannotBeReachedIsToldFromTheLookUpAndTheRoutes) {
  using plat::NameLookupFailure;
  using plat::Unreachable;
  const struct {
    const char* host;
    plat::NameLookup lookup;
    bool online;
    std::optional<Unreachable> why;
  } cases[] = {
      {"game.server.test", {{}, NameLookupFailure::NoSuchName}, true, Unreachable::NoSuchName},
      {"game.server.test", {{}, NameLookupFailure::NoSuchName}, false, Unreachable::NoSuchName},
      {"game.server.test", {{}, NameLookupFailure::NoAnswer}, true, Unreachable::NameServerSilent},
      {"game.server.test", {{}, NameLookupFailure::NoAnswer}, false, Unreachable::Offline},
      {"game.server.test", {{"127.0.0.1"}, NameLookupFailure::None}, true, std::nullopt},
      {"127.0.0.1", {}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + (c.online ? " online" : " offline") + " " +
                 std::to_string(static_cast<int>(c.lookup.failure)));
    ZDReachability::Initialize(std::make_unique<plat::HostReachability>(
        c.host, [&](const std::string&) { return c.lookup; }, [&] { return c.online; }));
    ASSERT_TRUE(pumpMainRunLoopUntil([] { return ZDReachability::Instance()->hasChecked(); }));
    EXPECT_EQ(ZDReachability::Instance()->gameServerUnreachable(), c.why);
    EXPECT_EQ(ZDReachability::Instance()->isGameServerReachable(), !c.why);
  }
}

TEST_F(ZDReachabilityTest, PlaceholderServerIsNotReachableWithoutResolving) {
  ZDSettings::Initialize();
  int lookups = 0;
  for (const char* host : {"api.service.example", "EXAMPLE", "x.example.", ""}) {
    plat::HostReachability target(host, [&](const std::string&) {
      ++lookups;
      return plat::NameLookup{{"127.0.0.1"}, plat::NameLookupFailure::None};
    });
    EXPECT_EQ(target.currentFlags(), 0u) << host;
  }
  EXPECT_EQ(lookups, 0);
  // The default settings name a placeholder server.
  ZDReachability::Initialize();
  EXPECT_FALSE(ZDReachability::Instance()->isGameServerReachable());
}

}  // namespace
