// VyrResourceSet and VyrGlobalResourceSet: slots and the next free slot, fetching by name and by
// position, namesakes, locking, member references taken and dropped in order, destruction of
// members, members that go elsewhere, and the global set's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/ResourceTestSupport.h"

namespace resource_test {
namespace {

using Strings = std::vector<std::string>;

// Tests create sets and members with new and seldom delete them: each joins the global set on
// construction, and those that are not auto-delete are destroyed with it. Objects made auto-delete
// need a last reference to be dropped instead.
class VyrResourceSetTest : public ResourceTest {
 protected:
  // A set that is not auto-delete, so the global set's teardown destroys it.
  static VyrResourceSet* NewSet(const char* name, int size, bool add_reference) {
    return new VyrResourceSet(-1, name, size, add_reference, false);
  }
};

TEST_F(VyrResourceSetTest, FullSetRefusesAndAFreedSlotIsReused) {
  VyrResourceSet* set = NewSet("pair", 2, false);
  TestResource* a = new TestResource("a", false);
  TestResource* b = new TestResource("b", false);
  TestResource* c = new TestResource("c", false);
  EXPECT_TRUE(set->AddResource(a));
  EXPECT_TRUE(set->AddResource(b));
  EXPECT_TRUE(set->IsFull());
  EXPECT_FALSE(set->AddResource(c));
  // A refused resource must not be left in the name lookup either.
  EXPECT_EQ(set->FetchResource("c"), nullptr);
  EXPECT_EQ(set->GetResourceCount(), 2);

  EXPECT_TRUE(set->RemoveResource("a"));
  // The name is already gone, so a second removal reports false and changes nothing.
  EXPECT_FALSE(set->RemoveResource("a"));
  EXPECT_EQ(set->GetNextFreeSlot(), 0);
  EXPECT_TRUE(set->AddResource(c));
  // The unsigned literal selects the overload that takes a position; a plain 0 could equally
  // convert to a null name.
  EXPECT_EQ(set->FetchResource(0ul), c);
  EXPECT_EQ(set->FetchResource("c"), c);
  EXPECT_EQ(set->FetchResource("b"), b);
  // Members' counts are not touched by a set without add-reference.
  EXPECT_EQ(a->GetReferenceCount() + b->GetReferenceCount() + c->GetReferenceCount(), 0);
}

// The next free slot is the lowest empty one. Eight additions fill slots 0 to 7 and give 8, and
// removing r5 brings it down to 5. The new x goes into slot 5, after which the search passes r6 in
// slot 6 and stops at 7, which r7 left. The count ends at 8 - 2 + 1 = 7.
TEST_F(VyrResourceSetTest, NextFreeSlotAndCountFollowAdditionsAndRemovals) {
  VyrResourceSet* set = NewSet("ten", 10, false);
  const char* names[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"};
  for (const char* name : names) set->AddResource(new TestResource(name, false));
  EXPECT_EQ(set->GetNextFreeSlot(), 8);
  EXPECT_EQ(set->GetResourceCount(), 8);

  set->RemoveResource("r5");
  EXPECT_EQ(set->GetNextFreeSlot(), 5);
  EXPECT_EQ(set->GetResourceCount(), 7);
  set->RemoveResource("r7");  // above the next free slot: it stays at 5
  EXPECT_EQ(set->GetNextFreeSlot(), 5);
  set->AddResource(new TestResource("x", false));
  // Slots 0 to 4 are all occupied, so position 5 and slot 5 are the same member here.
  EXPECT_EQ(set->FetchResource("x"), set->FetchResource(5ul));
  EXPECT_EQ(set->GetNextFreeSlot(), 7);
  EXPECT_EQ(set->GetResourceCount(), 7);
  // Removing names must not break the lookup of those that remain, so each survivor is fetched and
  // its own name compared.
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r6"}) {
    ASSERT_NE(set->FetchResource(name), nullptr) << name;
    EXPECT_STREQ(set->FetchResource(name)->GetObjectName(), name);
  }
}

// Positions are not slot numbers. With the middle member gone, b is still in slot 2 but is found
// at position 1, and position 2 is past the end. A removal therefore shifts the positions of later
// members.
TEST_F(VyrResourceSetTest, FetchByPositionCountsPresentMembersOnly) {
  VyrResourceSet* set = NewSet("three", 3, false);
  TestResource* a = new TestResource("a", false);
  TestResource* gap = new TestResource("gap", false);
  TestResource* b = new TestResource("b", false);
  set->AddResource(a);
  set->AddResource(gap);
  set->AddResource(b);
  set->RemoveResource("gap");
  EXPECT_EQ(set->FetchResource(0ul), a);
  EXPECT_EQ(set->FetchResource(1ul), b);
  EXPECT_EQ(set->FetchResource(2ul), nullptr);
  EXPECT_EQ(set->FetchResource("gap"), nullptr);
  // The typed null selects the lookup by name, which answers null.
  EXPECT_EQ(set->FetchResource(static_cast<const char*>(nullptr)), nullptr);
}

// Names need not be unique within a set. Fetching and removing by name act on the same namesake,
// so repeated removals work through them one at a time.
TEST_F(VyrResourceSetTest, NamesakesAreBothStoredAndFoundInProbeOrder) {
  VyrResourceSet* set = NewSet("twins", 4, false);
  TestResource* first = new TestResource("twin", false);
  TestResource* second = new TestResource("twin", false);
  set->AddResource(first);
  set->AddResource(second);
  EXPECT_EQ(set->GetResourceCount(), 2);
  EXPECT_EQ(set->FetchResource("twin"), first);  // its bucket was taken first
  EXPECT_TRUE(set->RemoveResource("twin"));
  EXPECT_EQ(set->FetchResource("twin"), second);
  EXPECT_TRUE(set->RemoveResource("twin"));
  EXPECT_EQ(set->FetchResource("twin"), nullptr);

  // Removing the later namesake by identity leaves the earlier one findable.
  set->AddResource(first);
  set->AddResource(second);
  // Removal by pointer takes exactly this object, where removal by name would have taken the
  // first.
  EXPECT_TRUE(set->RemoveResource(second));
  EXPECT_FALSE(set->RemoveResource(second));
  EXPECT_EQ(set->FetchResource("twin"), first);
}

// Only the first and last references to the set reach its members. The count goes 1, 2, 1, 0:
// members are allocated in slot order on the way to 1, are untouched in between, and are freed in
// reverse order on reaching 0.
TEST_F(VyrResourceSetTest, AddReferenceAllocatesMembersInSlotOrderAndFreesThemBackwards) {
  VyrResourceSet* set = NewSet("level", 4, true);
  TestResource* members[] = {new TestResource("a", false), new TestResource("b", false),
                             new TestResource("c", false)};
  for (TestResource* member : members) set->AddResource(member);

  set->AddRef(false);
  EXPECT_TRUE(set->IsLocked());
  EXPECT_EQ(Journal(), (Strings{"allocate a", "allocate b", "allocate c"}));
  for (TestResource* member : members) {
    EXPECT_EQ(member->GetReferenceCount(), 1);
    EXPECT_FALSE(member->last_flag);
  }
  set->AddRef(false);  // a second reference to the set takes none on the members
  EXPECT_EQ(members[0]->GetReferenceCount(), 1);

  // Drops the allocation entries so that the later comparisons see only what the releases cause.
  Journal().clear();
  set->RemoveRef();
  EXPECT_TRUE(Journal().empty());
  set->RemoveRef();
  EXPECT_EQ(Journal(), (Strings{"free c", "free b", "free a"}));
  EXPECT_FALSE(set->IsLocked());
  for (TestResource* member : members) EXPECT_EQ(member->GetReferenceCount(), 0);
}

// The flag given to the set's AddRef is handed on to each member's. With true the member does not
// count as allocated, yet the set is locked all the same.
TEST_F(VyrResourceSetTest, UntrackedSetReferencePassesItsFlagToMembers) {
  VyrResourceSet* set = NewSet("loose", 2, true);
  TestResource* member = new TestResource("m", false);
  set->AddResource(member);
  set->AddRef(true);
  EXPECT_TRUE(member->last_flag);
  EXPECT_FALSE(member->IsAllocated());
  EXPECT_TRUE(set->IsLocked());
}

// Locking depends on the set's own allocation, not on add-reference. With that option off, the
// members see neither an allocation nor a free, so the journal stays empty.
TEST_F(VyrResourceSetTest, WithoutAddReferenceAllocationOnlyLocks) {
  VyrResourceSet* set = NewSet("plain", 2, false);
  TestResource* member = new TestResource("m", false);
  set->AddResource(member);
  set->AddRef(false);
  EXPECT_TRUE(set->IsLocked());
  EXPECT_EQ(member->GetReferenceCount(), 0);
  set->RemoveRef();
  EXPECT_FALSE(set->IsLocked());
  EXPECT_TRUE(Journal().empty());
}

// The set has four empty slots, so the refusal comes from the lock alone, and dropping the
// reference lifts it.
TEST_F(VyrResourceSetTest, LockedSetRefusesAdditionsUntilFreed) {
  VyrResourceSet* set = NewSet("locked", 4, false);
  TestResource* late = new TestResource("late", false);
  set->AddRef(false);
  EXPECT_FALSE(set->AddResource(late));
  EXPECT_EQ(set->GetResourceCount(), 0);
  set->RemoveRef();
  EXPECT_TRUE(set->AddResource(late));
}

// A set may give back only what it took. The two halves remove one member before the set is locked
// and another while it is locked.
TEST_F(VyrResourceSetTest, RemovingAMemberDropsOnlyAReferenceTheSetHolds) {
  VyrResourceSet* set = NewSet("refs", 4, true);
  TestResource* held = new TestResource("held", false);
  TestResource* outside = new TestResource("outside", false);
  set->AddResource(held);
  set->AddResource(outside);

  // Unlocked: the set holds no references, so the game's own reference survives the removal.
  outside->AddRef(false);
  EXPECT_TRUE(set->RemoveResource("outside"));
  // This count is the caller's own reference; a set that released on every removal would have
  // brought it to 0.
  EXPECT_EQ(outside->GetReferenceCount(), 1);
  EXPECT_FALSE(LogCapture::Logged("nonexistant"));

  // Locked: the reference the set took goes with the member.
  set->AddRef(false);
  EXPECT_EQ(held->GetReferenceCount(), 1);
  EXPECT_TRUE(set->RemoveResource("held"));
  // The member is not auto-delete, so it still exists at count 0 and can be examined.
  EXPECT_EQ(held->GetReferenceCount(), 0);
  EXPECT_EQ(held->frees, 1);
  set->RemoveRef();
  // The member left before the set was unlocked, so the final release must not free it a second
  // time.
  EXPECT_EQ(held->frees, 1);
  EXPECT_FALSE(LogCapture::Logged("nonexistant"));
}

// Releasing the set walks its members backwards while some of them vanish. The auto-delete ones, c
// and a, are destroyed as their only reference goes and leave the set during the walk, which must
// still reach b and a. Only b remains, at position 0.
TEST_F(VyrResourceSetTest, AutoDeleteMemberReleasedByTheSetLeavesIt) {
  VyrResourceSet* set = NewSet("shortlived", 3, true);
  set->AddResource(new TestResource("a", true));
  set->AddResource(new TestResource("b", false));
  set->AddResource(new TestResource("c", true));
  set->AddRef(false);
  Journal().clear();
  set->RemoveRef();
  EXPECT_EQ(Journal(), (Strings{"free c", "destroy c", "free b", "free a", "destroy a"}));
  EXPECT_EQ(set->GetResourceCount(), 1);
  EXPECT_EQ(set->FetchResource(0ul), set->FetchResource("b"));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("a"), nullptr);
}

// The set's reference is the only one, so removing the member drops its count to 0 and destroys it
// within the call. A caller must not use a pointer to such a member afterwards.
TEST_F(VyrResourceSetTest, AutoDeleteMemberRemovedFromALockedSetGoesWithTheSetsReference) {
  VyrResourceSet* set = NewSet("holder", 2, true);
  set->AddResource(new TestResource("brief", true));
  set->AddRef(false);
  EXPECT_TRUE(set->RemoveResource("brief"));
  EXPECT_EQ(Journal(), (Strings{"allocate brief", "free brief", "destroy brief"}));
  EXPECT_EQ(set->GetResourceCount(), 0);
  set->RemoveRef();
}

// Destroying a member directly takes it out of both sets, whether or not they add references, and
// frees its slot. A leftover pointer would be followed by the next allocation of the set.
TEST_F(VyrResourceSetTest, MemberDestroyedElsewhereLeavesEverySet) {
  VyrResourceSet* first = NewSet("first", 2, true);
  VyrResourceSet* second = NewSet("second", 2, false);
  TestResource* shared = new TestResource("shared", false);
  first->AddResource(shared);
  second->AddResource(shared);
  shared->Destroy();
  EXPECT_EQ(first->GetResourceCount(), 0);
  EXPECT_EQ(second->GetResourceCount(), 0);
  EXPECT_EQ(first->FetchResource("shared"), nullptr);
  EXPECT_EQ(first->GetNextFreeSlot(), 0);
  // Allocating and freeing the set reaches no freed member.
  first->AddRef(false);
  first->RemoveRef();
  EXPECT_EQ(Journal(), (Strings{"destroy shared"}));
}

// Destruction runs from the last slot to the first and skips auto-delete members, so "two" goes
// before "one" and "kept" is passed over.
TEST_F(VyrResourceSetTest, DestroyingASetDestroysMembersThatAreNotAutoDelete) {
  VyrResourceSet* set = NewSet("doomed", 4, false);
  TestResource* kept = new TestResource("kept", true);
  set->AddResource(new TestResource("one", false));
  set->AddResource(kept);
  set->AddResource(new TestResource("two", false));
  set->Destroy();
  EXPECT_EQ(Journal(), (Strings{"destroy two", "destroy one"}));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("doomed"), nullptr);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("one"), nullptr);
  // The auto-delete member outlives the set and still goes with its last reference.
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("kept"), kept);
  // Taking and dropping one reference moves the count from 0 to 1 and back, which is what triggers
  // an auto-delete resource.
  kept->AddRef(false);
  kept->RemoveRef();
  EXPECT_EQ(Journal().back(), "destroy kept");
}

