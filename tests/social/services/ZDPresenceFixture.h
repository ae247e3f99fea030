// The presence service's test fixture: the request road's started client over HTTPS, with the
// stand-in's STOMP-over-TLS port as the presence server, player 42 signed in with the stand-in's
// token, the main run loop on a manual clock (so that 5 s and 15 s delays are stepped, not waited),
// and a record of the resource-discovered notifications presence posts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/net/TlsSocket.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace presence_test {

// Points "presence-host" and "presence-port" at the stand-in; registered by a fixture for its case only.
class PresenceServerAddOn final : public ZDAddOn {
 public:
  void defaultSettings(ZDSettings& settings) override {
    if (port == 0) return;
    settings.setSetting("127.0.0.1", "presence-host");
    settings.setSetting(port, "presence-port");
  }
  int port = 0;
};

// One posted resource-discovered notification.
struct Discovery {
  std::string name;
  ns::Ref<ZDResource> resource;
  bool onMainThread;
};

class PresenceFixture : public road_test::RoadFixture {
 protected:
  static constexpr const char* kQueue = "/queue/u42";

  PresenceFixture() : RoadFixture(standin::StandinServer::Transport::Https) {}

  void SetUp() override {
    ns::RunLoop::main().setClock(clock_);
    plat::TlsSocket::setTrustedCertificatesFile(server_.caFile());
    presenceServer_.port = server_.stompPort();
    RoadFixture::SetUp();
    auto player = ns::make<ZDUser>();
    player->setResourceId("42");
    ZuraDuzav::setLocalUser(player);
    presence_ = ZDPresenceService::sharedInstance();
    for (const char* name : {"user_discovered", "post_discovered"}) {
      ns::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const ns::Notification& note) {
        auto resources = note.userInfo.objectForKey(ZDPollerNotificationKeyResources);
        const ns::Array* list = resources.array();
        discoveries_.push_back({note.name, list != nullptr && list->size() == 1 ? (*list)[0].objectAs<ZDResource>()
                                                                              : nullptr,
                                ns::RunLoop::isMainThread()});
      });
    }
  }

  void TearDown() override {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    discoveries_.clear();
    presence_ = nullptr;
    RoadFixture::TearDown();
    plat::TlsSocket::setTrustedCertificatesFile({});
    ns::RunLoop::main().setClock(nullptr);
  }

  // Starts presence on the player's queue and waits until its queue is subscribed.
  bool startPresence(bool pipe = true) {
    presence_->setPresenceQueue(kQueue);
    presence_->setPipeHttpOverPresence(pipe);
    presence_->connect();
    return test_support::pumpMainRunLoopUntil([&] { return presence_->httpPipeAvailable(); }) &&
           test_support::pumpMainRunLoopUntil([&] { return framesNamed("SUBSCRIBE").size() == sessions(); });
  }

  std::vector<standin::RecordedStompFrame> framesNamed(const std::string& command) const {
    std::vector<standin::RecordedStompFrame> found;
    for (auto& frame : server_.stompFrames()) {
      if (frame.command == command) found.push_back(frame);
    }
    return found;
  }
  size_t sessions() const { return framesNamed("CONNECT").size(); }

  // Steps the manual clock, running what falls due.
  void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // Waits until the presence thread has ended.
  bool waitForThreadToEnd() {
    return test_support::pumpMainRunLoopUntil([&] { return !presence_->hasPresenceThread(); });
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(1000.0);
  ZDPresenceService* presence_ = nullptr;
  std::vector<Discovery> discoveries_;
  PresenceServerAddOn presenceServer_;
  zd_test::ScopedAddOnRegistration presenceServerRegistration_{presenceServer_};
};

}  // namespace presence_test
