// VyrObject and the runtime typing: ids, the five type questions over a small hierarchy, VyrCast
// (also where the object is not the first base), casts by name, deep copies of property bags, the
// handle rule and the deserialisation notification.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCore/containers/VyrHandleManager.h"

namespace {

// Checks the runtime typing and the copy rules of VyrObject on a small tree of local classes.
// TestPath and TestZone derive straight from VyrObject, TestCurvedPath sits one level deeper, and
// TestMixed reaches TestPath as its second base. The type test asks an instance of each class
// about every class in one table, so ancestors have to answer yes and the rest no. The later tests
// use the same classes as carriers of ids, property bags and handles, and follow these through
// copying, assignment and destruction.
class TestPath : public VyrObject {
  VYR_RUNTIME_TYPE(TestPath, VyrObject)
};

class TestZone : public VyrObject {
  VYR_RUNTIME_TYPE(TestZone, VyrObject)
};

// Gives the tree a class whose immediate base is not VyrObject, so that immediate and indirect
// ancestry can be told apart.
class TestCurvedPath : public TestPath {
  VYR_RUNTIME_TYPE(TestCurvedPath, TestPath)
};

// The runtime-typed part is not the first base, so views of the object differ in address.
struct ObjectPadding {
  // The virtual destructor and the doubles give this base a size of its own, which pushes the
  // typed base of TestMixed away from offset zero.
  virtual ~ObjectPadding() = default;
  double filler[3] = {};
};
// Only TestPath is named as the base in the typed hierarchy; ObjectPadding has no runtime type and
// is never an answer.
class TestMixed : public ObjectPadding, public TestPath {
  VYR_RUNTIME_TYPE(TestMixed, TestPath)
};

struct Family {
  const char* name;
  const VyrObject* object;
  VyrRuntimeTypeId id;
  VyrRuntimeTypeId base;
  std::vector<const char*> ancestors;  // names answered by RTTGetAs, the class itself first
};

TEST(VyrObjectTest, EveryClassAnswersTheFiveQuestionsForItselfAndItsAncestors) {
  const VyrObject object;
  const VyrObjectProperties properties;
  const TestPath path;
  const TestZone zone;
  const TestCurvedPath curved;
  const TestMixed mixed;
  const std::vector<Family> family = {
      {"VyrObject", &object, VyrObject::class_RTTID, VyrRuntimeType::VyrRuntimeTypeRTTID, {"VyrObject"}},
      {"VyrObjectProperties",
       &properties,
       VyrObjectProperties::class_RTTID,
       VyrObject::class_RTTID,
       {"VyrObjectProperties", "VyrObject"}},
      {"TestPath", &path, TestPath::class_RTTID, VyrObject::class_RTTID, {"TestPath", "VyrObject"}},
      {"TestZone", &zone, TestZone::class_RTTID, VyrObject::class_RTTID, {"TestZone", "VyrObject"}},
      {"TestCurvedPath",
       &curved,
       TestCurvedPath::class_RTTID,
       TestPath::class_RTTID,
       {"TestCurvedPath", "TestPath", "VyrObject"}},
      {"TestMixed",
       &mixed,
       TestMixed::class_RTTID,
       TestPath::class_RTTID,
       {"TestMixed", "TestPath", "VyrObject"}},
  };

  // The set starts with the root type's id, so the six classes have to bring it to seven different
  // ids.
  std::set<VyrRuntimeTypeId> ids = {VyrRuntimeType::VyrRuntimeTypeRTTID};
  for (const Family& member : family) ids.insert(member.id);
  EXPECT_EQ(ids.size(), family.size() + 1);  // unique
  EXPECT_EQ(ids.count(nullptr), 0u);

  for (const Family& member : family) {
    SCOPED_TRACE(member.name);
    const VyrObject& self = *member.object;
    EXPECT_EQ(self.RTTGetType(), member.id);
    EXPECT_STREQ(self.RTTGetClassName(), member.name);
    EXPECT_TRUE(self.RTTImmediateSubClassOf(member.base));
    // A class is not its own immediate subclass, whereas RTTSubClassOf below does count the class
    // itself.
    EXPECT_FALSE(self.RTTImmediateSubClassOf(member.id));
    EXPECT_TRUE(self.RTTSubClassOf(VyrObject::class_RTTID));
    // The root is a special case: VyrObject names it as its immediate base, yet neither
    // RTTSubClassOf nor RTTGetAs accepts it.
    EXPECT_FALSE(self.RTTSubClassOf(VyrRuntimeType::VyrRuntimeTypeRTTID));
    EXPECT_EQ(self.RTTGetAs(VyrRuntimeType::VyrRuntimeTypeRTTID), nullptr);
    EXPECT_EQ(self.RTTGetAs("VyrRuntimeType"), nullptr);
    // Class names are matched with their case.
    EXPECT_EQ(self.RTTGetAs("vyrobject"), nullptr);
    // The cast selects the overload taking a name; a bare nullptr could also mean an id.
    EXPECT_EQ(self.RTTGetAs(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(self.RTTGetAs("VyrObject"), static_cast<const void*>(&self));
    for (const char* ancestor : member.ancestors) EXPECT_NE(self.RTTGetAs(ancestor), nullptr) << ancestor;

    // Questions about classes outside the member's own line are answered negatively.
    for (const Family& other : family) {
      // Compares the characters of the names, since equal literals need not share an address. For
      // TestCurvedPath this is true for itself, TestPath and VyrObject, and false for the other
      // three.
      const bool is_ancestor =
          std::find_if(member.ancestors.begin(), member.ancestors.end(),
                       [&](const char* n) { return std::string(n) == other.name; }) != member.ancestors.end();
      EXPECT_EQ(self.RTTSubClassOf(other.id), is_ancestor) << other.name;
      EXPECT_EQ(self.RTTGetAs(other.id) != nullptr, is_ancestor) << other.name;
      EXPECT_EQ(self.RTTGetAs(other.name) != nullptr, is_ancestor) << other.name;
    }
  }
}

TEST(VyrObjectTest, VyrCastFollowsTheHierarchyAndAdjustsTheView) {
  EXPECT_EQ(VyrCast<TestPath>(static_cast<VyrRuntimeType*>(nullptr)), nullptr);
  EXPECT_EQ(VyrCast<TestPath>(static_cast<const VyrRuntimeType*>(nullptr)), nullptr);

  TestCurvedPath curved;
  // Starting from the base view leaves the decision to the object's runtime type, not to the
  // static type of the pointer.
  VyrObject* as_object = &curved;
  EXPECT_EQ(VyrCast<TestCurvedPath>(as_object), &curved);
  EXPECT_EQ(VyrCast<TestPath>(as_object), &curved);
  EXPECT_EQ(VyrCast<VyrObject>(as_object), as_object);
  EXPECT_EQ(VyrCast<TestZone>(as_object), nullptr);
  EXPECT_EQ(VyrCast<VyrObjectProperties>(as_object), nullptr);

  TestPath path;
  // The object really is a TestPath, so a cast further down the tree has to fail.
  EXPECT_EQ(VyrCast<TestCurvedPath>(static_cast<VyrObject*>(&path)), nullptr);
  const VyrObject* const_view = &path;
  EXPECT_EQ(VyrCast<TestPath>(const_view), &path);

  TestMixed mixed;
  VyrObject* mixed_object = &mixed;
  // Compared as void pointers, because comparing the typed pointers would convert one to the
  // other's type and hide the offset.
  ASSERT_NE(static_cast<void*>(mixed_object), static_cast<void*>(&mixed));  // the fixture's point
  EXPECT_EQ(VyrCast<TestMixed>(mixed_object), &mixed);
  // RTTGetAs returns a void pointer, and a static_cast from that adjusts nothing. The address
  // returned must therefore already be that of the class asked for.
  EXPECT_EQ(static_cast<TestMixed*>(mixed_object->RTTGetAs("TestMixed")), &mixed);
  EXPECT_EQ(static_cast<VyrObject*>(mixed_object->RTTGetAs("VyrObject")), mixed_object);
}

TEST(VyrObjectTest, AFreshObjectHasNoIdNoBagAndNoHandle) {
  const VyrObject object;
  // All bits set marks an object without an id, whereas for handles the empty value is 0.
  EXPECT_EQ(object.GetObjectID(), 0xFFFFFFFFu);
  EXPECT_EQ(object.GetProperties(), nullptr);
  EXPECT_EQ(object.GetHandle().Value(), 0u);
  EXPECT_EQ(object.GetHandleManager(), nullptr);
  EXPECT_EQ(object.GetObjectName(), nullptr);
}

// A bag is a VyrObject too, so it can carry an id and even a bag of its own.
std::unique_ptr<VyrObjectProperties> BagWith(const char* name, int value, unsigned int id) {
  auto bag = std::make_unique<VyrObjectProperties>();
  bag->SetProperty(name, value);
  bag->SetObjectID(id);
  return bag;
}

// Reads a property by position and gives -1 if it doesn't hold an int. The object must have a bag.
int IntAt(const VyrObject& object, unsigned long index) {
  const int* value = boost::any_cast<int>(object.GetProperties()->GetProperty(index));
  return value == nullptr ? -1 : *value;
}

TEST(VyrObjectTest, CopiesTakeTheIdAndADeepCopyOfTheBag) {
  TestPath source;
  source.SetObjectID(7);
  // The ids 7, 70 and 700 mark the object, its bag and the bag's bag, so each level of the copy
  // can be recognised.
  source.SetProperties(BagWith("speed", 3, 70));
  source.GetProperties()->SetProperties(BagWith("nested", 4, 700));  // the bag's own bag

  TestPath copy(source);
  EXPECT_EQ(copy.GetObjectID(), 7u);
  ASSERT_NE(copy.GetProperties(), nullptr);
  EXPECT_NE(copy.GetProperties(), source.GetProperties());
  EXPECT_EQ(copy.GetProperties()->GetObjectID(), 70u);
  ASSERT_NE(copy.GetProperties()->GetProperties(), nullptr);
  EXPECT_NE(copy.GetProperties()->GetProperties(), source.GetProperties()->GetProperties());
  EXPECT_EQ(copy.GetProperties()->GetProperties()->GetObjectID(), 700u);

  // Changing the source after the copy shows that the bags are separate: the copy still reads 3.
  source.GetProperties()->SetProperty("speed", 99);
  EXPECT_EQ(IntAt(copy, 0), 3);
  EXPECT_EQ(IntAt(source, 0), 99);

  // Copying an object without a bag deletes the target's bag.
  TestPath bare;
  bare.SetObjectID(5);
  copy = bare;
  EXPECT_EQ(copy.GetObjectID(), 5u);
  EXPECT_EQ(copy.GetProperties(), nullptr);

  // Self-copies and copies from the object's own bag leave sound objects.
  source = *&source;
  // Had self-assignment deleted the old bag before copying it, this value would be lost.
  EXPECT_EQ(IntAt(source, 0), 99);
  // The object copied from lives in the very bag that the copy replaces, so its contents have to
  // be duplicated before that bag is deleted. The id goes from 99's owner, 7, to the bag's 70, and
  // the bag holding "nested" = 4 moves up one level.
  source.Copy(*source.GetProperties());
  EXPECT_EQ(source.GetObjectID(), 70u);
  ASSERT_NE(source.GetProperties(), nullptr);
  EXPECT_EQ(IntAt(source, 0), 4);  // the former bag's own bag
}

TEST(VyrObjectTest, HandlesAreNotCopiedAndAreReleasedOnDestruction) {
  VyrHandleManager manager(8, 4, 4, -1);
  // The entries are activated by hand, so that a release shows as an entry turning inactive.
  for (unsigned index : {0u, 3u, 5u}) manager.SetActive(manager.Entry(index), 1);

  auto holder = std::make_unique<TestZone>();
  holder->SetHandle(VyrHandle(3), &manager);
  // If the copy took the handle over, both destructors would release entry 3.
  TestZone copy(*holder);
  EXPECT_EQ(copy.GetHandle().Value(), 0u);
  EXPECT_EQ(copy.GetHandleManager(), nullptr);

  TestZone assigned;
  assigned.SetHandle(VyrHandle(5), &manager);
  assigned = *holder;
  EXPECT_EQ(assigned.GetHandle().Value(), 5u);  // keeps its own
  EXPECT_EQ(assigned.GetHandleManager(), &manager);

  holder.reset();
  EXPECT_FALSE(manager.IsActive(manager.Entry(3)));
  // The released entry becomes the head of the free list.
  EXPECT_EQ(manager.FreeListHead(), 3u);
  {
    TestZone zero_handle;
    zero_handle.SetHandle(VyrHandle(0), &manager);
  }
  EXPECT_TRUE(manager.IsActive(manager.Entry(0)));  // handle 0 is no handle
  EXPECT_TRUE(manager.IsActive(manager.Entry(5)));
}

struct NotificationListener {
  void OnNotification(VyrObject::ObjectNotification code, VyrObject* object) {
    seen.push_back({code, object});
  }
  std::vector<std::pair<VyrObject::ObjectNotification, VyrObject*>> seen;
};

TEST(VyrObjectTest, DeserialisationRaisesTheObjectNotification) {
  NotificationListener listener;
  // The notification is shared by all objects, so the listener has to be removed before it goes
  // out of scope.
  VyrObject::object_notification.AddMethod(&listener, &NotificationListener::OnNotification);
  TestCurvedPath object;
  object.OnObjectDeserialised();
  VyrObject::object_notification.RemoveMethod(&listener, &NotificationListener::OnNotification);
  // Raised after the removal, so the listener must still have seen just one call.
  object.OnObjectDeserialised();
  ASSERT_EQ(listener.seen.size(), 1u);
  EXPECT_EQ(listener.seen[0].first, VyrObject::OBJECT_DESERIALISED);
  EXPECT_EQ(listener.seen[0].second, &object);
}

}  // namespace
