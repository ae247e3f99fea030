// Object resources and resource-set resources: their instancers' parameter rules, loading an
// object file on the first reference and freeing it on the last, a resource-set file that pulls in
// its members (an object resource and a nested resource-set resource) when loaded as a resource,
// the heap the set is made with, and files that are missing or hold something else.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrObjectResource.h"
#include "engine/VyrCentral/resources/VyrResourceSetResource.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/CentralTestSupport.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace central_test {
namespace {

using file_test::MemoryFileDriver;
using LogCapture = test_support::VyrLogCapture;

// Runs object resources and resource-set resources against files kept in memory. A test puts XML
// text into the driver's map, makes a resource through the type database from a
// "name=...|path=..." string, and from then on drives loading and freeing only through AddRef and
// RemoveRef. What was loaded is read back from the resource itself, from the global set by name,
// or from the captured log.
class VyrObjectResourceTest : public CentralTest {
 protected:
  void SetUp() override {
    CentralTest::SetUp();
    VyrFileSystem::Initialise();
    auto driver = std::make_unique<MemoryFileDriver>();
    // The address is taken before the driver is moved away. Moving the unique_ptr hands over
    // ownership but leaves the driver where it is, so this pointer stays good for as long as the
    // file system keeps the driver.
    files = &driver->files;
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
    // A static setting that outlives the fixture, which is why TearDown turns it back on.
    VyrFileSystem::SetShowMissingFileError(false);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the central layer goes first, while the file system it was set up
    // before is still there.
    CentralTest::TearDown();
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  // Asks the type database for an instance by type name and casts the result. VyrCast passes null
  // through, so a parameter string the instancer turns down comes back as nullptr, just as an
  // instance of another type does.
  template <typename T>
  static T* Make(const char* type, const VyrString& parameters, int heap = -1) {
    return VyrCast<T>(VyrCentralTypeDatabase::Instance(heap, type, parameters.c_str()));
  }

  // Owned by the driver. Keys leave out the driver prefix: the entry "ball.xml" is opened as
  // "mem:ball.xml".
  std::map<std::string, std::string>* files = nullptr;
};

TEST_F(VyrObjectResourceTest, InstancersNeedANameAndAPath) {
  // The first string lacks the path and the second the name; either gap means that no resource is
  // made.
  EXPECT_EQ(Make<VyrObjectResource>("VyrObjectResource", "name=only"), nullptr);
  EXPECT_EQ(Make<VyrResourceSetResource>("VyrResourceSetResource", "path=mem:x.xml"), nullptr);
  EXPECT_TRUE(LogCapture::Logged("name and path are required"));

  // There is no ball.xml in the map here, and the resource is made all the same: the path is only
  // stored until the first reference.
  VyrObjectResource* object = Make<VyrObjectResource>("VyrObjectResource", "name=ball|path=mem:ball.xml");
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->GetObjectName(), "ball");
  EXPECT_EQ(object->GetPath().GetPath(), "mem:ball.xml");
  // Leaving out auto_delete means false.
  EXPECT_FALSE(object->IsAutoDelete());
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("ball"), object);
  VyrResourceSetResource* set = Make<VyrResourceSetResource>(
      "VyrResourceSetResource", "name=more|path=mem:more.xml|auto_delete=1|heap=big");
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->IsAutoDelete());

  VyrInstancerInterface* object_instancer =
      VyrCentralTypeDatabase::GetInstancerInterface("VyrObjectResource");
  // The reported type differs from the name the instancer is registered under, so the two can't be
  // used interchangeably.
  EXPECT_EQ(object_instancer->GetInstancedType(), "VyrLuaResource");
  // Parameters are separated by '|', and the name, type and description of each by commas. The
  // star marks the required ones, name and path.
  EXPECT_EQ(
      object_instancer->GetParameterSpecification(),
      "name*,String,The internal name of the object resource|path*,String,The file path to the object data"
      "|auto_delete,Boolean,whether this resource deletes itself when refcount=0");
  EXPECT_EQ(
      VyrCentralTypeDatabase::GetInstancerInterface("VyrResourceSetResource")->GetParameterSpecification(),
      "name*,String,The internal name of the resource set resource|path*,String,The file path to the "
      "resource "
      "set|heap,String,The name of the heap we should load this resource into.|auto_delete,Boolean,whether "
      "this resource deletes itself when refcount=0");

  // Serialising writes the path under the same key that the instancer reads it from.
  VyrNamedValueList values(4, -1);
  object->OnObjectSerialised(values);
  ASSERT_NE(values.GetNamedValue("path"), nullptr);
  EXPECT_EQ(values.GetNamedValue("path")->ToString(), "mem:ball.xml");
}

TEST_F(VyrObjectResourceTest, AnObjectResourceHoldsItsObjectWhileReferenced) {
  (*files)["ball.xml"] = "<VyrObject>\r\n    <object_id>77</object_id>\r\n</VyrObject>\r\n";
  (*files)["broken.xml"] = "<Nothing/>";
  VyrObjectResource* ball = Make<VyrObjectResource>("VyrObjectResource", "name=ball|path=mem:ball.xml");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->GetObject(), nullptr);
  // The first tracked reference loads the file; until then GetObject gives null.
  ball->AddRef(false);
  ASSERT_NE(ball->GetObject(), nullptr);
  EXPECT_EQ(ball->GetObject()->GetObjectID(), 77u);
  // The count goes 2, 1, 0 from here, so the object has to outlast the first RemoveRef and go with
  // the second.
  ball->AddRef(false);
  ball->RemoveRef();
  EXPECT_NE(ball->GetObject(), nullptr);
  ball->RemoveRef();
  EXPECT_EQ(ball->GetObject(), nullptr);

  // A missing file and a file with another root element end alike: the resource counts as
  // allocated but holds no object. Callers therefore have to test GetObject, not IsAllocated.
  for (const char* parameters : {"name=gone|path=mem:missing.xml", "name=bad|path=mem:broken.xml"}) {
    VyrObjectResource* empty = Make<VyrObjectResource>("VyrObjectResource", parameters);
    ASSERT_NE(empty, nullptr);
    empty->AddRef(false);
    EXPECT_TRUE(empty->IsAllocated());
    EXPECT_EQ(empty->GetObject(), nullptr);
    empty->RemoveRef();
  }
}

