// The holding rules shared by ZDPointer (counted client objects) and ZDRetainedPtr (ns objects),
// run against both.
#include <gtest/gtest.h>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDRetainedPtr.h"
#include "social/foundation/common/ZDSmartObject.h"

namespace {

struct PointerHolders {
  using Base = ZDSmartObject;
  template <typename T>
  using Holder = ZDPointer<T>;

  // A counted object starts unheld, so the holder made here is its only hold.
  template <typename T>
  static Holder<T> MakeOnlyHolder(int* destroyed) {
    return Holder<T>(new T(destroyed));
  }
  static int Holds(const Base& object) { return object.GetRefCount(); }
};

struct RetainedHolders {
  using Base = ns::Object;
  template <typename T>
  using Holder = ZDRetainedPtr<T>;

  // The creator's reference goes away with the ns::Ref, leaving the holder's retain.
  template <typename T>
  static Holder<T> MakeOnlyHolder(int* destroyed) {
    ns::Ref<T> created = ns::make<T>(destroyed);
    return Holder<T>(created.get());
  }
  static int Holds(const Base& object) { return object.retainCount(); }
};

// An object that counts its destruction and may hold the next one of a chain.
template <typename Holders>
class Node : public Holders::Base {
 public:
  explicit Node(int* destroyed) : destroyed_(destroyed) {}
  ~Node() override { ++*destroyed_; }

  typename Holders::template Holder<Node> next;

 private:
  int* destroyed_;
};

template <typename Holders>
class ZDHolderTest : public ::testing::Test {
 protected:
  using NodeType = Node<Holders>;
  using NodeHolder = typename Holders::template Holder<NodeType>;
  using BaseHolder = typename Holders::template Holder<typename Holders::Base>;

  NodeHolder MakeOnlyHolder() { return Holders::template MakeOnlyHolder<NodeType>(&destroyed); }
  static int Holds(const NodeType* node) { return Holders::Holds(*node); }

  int destroyed = 0;
};

using HolderKinds = ::testing::Types<PointerHolders, RetainedHolders>;
TYPED_TEST_SUITE(ZDHolderTest, HolderKinds);

TYPED_TEST(ZDHolderTest, EachHolderIsOneHold) {
  auto first = this->MakeOnlyHolder();
  auto* node = first.get();
  EXPECT_EQ(this->Holds(node), 1);
  {
    typename TestFixture::NodeHolder second(first);
    typename TestFixture::NodeHolder third(node);
    EXPECT_EQ(this->Holds(node), 3);
  }
  EXPECT_EQ(this->Holds(node), 1);
  EXPECT_EQ(this->destroyed, 0);
  first.reset();
  EXPECT_EQ(this->destroyed, 1);
  EXPECT_EQ(first.get(), nullptr);
}

TYPED_TEST(ZDHolderTest, AssigningTheHeldValueKeepsTheOnlyHold) {
  auto holder = this->MakeOnlyHolder();
  auto* node = holder.get();
  typename TestFixture::NodeHolder empty;

  holder = node;
  holder.reset(node);
  holder = *&holder;
  empty = *&empty;
  EXPECT_EQ(this->destroyed, 0);
  EXPECT_EQ(this->Holds(node), 1);
  EXPECT_EQ(holder.get(), node);
  EXPECT_EQ(empty.get(), nullptr);

  // Another holder of the same object assigned over it changes nothing either.
  {
    typename TestFixture::NodeHolder other(node);
    holder = other;
    EXPECT_EQ(this->Holds(node), 2);
  }
  EXPECT_EQ(this->Holds(node), 1);
  EXPECT_EQ(this->destroyed, 0);
}

TYPED_TEST(ZDHolderTest, NullOverTheOnlyHoldDestroysTheObject) {
  auto byAssignment = this->MakeOnlyHolder();
  byAssignment = nullptr;
  EXPECT_EQ(this->destroyed, 1);

  auto byReset = this->MakeOnlyHolder();
  byReset.reset();
  EXPECT_EQ(this->destroyed, 2);

  auto byCopy = this->MakeOnlyHolder();
  byCopy = typename TestFixture::NodeHolder();
  EXPECT_EQ(this->destroyed, 3);
}

TYPED_TEST(ZDHolderTest, ReassigningMovesTheHold) {
  auto holder = this->MakeOnlyHolder();
  auto other = this->MakeOnlyHolder();
  auto* second = other.get();

  holder = other;
  EXPECT_EQ(this->destroyed, 1);  // the first lost its only hold
  EXPECT_EQ(this->Holds(second), 2);
  EXPECT_EQ(holder.get(), second);

  other.reset();
  EXPECT_EQ(this->Holds(second), 1);
  EXPECT_EQ(this->destroyed, 1);
}

TYPED_TEST(ZDHolderTest, ConvertsToAHolderOfTheBase) {
  auto derived = this->MakeOnlyHolder();
  auto* node = derived.get();

  typename TestFixture::BaseHolder constructed(derived);
  typename TestFixture::BaseHolder assigned;
  assigned = derived;
  EXPECT_EQ(constructed.get(), node);
  EXPECT_EQ(assigned.get(), node);
  EXPECT_EQ(this->Holds(node), 3);

  assigned = derived;  // the same value again
  EXPECT_EQ(this->Holds(node), 3);
  derived.reset();
  constructed.reset();
  EXPECT_EQ(this->destroyed, 0);
  assigned.reset();
  EXPECT_EQ(this->destroyed, 1);
}

TYPED_TEST(ZDHolderTest, StepsAlongAChainWhoseLinksOwnTheNext) {
  // Each node holds the only other hold of the next; stepping the head must not free the next
  // node before the head holds it.
  auto head = this->MakeOnlyHolder();
  head->next = this->MakeOnlyHolder();
  head->next->next = this->MakeOnlyHolder();
  auto* last = head->next->next.get();

  head = head->next;
  EXPECT_EQ(this->destroyed, 1);
  head = head->next;
  EXPECT_EQ(this->destroyed, 2);
  EXPECT_EQ(head.get(), last);
  EXPECT_EQ(this->Holds(last), 1);
  head.reset();
  EXPECT_EQ(this->destroyed, 3);
}

}  // namespace
