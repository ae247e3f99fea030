// Reference counting and weak references of ns::Object, also across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"

namespace {

// Bumps a caller's int when destroyed, which lets the tests prove that an object dies exactly
// once. They make objects with ns::make, follow retainCount as handles are copied, upcast and
// reassigned, and check that weak handles lock to null after the last strong one goes. The last
// test repeats this with a second thread locking while the first releases.
class Tracked : public ns::Object {
 public:
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}

 protected:
  ~Tracked() override { ++*destroyed_; }

 private:
  // Not owned: the int is declared before the handles, so it outlives them.
  int* destroyed_;
};

TEST(NsObject, RefsRetainAndReleaseExactlyOnce) {
  int destroyed = 0;
  {
    ns::Ref<Tracked> first = ns::make<Tracked>(&destroyed);
    EXPECT_EQ(first->retainCount(), 1);
    ns::Ref<Tracked> second = first;
    EXPECT_EQ(first->retainCount(), 2);
    ns::Ref<ns::Object> base = second;  // upcast shares the object
    EXPECT_EQ(first->retainCount(), 3);
    second = first;  // self-assignment through another handle keeps the count
    EXPECT_EQ(first->retainCount(), 3);
    first = *&first;
    EXPECT_EQ(second->retainCount(), 3);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(NsObject, WeakReadsNullOnceTheObjectIsGone) {
  int destroyed = 0;
  ns::Ref<Tracked> strong = ns::make<Tracked>(&destroyed);
  ns::Weak<Tracked> weak(strong);
  ns::Weak<Tracked> copy = weak;
  EXPECT_EQ(weak.lock().get(), strong.get());
  EXPECT_EQ(strong->retainCount(), 1);  // lock's temporary reference is gone again
  strong.reset();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(weak.lock(), nullptr);
  EXPECT_EQ(copy.lock(), nullptr);
}

TEST(NsObject, WeakLockRacesWithTheLastRelease) {
  for (int round = 0; round < 200; ++round) {
    int destroyed = 0;
    ns::Ref<Tracked> strong = ns::make<Tracked>(&destroyed);
    ns::Weak<Tracked> weak(strong);
    std::atomic<bool> go{false};
    std::thread locker([&] {
      while (!go) {
      }
      for (int i = 0; i < 50; ++i) {
        if (ns::Ref<Tracked> held = weak.lock()) {
          EXPECT_GT(held->retainCount(), 0);
        }
      }
    });
    // The reset may land before, between or during the locks. If held then has the last reference,
    // the object dies on the locker thread, so the plain int is read only after join.
    go = true;
    strong.reset();
    locker.join();
    EXPECT_EQ(destroyed, 1);
  }
}

}  // namespace