// The sets form cycles, and the shared member can be reached through both of them. Destroying the
// outer set must end and must destroy each object once: the journal holds a single entry for the
// shared member, and the empty global set shows that both sets are gone too.
TEST_F(VyrResourceSetTest, NestedSetsAndSharedMembersAreDestroyedOnce) {
  VyrResourceSet* outer = NewSet("outer", 4, false);
  VyrResourceSet* inner = NewSet("inner", 4, false);
  TestResource* shared = new TestResource("shared", false);
  inner->AddResource(shared);
  outer->AddResource(shared);
  outer->AddResource(inner);
  outer->AddResource(outer);  // a set may even hold itself
  inner->AddResource(outer);
  outer->Destroy();
  EXPECT_EQ(Journal(), (Strings{"destroy shared"}));
  EXPECT_EQ(Global().GetResourceCount(), 0);
}

TEST_F(VyrResourceSetTest, SerialisesItsNameAndSize) {
  VyrResourceSet* set = NewSet("described", 6, false);
  VyrNamedValueList values(4, -1);
  set->OnObjectSerialised(values);
  // Stops the test before the pointer is used; the name is added alongside this value.
  ASSERT_NE(values.GetNamedValue("max_size"), nullptr);
  EXPECT_EQ(values.GetNamedValue("max_size")->ToInt(), 6);
  EXPECT_EQ(values.GetNamedValue("name")->ToString(), "described");
  EXPECT_STREQ(set->RTTGetClassName(), "VyrResourceSet");
  // Widening to VyrObject first makes the cast rely on the run-time type information rather than
  // on the static type.
  EXPECT_EQ(VyrCast<VyrResourceSet>(static_cast<VyrObject*>(set)), set);
  EXPECT_TRUE(set->RTTImmediateSubClassOf(VyrResourceBase::class_RTTID));
}

