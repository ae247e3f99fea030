// Typed events: order, duplicates, removal rules, and changes to the list while it is being raised.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/VyrCore/events/VyrEvent.h"

namespace {

using IntEvent = event_detail::EventType<1>::Create<int>;

// Records "<name>.<handler> <argument>" into a shared log and then runs its action, if any.
struct Probe {
  // Keeps the address of the log, so probes sharing one log record their calls in a single
  // sequence. The log must outlive them.
  Probe(std::string probe_name, std::vector<std::string>& shared_calls)
      : name(std::move(probe_name)), calls(&shared_calls) {}

  // Logs before it acts, so a probe that removes itself or raises the event again still has its
  // own entry first.
  void First(int value) {
    calls->push_back(name + ".First " + std::to_string(value));
    if (action) action();
  }
  // Runs no action, which lets a test add a probe a second time without repeating its side effect.
  void Second(int value) { calls->push_back(name + ".Second " + std::to_string(value)); }

  std::string name;
  std::vector<std::string>* calls;
  // Looked up when First runs, so a test can set it after the probe has been added to the event.
  std::function<void()> action;
};

// Create fills argument places that are not given with Null, so both spellings name one type.
static_assert(std::is_same_v<IntEvent, event_detail::EventType<1>::Create<int, event_detail::Null>>);
static_assert(std::is_base_of_v<event_detail::Delegate<1>::Given<int>, IntEvent::MethodObject<Probe>>);
static_assert(
    std::is_base_of_v<event_detail::CreateMethod<1>::Given<int>::Type<Probe>, IntEvent::MethodObject<Probe>>);
static_assert(std::is_base_of_v<event_detail::AddInvoker<1>::Given<int>, IntEvent>);
// An event destroys its delegates when it ends, so a copy sharing them would destroy them twice.
static_assert(!std::is_copy_constructible_v<IntEvent>);

// GoogleTest builds a new fixture for each test, so every test starts with an empty event and
// probes without actions.
class EventTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  IntEvent event{-1};
  Probe a{"a", calls};
  Probe b{"b", calls};
  Probe c{"c", calls};

  // Clears the log first, so the result holds the calls of this raise alone, including those of
  // raises nested inside it.
  std::vector<std::string> Raise(int value) {
    calls.clear();
    event(value);
    return calls;
  }
};

using Calls = std::vector<std::string>;

// Adding does not look for equal entries: a delegate added twice is called twice, each time at its
// own place in the order.
TEST_F(EventTest, CallsDelegatesInOrderOfAdditionAndDuplicatesTwice) {
  EXPECT_EQ(Raise(1), Calls{});
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&a, &Probe::Second);
  event.AddMethod(&a, &Probe::First);
  EXPECT_EQ(Raise(7), (Calls{"a.First 7", "b.First 7", "a.Second 7", "a.First 7"}));

  // One removal takes out only the earlier of the two equal entries.
  event.RemoveMethod(&a, &Probe::First);
  EXPECT_EQ(Raise(8), (Calls{"b.First 8", "a.Second 8", "a.First 8"}));
  event.RemoveMethod(&a, &Probe::First);
  EXPECT_EQ(Raise(9), (Calls{"b.First 9", "a.Second 9"}));
}

// An entry matches when both object and member function agree. A removal without a match changes
// nothing and reports no error.
TEST_F(EventTest, RemovalNeedsTheSameObjectAndTheSameMemberFunction) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::Second);
  event.RemoveMethod(&a, &Probe::Second);  // right object, other member function
  event.RemoveMethod(&c, &Probe::First);   // right member function, other object
  event.RemoveMethod(&b, &Probe::First);
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "b.Second 1"}));
}

TEST_F(EventTest, PairAndMethodObjectFormsAreEquivalent) {
  event.AddMethod(std::make_pair(&a, &Probe::First));
  event.AddMethod(IntEvent::MethodObject<Probe>(&b, &Probe::First));
  event.AddMethod(&c, &Probe::First);
  EXPECT_EQ(Raise(2), (Calls{"a.First 2", "b.First 2", "c.First 2"}));

  // The delegate built here is a new one, so entries are matched by what they hold and not by
  // their address. That also lets an entry added in one form be removed in another.
  event.RemoveMethod(IntEvent::MethodObject<Probe>(&a, &Probe::First));
  event.RemoveMethod(std::make_pair(&c, &Probe::First));
  EXPECT_EQ(Raise(3), (Calls{"b.First 3"}));
}

