// The handler list: registration, removal, and changes to the list made from inside a broadcast.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "tests/framework/IPhoneApp/net/RecordingNetHandler.h"

namespace {

using net_test::RecordingNetHandler;

// A handler that runs an action when it hears MatchReady.
class ActingHandler : public NetHandler {
 public:
  // The action receives the handler's own pointer, so a lambda can unregister or delete the very
  // handler that is running it.
  explicit ActingHandler(std::function<void(ActingHandler*)> action) : action_(std::move(action)) {}
  void MatchReady() override { action_(this); }

 private:
  std::function<void(ActingHandler*)> action_;
};

// Each test starts with a fresh manager and an empty journal, and the manager is cleaned up at the
// end. The manager is reached through static calls, so without the clean-up a list could outlive
// its test. A test may also call CleanUp itself; the destructor then calls it again, so a repeated
// CleanUp has to be harmless.
class NetHandlerManagerTest : public testing::Test {
 protected:
  NetHandlerManagerTest() { NetHandlerManager::Initialise(); }
  ~NetHandlerManagerTest() override { NetHandlerManager::CleanUp(); }
  std::vector<std::string> journal;
};

// Registration is by pointer: adding a listed handler again or adding null leaves the list as it
// was, and one removal is enough however often the handler was added.
TEST_F(NetHandlerManagerTest, AHandlerIsListedOnceAndRemovedEntirely) {
  RecordingNetHandler first(&journal, "a"), second(&journal, "b");
  NetHandlerManager* manager = NetHandlerManager::GetInstance();
  NetHandlerManager::Initialise();  // a second call keeps the list
  EXPECT_EQ(NetHandlerManager::GetInstance(), manager);

  NetHandlerManager::SendMatchReady();  // nobody listens
  NetHandlerManager::AddHandler(&first);
  NetHandlerManager::AddHandler(&second);
  NetHandlerManager::AddHandler(&first);
  NetHandlerManager::AddHandler(nullptr);
  EXPECT_EQ(manager->HandlerCount(), 2u);
  // The journal shows order as well as count: "a" is called before "b", so adding "a" again
  // neither gave it a second call nor moved it behind "b".
  NetHandlerManager::SendPlayerDisconnected("G:2", "left");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:PlayerDisconnected G:2 [left]", "b:PlayerDisconnected G:2 [left]"}));

  // The second removal finds nothing to remove and must leave "b" in place, which the next
  // broadcast shows.
  NetHandlerManager::RemoveHandler(&first);
  NetHandlerManager::RemoveHandler(&first);
  journal.clear();
  NetHandlerManager::SendDismissZuraDuzavRequest();
  EXPECT_EQ(journal, std::vector<std::string>{"b:DismissZuraDuzav"});
}

// With no instance the static calls must do nothing. AddHandler must not create a manager on
// demand or remember the handler for later.
TEST_F(NetHandlerManagerTest, WithoutAManagerNothingIsHeldOrCalled) {
  NetHandlerManager::CleanUp();
  EXPECT_EQ(NetHandlerManager::GetInstance(), nullptr);
  RecordingNetHandler handler(&journal);
  NetHandlerManager::AddHandler(&handler);
  NetHandlerManager::SendMatchReady();
  EXPECT_TRUE(journal.empty());
}

// The broadcast reaches the owner first, which takes both handlers off the list and deletes them.
// The loop must therefore check the list again before each call: walking a plain copy of it would
// call the deleted "later" handler.
TEST_F(NetHandlerManagerTest, AHandlerMayRemoveAndDeleteItselfOrALaterOneDuringABroadcast) {
  std::unique_ptr<RecordingNetHandler> later = std::make_unique<RecordingNetHandler>(&journal, "later");
  // Declared before it is filled, because the lambda captures it by reference and resets it.
  std::unique_ptr<ActingHandler> owner;
  owner = std::make_unique<ActingHandler>([&](ActingHandler* me) {
    journal.push_back("first");
    NetHandlerManager::RemoveHandler(later.get());
    later.reset();
    NetHandlerManager::RemoveHandler(me);
    // This also destroys the std::function that is still running, together with its captures, so
    // no statement using them may follow.
    owner.reset();  // the owner goes in its own callback, last thing it does
  });
  NetHandlerManager::AddHandler(owner.get());
  NetHandlerManager::AddHandler(later.get());
  NetHandlerManager::SendMatchReady();
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  EXPECT_EQ(NetHandlerManager::GetInstance()->HandlerCount(), 0u);
}

// The first broadcast journals just "adder", although the new handler joined the list while it
// ran. In the second, "adder" runs again, its repeated AddHandler changes nothing, and "added" is
// then called, which gives three entries.
TEST_F(NetHandlerManagerTest, AHandlerAddedDuringABroadcastHearsTheNextOne) {
  RecordingNetHandler added(&journal, "added");
  ActingHandler adder([&](ActingHandler*) {
    journal.push_back("adder");
    NetHandlerManager::AddHandler(&added);
  });
  NetHandlerManager::AddHandler(&adder);
  NetHandlerManager::SendMatchReady();
  EXPECT_EQ(journal, std::vector<std::string>{"adder"});
  NetHandlerManager::SendMatchReady();
  EXPECT_EQ(journal, (std::vector<std::string>{"adder", "adder", "added:MatchReady"}));
}

// The handler "after" is on the old list and also on the new manager's list, yet it must not hear
// the running broadcast. Because the new manager may sit at the old address, comparing instance
// pointers is not enough to notice the change.
TEST_F(NetHandlerManagerTest, CleanUpInsideABroadcastEndsIt) {
  RecordingNetHandler after(&journal, "after");
  ActingHandler cleaner([&](ActingHandler*) {
    NetHandlerManager::CleanUp();
    NetHandlerManager::Initialise();  // a new manager, possibly at the old address
    NetHandlerManager::AddHandler(&after);
  });
  NetHandlerManager::AddHandler(&cleaner);
  NetHandlerManager::AddHandler(&after);
  NetHandlerManager::SendMatchReady();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