// A negative size becomes 0 and is logged. Such a set is full from the start, so every addition is
// refused and lookups find nothing. One slot above the maximum is cut back to the maximum.
TEST_F(VyrResourceSetTest, SizesOutsideTheSlotRangeAreClamped) {
  VyrResourceSet* none = NewSet("none", -3, false);
  EXPECT_TRUE(LogCapture::Logged("asked for -3 slots, given 0"));
  EXPECT_EQ(none->GetMaxSize(), 0);
  EXPECT_TRUE(none->IsFull());
  EXPECT_FALSE(none->AddResource(none));
  EXPECT_EQ(none->FetchResource("none"), nullptr);

  VyrResourceSet* huge = NewSet("huge", VyrResourceSet::kMaxSlots + 1, false);
  EXPECT_EQ(huge->GetMaxSize(), VyrResourceSet::kMaxSlots);
}

// Adds nothing to the shared fixture; it only gives the global set's tests a suite name of their
// own.
class VyrGlobalResourceSetTest : public ResourceTest {};

TEST_F(VyrGlobalResourceSetTest, IsNamedGlobalAndIsNotItsOwnMember) {
  VyrResourceSet* global = VyrGlobalResourceSet::GetInstance();
  ASSERT_NE(global, nullptr);
  EXPECT_STREQ(global->GetObjectName(), "global");
  EXPECT_EQ(global->GetMaxSize(), kGlobalSize);
  EXPECT_TRUE(global->IsAutoDelete());
  EXPECT_FALSE(global->AddsReferences());
  EXPECT_FALSE(global->HoldsResource(global));
  // Initialising again reports success but keeps the existing instance.
  EXPECT_TRUE(VyrGlobalResourceSet::Initialise(-1, 99));
  EXPECT_EQ(VyrGlobalResourceSet::GetInstance(), global);
}

