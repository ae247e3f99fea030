// VyrResourceBase: allocation on the first reference and release on the last, untracked
// references, auto-delete, the guarded "nonexistant reference" error, inline and heap names,
// serialisation, runtime type, and leaving the global set however the resource goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/ResourceTestSupport.h"

namespace resource_test {
namespace {

using Strings = std::vector<std::string>;

// Follows resources from construction to deletion: references drive allocating, freeing and
// self-deletion, while membership of the global set has to keep pace with the resource's lifetime.
// TestResource counts its allocations and frees and also reports them, along with its destruction,
// to a journal. The journal outlives the resource, so the tests that end in deletion read the
// journal and the global set instead of the dead object.
class VyrResourceBaseTest : public ResourceTest {};

TEST_F(VyrResourceBaseTest, FirstReferenceAllocatesAndLastFrees) {
  TestResource* resource = new TestResource("font", false, 7);
  resource->AddRef(false);
  EXPECT_EQ(resource->allocations, 1);
  // The heap given at construction is the one handed to the allocation.
  EXPECT_EQ(resource->last_heap, 7);
  EXPECT_FALSE(resource->last_flag);
  EXPECT_TRUE(resource->IsAllocated());
  // A further reference only raises the count.
  resource->AddRef(false);
  EXPECT_EQ(resource->allocations, 1);
  EXPECT_EQ(resource->GetReferenceCount(), 2);

  resource->RemoveRef();
  EXPECT_EQ(resource->frees, 0);
  resource->RemoveRef();
  EXPECT_EQ(resource->frees, 1);
  EXPECT_FALSE(resource->IsAllocated());
  EXPECT_EQ(resource->GetReferenceCount(), 0);

  // Not auto-delete: still in the global set, and a new first reference allocates again.
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("font"), resource);
  resource->AddRef(false);
  resource->RemoveRef();
  EXPECT_EQ(resource->allocations, 2);
  EXPECT_EQ(resource->frees, 2);
  // The journal covers both cycles in order: the same object was freed and allocated again, and
  // never destroyed.
  EXPECT_EQ(Journal(), (Strings{"allocate font", "free font", "allocate font", "free font"}));
}

TEST_F(VyrResourceBaseTest, UntrackedReferenceAllocatesButNeverFrees) {
  TestResource* resource = new TestResource("loose", true);
  resource->AddRef(true);
  EXPECT_EQ(resource->allocations, 1);
  // The flag passed to AddRef reaches the allocation. With true the resource is allocated once but
  // doesn't count as allocated, which is why the last RemoveRef has nothing to free.
  EXPECT_TRUE(resource->last_flag);
  EXPECT_FALSE(resource->IsAllocated());
  resource->RemoveRef();
  // Nothing was tracked, so nothing is freed and even an auto-delete resource stays.
  EXPECT_EQ(resource->frees, 0);
  EXPECT_EQ(resource->GetReferenceCount(), 0);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("loose"), resource);
}

TEST_F(VyrResourceBaseTest, AutoDeleteResourceGoesWithItsLastReference) {
  TestResource* resource = new TestResource("sound", true);
  // Taken after construction, so the count already includes the resource.
  const int members = Global().GetResourceCount();
  resource->AddRef(false);
  resource->RemoveRef();
  // The pointer is dead from here on. Freeing has to come before destruction, since the resource
  // deletes itself only after letting its data go.
  EXPECT_EQ(Journal(), (Strings{"allocate sound", "free sound", "destroy sound"}));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("sound"), nullptr);
  EXPECT_EQ(Global().GetResourceCount(), members - 1);
}

TEST_F(VyrResourceBaseTest, RemovingAMissingReferenceIsLoggedAndKeepsTheCountAtZero) {
  TestResource* resource = new TestResource("texture", false);
  resource->RemoveRef();
  EXPECT_TRUE(LogCapture::Logged("Trying to remove a nonexistant reference to texture!"));
  // If the count fell to -1, the next AddRef would bring it to 0 instead of 1.
  EXPECT_EQ(resource->GetReferenceCount(), 0);
  // The next reference is still a first one.
  resource->AddRef(false);
  EXPECT_EQ(resource->allocations, 1);
  resource->RemoveRef();
  EXPECT_EQ(resource->frees, 1);
}

