// The forwarding proxy: messages reach an actual delegate that implements them, are swallowed
// otherwise, and justResponded tells which.
#include <gtest/gtest.h>

#include <string>

#include "social/foundation/common/ZDMagicDelegate.h"

namespace {

// An optional delegate protocol.
class ScoreListener {
 public:
  virtual void scoreSubmitted(const std::string& leaderboard, long long score) = 0;

 protected:
  // Protected and not virtual, so a listener cannot be deleted through this interface; its
  // lifetime belongs to the ns::Object side.
  ~ScoreListener() = default;
};

class Listening : public ns::Object, public ScoreListener {
 public:
  void scoreSubmitted(const std::string& leaderboard, long long score) override {
    heard = leaderboard + ":" + std::to_string(score);
  }
  std::string heard;
};

class NotListening : public ns::Object {};

TEST(ZDMagicDelegate, ForwardsOnlyToADelegateThatImplementsTheMessage) {
  ns::Ref<ZDMagicDelegate> magic = ns::make<ZDMagicDelegate>();
  EXPECT_FALSE(magic->justResponded());
  EXPECT_EQ(magic->actualDelegate(), nullptr);
  // The proxy is told which member to call by a member pointer, so it has to find out at run time
  // whether the delegate is a ScoreListener.
  magic->forward(&ScoreListener::scoreSubmitted, std::string("1201"), 300LL);  // no delegate: swallowed
  EXPECT_FALSE(magic->justResponded());

  ns::Ref<Listening> listening = ns::make<Listening>();
  magic->setActualDelegate(listening.get());
  // The count of 1 is the test's own Ref. The proxy adds none, so somebody else must keep the
  // delegate alive.
  EXPECT_EQ(listening->retainCount(), 1);  // not retained
  magic->forward(&ScoreListener::scoreSubmitted, std::string("1201"), 300LL);
  EXPECT_TRUE(magic->justResponded());
  EXPECT_EQ(listening->heard, "1201:300");

  ns::Ref<NotListening> notListening = ns::make<NotListening>();
  magic->setActualDelegate(notListening.get());
  magic->forward(&ScoreListener::scoreSubmitted, std::string("1202"), 1LL);
  EXPECT_FALSE(magic->justResponded());
  // Still the first message, so the one for "1202" did not reach the former delegate.
  EXPECT_EQ(listening->heard, "1201:300");
}

TEST(ZDMagicDelegate, ADelegateThatHasGoneAwayIsTreatedAsNotResponding) {
  ns::Ref<ZDMagicDelegate> magic = ns::make<ZDMagicDelegate>();
  ns::Ref<Listening> listening = ns::make<Listening>();
  magic->setActualDelegate(listening.get());
  magic->forward(&ScoreListener::scoreSubmitted, std::string("a"), 1LL);
  EXPECT_TRUE(magic->justResponded());
  // This drops the only reference, so the object dies while still set as the delegate. The next
  // forward must notice that and clear the flag left true by the one before.
  listening.reset();
  magic->forward(&ScoreListener::scoreSubmitted, std::string("b"), 2LL);
  EXPECT_FALSE(magic->justResponded());
}

}  // namespace