struct Base {
  virtual ~Base() = default;
  virtual void Speak(int value) { said.push_back("base " + std::to_string(value)); }
  // Not virtual, in contrast to Speak, so the test covers both kinds of member function.
  void Plain(int value) { said.push_back("plain " + std::to_string(value)); }
  std::vector<std::string> said;
};
struct Derived : Base {
  void Speak(int value) override { said.push_back("derived " + std::to_string(value)); }
};

TEST(Event, VirtualMemberFunctionsDispatchOnTheObjectAndBaseMembersBindToDerived) {
  IntEvent event;
  Derived derived;
  // Bound as a Base and its Speak, yet the raise logs "derived 5", because the call through the
  // member pointer is still virtual.
  event.AddMethod<Base>(&derived, &Base::Speak);
  event.AddMethod(&derived, &Derived::Plain);  // a base member function through the derived class
  event(5);
  EXPECT_EQ(derived.said, (std::vector<std::string>{"derived 5", "plain 5"}));

  event.RemoveMethod(&derived, &Derived::Plain);
  event.RemoveMethod<Base>(&derived, &Base::Speak);
  derived.said.clear();
  event(6);
  EXPECT_TRUE(derived.said.empty());
}

TEST_F(EventTest, ADelegateMayRemoveItselfDuringTheRaise) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&c, &Probe::First);
  // The entry being called is the one removed. The raise must still find its way to c, and b is
  // gone from the next raise.
  b.action = [&] { event.RemoveMethod(&b, &Probe::First); };
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "b.First 1", "c.First 1"}));
  EXPECT_EQ(Raise(2), (Calls{"a.First 2", "c.First 2"}));
}

// A removal takes effect at once, even for entries the current raise has not reached: b and c are
// not called although they were in the list when the raise began.
TEST_F(EventTest, ADelegateMayRemoveOthersDuringTheRaise) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&c, &Probe::First);
  // a removes the entry the raise has already fetched as its next one, and the one after it.
  a.action = [&] {
    event.RemoveMethod(&b, &Probe::First);
    event.RemoveMethod(&c, &Probe::First);
  };
  EXPECT_EQ(Raise(1), (Calls{"a.First 1"}));
  EXPECT_EQ(Raise(2), (Calls{"a.First 2"}));
}

TEST_F(EventTest, ADelegateMayRemoveAnEarlierOneDuringTheRaise) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&a, &Probe::Second);
  // Takes out a's First, which has already run; a's Second is a different entry and must be
  // neither skipped nor called twice.
  b.action = [&] { event.RemoveMethod(&a, &Probe::First); };
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "b.First 1", "a.Second 1"}));
  EXPECT_EQ(Raise(2), (Calls{"b.First 2", "a.Second 2"}));
}

TEST_F(EventTest, RemovalDuringTheRaiseTakesTheEarliestEntryStillInPlace) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  // The first b removes two entries: itself (already called) and the next b, which is skipped.
  bool removed = false;
  b.action = [&] {
    // The surviving b runs this action too; without the guard it would remove itself as well and
    // the next raise would log a alone.
    if (removed) return;
    removed = true;
    event.RemoveMethod(&b, &Probe::First);
    event.RemoveMethod(&b, &Probe::First);
  };
  // Of three b entries the first is called, the second is removed before its turn and the third is
  // called, which makes two. The third alone remains for the next raise.
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "b.First 1", "b.First 1"}));
  EXPECT_EQ(Raise(2), (Calls{"a.First 2", "b.First 2"}));
}

TEST_F(EventTest, ADelegateMayClearTheEventDuringTheRaise) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&c, &Probe::First);
  a.action = [&] { event.Clear(); };
  EXPECT_EQ(Raise(1), (Calls{"a.First 1"}));
  EXPECT_EQ(Raise(2), Calls{});
  // A cleared event stays usable: delegates added later are called as usual.
  event.AddMethod(&c, &Probe::Second);
  EXPECT_EQ(Raise(3), (Calls{"c.Second 3"}));
}

