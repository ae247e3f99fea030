// Add-ons and the delegates container: with no add-on the fan-outs do nothing and a push that is
// not a challenge is not handled; a registered add-on hears the events in order and the first YES
// ends the push query; nil delegates make an empty container.
#include <gtest/gtest.h>

#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;
using zd_test::ScopedAddOnRegistration;

// Writes down the callbacks it receives as plain strings, in arrival order, so a test can compare
// the whole history with one vector. defaultSettings is the exception: it records nothing, so a
// settings query would not show up in the expected lists.
class CountingAddOn final : public ZDAddOn {
 public:
  explicit CountingAddOn(bool handlesPushes) : handlesPushes_(handlesPushes) {}
  void defaultSettings(ZDSettings&) override {}
  void initializeAddOn(const ns::Dictionary&) override { calls.push_back("initialize"); }
  void shutdownAddOn() override { calls.push_back("shutdown"); }
  void userLoggedIn() override { calls.push_back("userLoggedIn"); }
  void userLoggedOut() override { calls.push_back("userLoggedOut"); }
  bool respondToPushNotification(const ns::Dictionary&, bool duringLaunch) override {
    // The entry is recorded before the answer is given, so an add-on that declines still shows
    // that it was asked. The two texts let a test tell whether the launch flag came through as
    // true.
    calls.push_back(duringLaunch ? "push during launch" : "push");
    return handlesPushes_;
  }
  std::vector<std::string> calls;

 private:
  bool handlesPushes_;
};

class AddOns : public SessionFixture {};

TEST_F(AddOns, WithNoAddOnThatHandlesPushesAnOrdinaryPushIsNotHandled) {
  const ns::Dictionary push{{"notification_type", "invite"}};
  ZuraDuzav::initializeAddOns(ns::Dictionary());
  ZuraDuzav::notifyAddOnsUserLoggedIn();
  ZuraDuzav::notifyAddOnsUserLoggedOut();
  ZuraDuzav::shutdownAddOns();
  EXPECT_FALSE(ZuraDuzav::allowAddOnsToRespondToPushNotification(push, false));
  EXPECT_FALSE(ZuraDuzav::applicationDidReceiveRemoteNotification(push));
}

TEST_F(AddOns, RegisteredAddOnsHearTheEventsInOrderAndTheFirstYesEndsThePushQuery) {
  // The add-ons are declared before their registrations. Locals are destroyed in reverse order, so
  // the registrations end while the add-ons still exist.
  CountingAddOn declining(false);
  CountingAddOn handling(true);
  CountingAddOn last(true);
  const ScopedAddOnRegistration registrations[] = {
      ScopedAddOnRegistration(declining), ScopedAddOnRegistration(handling), ScopedAddOnRegistration(last)};
  ZuraDuzav::notifyAddOnsUserLoggedIn();
  // No log-out notice is sent by hand here; the "userLoggedOut" entries expected below come from
  // destroying the credentials.
  ZuraDuzav::provider()->destroyLocalCredentials();
  EXPECT_TRUE(ZuraDuzav::respondToApplicationLaunchOptions(ns::Dictionary{
      {"UIApplicationLaunchOptionsRemoteNotificationKey", ns::Value(ns::Dictionary{{"aps", "x"}})}}));
  EXPECT_EQ(declining.calls, (std::vector<std::string>{"userLoggedIn", "userLoggedOut", "push during launch"}));
  EXPECT_EQ(handling.calls, (std::vector<std::string>{"userLoggedIn", "userLoggedOut", "push during launch"}));
  // The push entry is absent because the second add-on had already answered YES; the log-in and
  // log-out events still reached all three.
  EXPECT_EQ(last.calls, (std::vector<std::string>{"userLoggedIn", "userLoggedOut"}));
}

TEST_F(AddOns, NilDelegatesMakeAnEmptyContainerAndEveryCallbackIsSkipped) {
  ns::Ref<ZDDelegatesContainer> empty = ZDDelegatesContainer::containerWithZuraDuzavDelegate(nullptr, nullptr, nullptr);
  EXPECT_EQ(empty->zuraDuzavDelegate(), nullptr);
  EXPECT_EQ(empty->challengeDelegate(), nullptr);
  EXPECT_EQ(empty->notificationDelegate(), nullptr);
  // This replaces the container that the fixture installed. delegate_ itself lives on, so its
  // empty call list shows that logging out and launching no longer reach it.
  ZuraDuzav::setDelegates(empty);
  EXPECT_EQ(ZuraDuzav::getDelegate(), nullptr);
  ZuraDuzav::logoutUser();
  ZuraDuzav::launchDashboard();
  EXPECT_TRUE(delegate_->calls.empty());
}

}  // namespace
