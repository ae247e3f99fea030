// The notification centre: matching by name and sender, order, removal and changes during a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"

namespace {

class Sender : public ns::Object {};

class NsNotificationCenter : public ::testing::Test {
 protected:
  ns::NotificationCenter center_;
  std::vector<std::string> heard_;

  ns::NotificationCenter::Handler record(std::string label) {
    return [this, label](const ns::Notification& notification) {
      heard_.push_back(label + ":" + notification.name);
    };
  }
};

TEST_F(NsNotificationCenter, DeliversByNameAndSenderInRegistrationOrder) {
  ns::Ref<Sender> sender = ns::make<Sender>();
  ns::Ref<Sender> otherSender = ns::make<Sender>();
  int first = 0, second = 0, third = 0, fourth = 0;
  center_.addObserver(&first, "Changed", nullptr, record("any sender"));
  center_.addObserver(&second, "Changed", sender.get(), record("this sender"));
  center_.addObserver(&third, "", nullptr, record("any name"));
  center_.addObserver(&fourth, "Other", nullptr, record("other name"));

  center_.postNotification("Changed", sender);
  EXPECT_EQ(heard_,
            (std::vector<std::string>{"any sender:Changed", "this sender:Changed", "any name:Changed"}));
  heard_.clear();
  center_.postNotification("Changed", otherSender);
  EXPECT_EQ(heard_, (std::vector<std::string>{"any sender:Changed", "any name:Changed"}));
  heard_.clear();
  center_.postNotification("Changed");
  EXPECT_EQ(heard_, (std::vector<std::string>{"any sender:Changed", "any name:Changed"}));
}

TEST_F(NsNotificationCenter, CarriesSenderAndUserInfo) {
  ns::Ref<Sender> sender = ns::make<Sender>();
  ns::Notification received;
  int observer = 0;
  center_.addObserver(&observer, "Orientation", nullptr, [&](const ns::Notification& n) { received = n; });
  center_.postNotification("Orientation", sender, ns::Dictionary{{"new", 3}, {"old", 1}});
  EXPECT_EQ(received.object.get(), sender.get());
  EXPECT_EQ(received.userInfo.objectForKey("new"), ns::Value(3));
  EXPECT_EQ(received.userInfo.objectForKey("old"), ns::Value(1));
}

TEST_F(NsNotificationCenter, RemovingStopsDeliveryForThatObserverOnly) {
  int first = 0, second = 0;
  center_.addObserver(&first, "A", nullptr, record("first"));
  center_.addObserver(&first, "B", nullptr, record("first"));
  center_.addObserver(&second, "A", nullptr, record("second"));

  center_.removeObserver(&first, "A", nullptr);
  center_.postNotification("A");
  center_.postNotification("B");
  EXPECT_EQ(heard_, (std::vector<std::string>{"second:A", "first:B"}));

  heard_.clear();
  center_.removeObserver(&first);
  center_.postNotification("B");
  center_.postNotification("A");
  EXPECT_EQ(heard_, (std::vector<std::string>{"second:A"}));
}

TEST_F(NsNotificationCenter, ChangesDuringAPostApplyAsTheyHappen) {
  int remover = 0, removed = 0, late = 0;
  center_.addObserver(&remover, "Tick", nullptr, [&](const ns::Notification&) {
    heard_.push_back("remover");
    center_.removeObserver(&removed);
    center_.addObserver(&late, "Tick", nullptr, record("late"));
  });
  center_.addObserver(&removed, "Tick", nullptr, record("removed"));
  center_.postNotification("Tick");
  EXPECT_EQ(heard_, (std::vector<std::string>{"remover"}));
  heard_.clear();
  center_.removeObserver(&remover);
  center_.postNotification("Tick");
  EXPECT_EQ(heard_, (std::vector<std::string>{"late:Tick"}));
}

TEST_F(NsNotificationCenter, AHandlerMayPostAnotherNotification) {
  int observer = 0;
  center_.addObserver(&observer, "Outer", nullptr, [&](const ns::Notification&) {
    heard_.push_back("outer");
    center_.postNotification("Inner");
  });
  center_.addObserver(&observer, "Inner", nullptr, record("inner"));
  center_.postNotification("Outer");
  EXPECT_EQ(heard_, (std::vector<std::string>{"outer", "inner:Inner"}));
}

TEST(NsNotificationCenterDefault, IsOneSharedCentre) {
  EXPECT_EQ(&ns::NotificationCenter::defaultCenter(), &ns::NotificationCenter::defaultCenter());
}

}  // namespace