TEST_F(VyrObjectResourceTest, AResourceSetFileLoadedAsAResourcePullsInItsMembers) {
  (*files)["ball.xml"] = "<VyrObject><object_id>1</object_id></VyrObject>";
  (*files)["post.xml"] = "<VyrObject><object_id>2</object_id></VyrObject>";
  (*files)["more.xml"] =
      "<VyrResourceSet><name>more</name><max_size>2</max_size><resources>\r\n"
      "  <VyrObjectResource><name>post</name><path>mem:post.xml</path></VyrObjectResource>\r\n"
      "</resources></VyrResourceSet>";
  (*files)["level.xml"] =
      "<VyrResourceSet>\r\n  <name>level</name>\r\n  <max_size>4</max_size>\r\n  <resources>\r\n"
      "    <VyrObjectResource><name>ball</name><path>mem:ball.xml</path></VyrObjectResource>\r\n"
      "    <VyrResourceSetResource><name>nested</name><path>mem:more.xml</path></VyrResourceSetResource>\r\n"
      "  </resources>\r\n</VyrResourceSet>\r\n";

  // The resource is called "top" and the set inside its file "level"; the two names are
  // independent.
  VyrResourceSetResource* level =
      Make<VyrResourceSetResource>("VyrResourceSetResource", "name=top|path=mem:level.xml");
  ASSERT_NE(level, nullptr);
  // This single reference loads the whole tree: level.xml gives ball and nested, and nested reads
  // more.xml, which gives post.
  level->AddRef(false);
  VyrResourceSet* set = level->GetResourceSet();
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set->GetObjectName(), "level");
  EXPECT_TRUE(set->IsLocked());
  // Only direct members count. The post resource belongs to the set inside nested.
  ASSERT_EQ(set->GetResourceCount(), 2);

  auto* ball = VyrCast<VyrObjectResource>(set->FetchResource("ball"));
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ball->GetObject(), nullptr);
  EXPECT_EQ(ball->GetObject()->GetObjectID(), 1u);
  auto* nested = VyrCast<VyrResourceSetResource>(set->FetchResource("nested"));
  ASSERT_NE(nested, nullptr);
  ASSERT_NE(nested->GetResourceSet(), nullptr);
  auto* post = VyrCast<VyrObjectResource>(nested->GetResourceSet()->FetchResource("post"));
  ASSERT_NE(post, nullptr);
  ASSERT_NE(post->GetObject(), nullptr);
  EXPECT_EQ(post->GetObject()->GetObjectID(), 2u);

  // The last reference lets everything go again: the sets and, with them, their members.
  level->RemoveRef();
  // From here on set, ball, nested and post dangle, so the check goes by name. "top" is not in the
  // list because it isn't auto-delete and is used again below.
  EXPECT_EQ(level->GetResourceSet(), nullptr);
  for (const char* gone : {"level", "ball", "nested", "more", "post"}) {
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource(gone), nullptr) << gone;
  }

  // A second first reference reads the file again.
  level->AddRef(false);
  ASSERT_NE(level->GetResourceSet(), nullptr);
  // Two again, not four: the members were made anew, with none left over from the first load.
  EXPECT_EQ(level->GetResourceSet()->GetResourceCount(), 2);
  level->RemoveRef();
}

TEST_F(VyrObjectResourceTest, TheSetTakesTheHeapOfItsAllocation) {
  (*files)["empty.xml"] = "<VyrResourceSet><name>empty</name><max_size>1</max_size></VyrResourceSet>";
  // The two heaps differ on purpose: the parameter says 7, the instance is made on 3, and the set
  // ends up on 3. The file also shows that a set without a resources element loads.
  VyrResourceSetResource* resource =
      Make<VyrResourceSetResource>("VyrResourceSetResource", "name=holder|path=mem:empty.xml|heap=7", 3);
  ASSERT_NE(resource, nullptr);
  resource->AddRef(false);
  ASSERT_NE(resource->GetResourceSet(), nullptr);
  EXPECT_EQ(resource->GetResourceSet()->GetHeap(), 3);
  resource->RemoveRef();
}

TEST_F(VyrObjectResourceTest, AMissingOrForeignFileIsLoggedAndLeavesNoSet) {
  (*files)["object.xml"] = "<VyrObject><object_id>1</object_id></VyrObject>";
  // "missing" has no entry in the map, while "object" exists but holds a VyrObject instead of a
  // set.
  for (const char* name : {"missing", "object"}) {
    SCOPED_TRACE(name);
    LogCapture::lines().clear();
    // Expands to "name=missing|path=mem:missing.xml" on the first pass.
    const VyrString parameters(0, "name=%s|path=mem:%s.xml", name, name);
    VyrResourceSetResource* resource = Make<VyrResourceSetResource>("VyrResourceSetResource", parameters);
    ASSERT_NE(resource, nullptr);
    resource->AddRef(false);
    EXPECT_TRUE(resource->IsAllocated());
    EXPECT_EQ(resource->GetResourceSet(), nullptr);
    EXPECT_TRUE(LogCapture::Logged(std::string("Unable to process resource set mem:") + name + ".xml"));
    resource->RemoveRef();
  }
}

}  // namespace
}  // namespace central_test