// The raise fetches the next entry before it calls the current one, so whether a new delegate
// still runs depends on how far the raise has got.
TEST_F(EventTest, DelegatesAddedDuringTheRaiseAreAppended) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  // Added by a while b is still ahead: reached in the same raise.
  a.action = [&] {
    a.action = nullptr;
    event.AddMethod(&c, &Probe::Second);
  };
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "b.First 1", "c.Second 1"}));

  // Added by the last entry: the raise has already fetched the end, so it waits for the next raise.
  event.RemoveMethod(&c, &Probe::Second);
  b.action = [&] {
    b.action = nullptr;
    event.AddMethod(&c, &Probe::First);
  };
  EXPECT_EQ(Raise(2), (Calls{"a.First 2", "b.First 2"}));
  EXPECT_EQ(Raise(3), (Calls{"a.First 3", "b.First 3", "c.First 3"}));
}

TEST_F(EventTest, RemovalInANestedRaiseWaitsForTheOutermostRaise) {
  event.AddMethod(&a, &Probe::First);
  event.AddMethod(&b, &Probe::First);
  event.AddMethod(&c, &Probe::First);
  int depth = 0;
  a.action = [&] {
    // The nested raise calls a again; without this guard it would raise the event without end.
    if (depth++ > 0) return;
    event(100);  // nested raise: b removes c inside it
  };
  b.action = [&] { event.RemoveMethod(&c, &Probe::First); };
  // The outer raise calls a, which raises 100. There a returns at the guard and b removes c. Back
  // in the outer raise b runs with 1, and c is called in neither.
  EXPECT_EQ(Raise(1), (Calls{"a.First 1", "a.First 100", "b.First 100", "b.First 1"}));
  // Makes a's guard return at once, so the second raise is not nested and shows the list as it now
  // stands.
  depth = 1;
  EXPECT_EQ(Raise(2), (Calls{"a.First 2", "b.First 2"}));
}

TEST(Event, DestroyingAnEventDestroysItsDelegatesWithoutCallingThem) {
  std::vector<std::string> calls;
  Probe probe("p", calls);
  {
    IntEvent event;
    event.AddMethod(&probe, &Probe::First);
    event.AddMethod(&probe, &Probe::Second);
  }
  EXPECT_TRUE(calls.empty());  // and LeakSanitizer sees every delegate freed
}

struct NoCopy {
  NoCopy() = default;
  NoCopy(const NoCopy&) = delete;
  // The initialiser is needed: a const NoCopy without one, as the last event test declares, would
  // not compile if this member were left uninitialised.
  int value = 3;
};

struct Listener {
  void Tick() { ++ticks; }
  void Log(const char* channel, const char* type, const char* text, long long stamp) {
    lines.push_back(std::string(channel) + "|" + type + "|" + text + "|" + std::to_string(stamp));
  }
  // Keeps the address and not the value, so the test can check which object arrived.
  void Seen(const NoCopy& record) { seen = &record; }
  int ticks = 0;
  std::vector<std::string> lines;
  const NoCopy* seen = nullptr;
};

// Covers none, one and four arguments. NoCopy cannot be copied, so a copy anywhere on the way to
// the handler would stop the build.
TEST(Event, CarriesNoneOrSeveralArgumentsWithoutCopyingThem) {
  Listener listener;

  event_detail::EventType<0>::Create<> tick;
  tick.AddMethod(&listener, &Listener::Tick);
  tick();
  tick();
  EXPECT_EQ(listener.ticks, 2);

  event_detail::EventType<4>::Create<const char*, const char*, const char*, long long> log;
  log.AddMethod(&listener, &Listener::Log);
  // The stamp does not fit in 32 bits, so its exact return shows that it is passed at full width.
  log("GAME", "INFO", "kick", 1234567890123LL);
  EXPECT_EQ(listener.lines, (std::vector<std::string>{"GAME|INFO|kick|1234567890123"}));

  event_detail::EventType<1>::Create<const NoCopy&> record_event;
  record_event.AddMethod(&listener, &Listener::Seen);
  const NoCopy record;
  record_event(record);
  EXPECT_EQ(listener.seen, &record);
}

}  // namespace