TEST_F(VyrResourceBaseTest, ShortNamesAreInlineAndLongOnesCopied) {
  struct Case {
    std::string name;
    bool inline_name;
  };
  // The limit lies between 11 and 12 characters: "elevenchars" has 11 and is kept inline,
  // "twelve_chars" has 12 and is copied.
  const std::vector<Case> cases = {{"", true},
                                   {"a", true},
                                   {"elevenchars", true},
                                   {"twelve_chars", false},
                                   {std::string(300, 'x'), false}};
  for (const Case& c : cases) {
    TestResource resource(c.name.c_str(), false);
    EXPECT_EQ(resource.GetObjectName(), c.name);
    EXPECT_EQ(resource.HasInlineName(), c.inline_name) << c.name.size() << " characters";
  }
  // A null name is accepted and reads back as an empty string.
  TestResource unnamed(nullptr, false);
  EXPECT_STREQ(unnamed.GetObjectName(), "");
}

TEST_F(VyrResourceBaseTest, RuntimeTypeAndSerialisedName) {
  TestResource resource("model_with_long_name", false);
  VyrObject* object = &resource;
  EXPECT_EQ(VyrCast<VyrResourceBase>(object), &resource);
  // Each answer must be the address of the part asked for, so it is compared with that base's own
  // view of the resource.
  EXPECT_EQ(object->RTTGetAs("VyrResourceBase"), static_cast<VyrResourceBase*>(&resource));
  EXPECT_EQ(object->RTTGetAs("VyrObject"), static_cast<VyrObject*>(&resource));
  EXPECT_TRUE(resource.RTTSubClassOf(VyrResourceBase::class_RTTID));
  // Holds because TestResource has a runtime type of its own directly below VyrResourceBase.
  EXPECT_TRUE(resource.RTTImmediateSubClassOf(VyrResourceBase::class_RTTID));
  VyrObject plain;
  EXPECT_EQ(VyrCast<VyrResourceBase>(&plain), nullptr);

  VyrNamedValueList values(4, -1);
  resource.OnObjectSerialised(values);
  ASSERT_NE(values.GetNamedValue("name"), nullptr);
  // The name is longer than 11 characters, so this also covers a name that is not stored inline.
  EXPECT_EQ(values.GetNamedValue("name")->ToString(), "model_with_long_name");
}

TEST_F(VyrResourceBaseTest, DestroyLeavesTheGlobalSetAndDeletes) {
  // Stays in the set as a bystander, to show that Destroy takes out only its own resource.
  new TestResource("first", false);
  TestResource* second = new TestResource("second", false);
  second->Destroy();
  // There is no "free" entry, because the resource was never referenced and so never allocated.
  EXPECT_EQ(Journal(), (Strings{"destroy second"}));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("second"), nullptr);
  EXPECT_NE(VyrGlobalResourceSet::FetchResource("first"), nullptr);
  EXPECT_EQ(Global().GetResourceCount(), 1);
}

TEST_F(VyrResourceBaseTest, DestroyWithoutAGlobalSetStillDeletes) {
  // The set is gone before the resource is made, so both construction and Destroy have to manage
  // without one.
  VyrGlobalResourceSet::Cleanup();
  TestResource* resource = new TestResource("orphan", false);
  resource->Destroy();
  EXPECT_EQ(Journal(), (Strings{"destroy orphan"}));
}

TEST_F(VyrResourceBaseTest, AResourceDeletedByItsOwnerLeavesTheGlobalSet) {
  {
    // Goes out of scope without Destroy, so the destructor itself has to leave the set; otherwise
    // the set would keep a pointer to a dead object.
    TestResource scoped("scoped", false);
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource("scoped"), &scoped);
  }
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("scoped"), nullptr);
  EXPECT_EQ(Global().GetResourceCount(), 0);
}

TEST_F(VyrResourceBaseTest, DestroyingOneOfTwoNamesakesKeepsTheOther) {
  TestResource* older = new TestResource("twin", false);
  TestResource* newer = new TestResource("twin", false);
  newer->Destroy();
  EXPECT_EQ(Journal(), (Strings{"destroy twin"}));
  // Removal has to go by the resource and not by its name: taking out the first "twin" found could
  // remove the older one while the newer one is deleted.
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("twin"), older);
  older->Destroy();
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("twin"), nullptr);
  // One entry for each of the two, so neither was deleted twice.
  EXPECT_EQ(Journal().size(), 2u);
}

}  // namespace
}  // namespace resource_test