// Nothing is added by hand here: constructing a resource, or a set, is enough to register it.
TEST_F(VyrGlobalResourceSetTest, EveryNewResourceJoinsAndIsFoundByName) {
  TestResource* font = new TestResource("font", false);
  VyrResourceSet* set = new VyrResourceSet(-1, "menu", 2, true, true);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("font"), font);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("menu"), set);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("missing"), nullptr);
  EXPECT_EQ(Global().GetResourceCount(), 2);
}

TEST_F(VyrGlobalResourceSetTest, AFullGlobalSetReportsTheResourceItCouldNotTake) {
  // The pointers can be dropped because the global set holds the objects and destroys them at
  // teardown.
  for (int i = 0; i < kGlobalSize; ++i) new TestResource(VyrString(0, "r%d", i).c_str(), false);
  EXPECT_TRUE(Global().IsFull());
  // On the stack because the full set will not take it, so nothing else would destroy it.
  TestResource extra("extra", false);
  EXPECT_TRUE(LogCapture::Logged("extra not added: the global resource set is full"));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("extra"), nullptr);
  EXPECT_FALSE(VyrGlobalResourceSet::AddResource(&extra));
}

TEST_F(VyrGlobalResourceSetTest, ALockedGlobalSetReportsTheResourceItCouldNotTake) {
  // The set still has room, so the refusal and its message come from the lock, which an untracked
  // reference is enough to set.
  Global().AddRef(true);
  TestResource late("late", false);
  EXPECT_TRUE(LogCapture::Logged("late not added: the global resource set is locked"));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("late"), nullptr);
}

// With the instance gone, the static calls answer false or null instead of reaching through a
// missing set.
TEST_F(VyrGlobalResourceSetTest, AddingWithoutAGlobalSetFails) {
  VyrGlobalResourceSet::Cleanup();
  TestResource alone("alone", false);
  EXPECT_FALSE(VyrGlobalResourceSet::AddResource(&alone));
  EXPECT_TRUE(LogCapture::Logged("alone not added: there is no global resource set"));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("alone"), nullptr);
}

// The member function, called with a name, only detaches, while the static one, called with a
// pointer, also destroys. The outsider is on the stack and must be detached first, since deleting
// it would be invalid. A non-member and null are both refused.
TEST_F(VyrGlobalResourceSetTest, RemoveResourceDeletesOnlyMembers) {
  TestResource outsider("outsider", false);
  EXPECT_TRUE(Global().RemoveResource("outsider"));  // out of the set, not deleted
  EXPECT_FALSE(VyrGlobalResourceSet::RemoveResource(&outsider));
  EXPECT_FALSE(VyrGlobalResourceSet::RemoveResource(nullptr));
  EXPECT_TRUE(Journal().empty());

  TestResource* member = new TestResource("member", false);
  EXPECT_TRUE(VyrGlobalResourceSet::RemoveResource(member));
  EXPECT_EQ(Journal(), (Strings{"destroy member"}));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("member"), nullptr);
}

// Cleanup follows the same rule as destroying an ordinary set: last slot first, auto-delete
// members skipped. The survivor must still be able to destroy itself when there is no global set
// left to leave.
TEST_F(VyrGlobalResourceSetTest, CleanupDestroysMembersThatAreNotAutoDelete) {
  new TestResource("a", false);
  TestResource* survivor = new TestResource("survivor", true);
  new TestResource("b", false);
  VyrGlobalResourceSet::Cleanup();
  EXPECT_EQ(VyrGlobalResourceSet::GetInstance(), nullptr);
  EXPECT_EQ(Journal(), (Strings{"destroy b", "destroy a"}));
  survivor->AddRef(false);
  survivor->RemoveRef();
  EXPECT_EQ(Journal().back(), "destroy survivor");
}

// The global set is itself an auto-delete resource, so a balanced pair of references ends it. The
// instance pointer must be cleared on this path as well, or later lookups would use a deleted set.
TEST_F(VyrGlobalResourceSetTest, GlobalSetDestroyedAsAResourceIsForgotten) {
  new TestResource("a", false);
  Global().AddRef(false);
  Global().RemoveRef();  // auto-delete: the last reference destroys it
  EXPECT_EQ(VyrGlobalResourceSet::GetInstance(), nullptr);
  EXPECT_EQ(Journal(), (Strings{"destroy a"}));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("a"), nullptr);
}

}  // namespace
}  // namespace resource_test
