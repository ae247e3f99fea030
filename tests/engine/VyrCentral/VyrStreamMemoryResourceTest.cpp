// VyrStreamMemoryResource and its instancer: created by type name through the resource factory,
// loaded on the first reference in 1,024-byte chunks (over a recording in-memory driver and over
// real files through the native driver), kept after the last reference, reloaded whole, an
// unopenable file, auto-delete, serialisation and the parameter rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResource.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResourceInstancer.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "tests/engine/VyrCentral/ResourceTestSupport.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace resource_test {
namespace {

using file_test::MemoryFileDriver;

// Bytes 0..255 repeated, so misplaced chunks show.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte i is 7i plus the number of its 256-byte block, modulo 256. Byte 1 is 7, byte 256 is 1 and
  // byte 1,024 is 4, so 1,024-byte chunks start with 0, 4, 8 and so on, and swapped or repeated
  // chunks change the result.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

std::string Contents(VyrStreamMemory& stream) {
  // An empty stream is answered without asking for its buffer. Otherwise the size is passed along,
  // because the patterns contain zero bytes (the first one is zero) and a string built from the
  // pointer alone would end there.
  return stream.Size() == 0 ? std::string() : std::string(stream.RawBuffer(), stream.Size());
}

class VyrStreamMemoryResourceTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    VyrFileSystem::Initialise();
    // The raw pointer has to be taken before the move, since the unique_ptr no longer gives the
    // address afterwards. The tests use mem to supply file contents and to read the driver's
    // counters, and must not delete it.
    auto driver = std::make_unique<MemoryFileDriver>();
    mem = driver.get();
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    // This switch is static and outlives the test, so TearDown turns it on again for the tests
    // that follow.
    VyrFileSystem::SetShowMissingFileError(false);
    ASSERT_TRUE(Factory().RegisterInstancer("VyrStreamMemoryResource",
                                            std::make_unique<VyrStreamMemoryResourceInstancer>(2)));
  }
  void TearDown() override {
    // The base fixture is torn down first, while the file system and its drivers still exist. The
    // file system goes after it.
    ResourceTest::TearDown();
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  static VyrResourceFactory& Factory() { return *VyrResourceFactory::GetInstance(); }

  // A resource made by type name from parameter text; null when the factory made none or made
  // something else.
  static VyrStreamMemoryResource* Make(const VyrString& parameters, int heap = -1) {
    // The pointer is not the caller's to delete. The resource is found under its name in the
    // global set and stays there after its last reference unless auto_delete is set.
    return VyrCast<VyrStreamMemoryResource>(
        Factory().InstanceObject(heap, "VyrStreamMemoryResource", parameters));
  }

  MemoryFileDriver* mem = nullptr;
};

TEST_F(VyrStreamMemoryResourceTest, IsMadeByTypeNameAndReadsNothingUntilReferenced) {
  mem->files["data/intro.bin"] = "intro bytes";
  VyrStreamMemoryResource* resource = Make("name=intro|path=mem:data/intro.bin|heap=9", 3);
  ASSERT_NE(resource, nullptr);
  EXPECT_STREQ(resource->GetObjectName(), "intro");
  EXPECT_EQ(resource->GetPath().GetPath(), "mem:data/intro.bin");
  EXPECT_EQ(resource->GetHeap(), 3);  // the "heap" parameter is not used
  EXPECT_FALSE(resource->IsAutoDelete());
  EXPECT_STREQ(resource->RTTGetClassName(), "VyrStreamMemoryResource");
  EXPECT_TRUE(resource->RTTImmediateSubClassOf(VyrResourceBase::class_RTTID));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("intro"), resource);
  // The list of attempts is checked, not just the stream, so even a failed try to open the file
  // during creation would show.
  EXPECT_TRUE(mem->open_attempts.empty());
  EXPECT_TRUE(resource->GetStream().Empty());
}

TEST_F(VyrStreamMemoryResourceTest, FirstReferenceLoadsTheWholeFileInChunks) {
  struct Case {
    std::size_t size;
    int reads;  // the last read is the first one shorter than a chunk
  };
  // A full chunk does not tell whether the file has ended, so a size that is a multiple of 1,024
  // costs one more read that returns nothing: 1,024 bytes take 2 reads and 2,048 take 3. For 5,000
  // bytes there are four full chunks and a fifth read of 904.
  const Case cases[] = {{0, 1}, {1, 1}, {1023, 1}, {1024, 2}, {1025, 2}, {2048, 3}, {5000, 5}};
  for (const Case& c : cases) {
    // Each size gets its own name because the resources of earlier rounds stay registered after
    // their last reference.
    const std::string name = "file" + std::to_string(c.size);
    mem->files[name] = Pattern(c.size);
    VyrStreamMemoryResource* resource = Make(VyrString(0, "name=%s|path=mem:%s", name.c_str(), name.c_str()));
    ASSERT_NE(resource, nullptr);
    // The driver's counter runs on over all cases, so only the difference belongs to this load.
    const int reads_before = mem->reads;
    resource->AddRef(false);
    EXPECT_EQ(mem->reads - reads_before, c.reads) << c.size << " bytes";
    EXPECT_EQ(Contents(resource->GetStream()), mem->files[name]) << c.size << " bytes";
    // Loading must leave the cursor at the start, or the first reader would begin at the end of
    // the data. The file handle must be closed by then as well.
    EXPECT_EQ(resource->GetStream().Tell(), 0);
    EXPECT_EQ(mem->OpenHandles(), 0u);
    resource->RemoveRef();
  }
}

TEST_F(VyrStreamMemoryResourceTest, LoadsRealFilesThroughTheNativeDriver) {
  file_test::TempDirectory directory;
  // 3,000 bytes make two full chunks and a last one of 952, so the joins between chunks are
  // covered with the native driver too.
  const std::string bytes = Pattern(3000);
  file_test::WriteWholeFile(directory / "level.bin", bytes);
  VyrStreamMemoryResource* resource =
      Make(VyrString(0, "name=level|path=fs:%s", (directory / "level.bin").c_str()));
  ASSERT_NE(resource, nullptr);
  resource->AddRef(false);
  EXPECT_EQ(Contents(resource->GetStream()), bytes);
  // The filler is not what the file starts with, so bytes that were not read would show in the
  // comparison.
  std::string first(10, '?');
  EXPECT_EQ(resource->GetStream().Read(first.data(), 10), 10u);
  EXPECT_EQ(first, bytes.substr(0, 10));
  resource->RemoveRef();
}

TEST_F(VyrStreamMemoryResourceTest, BytesStayAfterTheLastReferenceAndAReloadIsWhole) {
  mem->files["table.bin"] = "0123456789abcdef";
  VyrStreamMemoryResource* resource = Make("name=table|path=mem:table.bin");
  resource->AddRef(false);
  char skipped[6];
  resource->GetStream().Read(skipped, sizeof skipped);  // a reader leaves the cursor mid-way
  resource->RemoveRef();
  EXPECT_EQ(Contents(resource->GetStream()), "0123456789abcdef");
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("table"), resource);

  // The new contents are shorter than the old 16 bytes on purpose. Writing over the old bytes
  // would give "short56789abcdef", and writing on from the cursor left at 6 would give
  // "012345short".
  mem->files["table.bin"] = "short";
  resource->AddRef(false);
  EXPECT_EQ(Contents(resource->GetStream()), "short");
  EXPECT_EQ(resource->GetStream().Tell(), 0);
  resource->RemoveRef();
}

TEST_F(VyrStreamMemoryResourceTest, AnUnopenableFileIsLoggedAndLeavesTheStreamEmpty) {
  VyrStreamMemoryResource* resource = Make("name=absent|path=mem:nowhere/absent.bin");
  ASSERT_NE(resource, nullptr);
  EXPECT_FALSE(resource->Allocate(-1, false));
  EXPECT_TRUE(
      LogCapture::Logged(" VyrStreamMemoryResource::Allocate - Unable to open file mem:nowhere/absent.bin"));
  EXPECT_TRUE(resource->GetStream().Empty());
  // The reference is counted even though the load fails, so it still has to be paired with a
  // RemoveRef.
  resource->AddRef(false);
  EXPECT_EQ(resource->GetReferenceCount(), 1);
  resource->RemoveRef();
}

TEST_F(VyrStreamMemoryResourceTest, AutoDeleteResourceGoesWithItsLastReference) {
  mem->files["once.bin"] = "x";
  VyrStreamMemoryResource* resource = Make("name=once|path=mem:once.bin|auto_delete=1");
  ASSERT_NE(resource, nullptr);
  EXPECT_TRUE(resource->IsAutoDelete());
  resource->AddRef(false);
  resource->RemoveRef();
  // The pointer must not be used after the last RemoveRef, so the check goes by name through the
  // global set.
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("once"), nullptr);
}

TEST_F(VyrStreamMemoryResourceTest, SerialisesNamePathAndHeap) {
  VyrStreamMemoryResource resource(4, "described", "mem:a/b.bin", false);
  VyrNamedValueList values(4, -1);
  resource.OnObjectSerialised(values);
  EXPECT_EQ(values.GetNamedValue("name")->ToString(), "described");
  EXPECT_EQ(values.GetNamedValue("path")->ToString(), "mem:a/b.bin");
  EXPECT_EQ(values.GetNamedValue("heap")->ToInt(), 4);
}

TEST_F(VyrStreamMemoryResourceTest, NameAndPathAreRequired) {
  // The count is taken first so that the check further down can show that a refused creation
  // leaves no half-made member in the global set.
  const int members = Global().GetResourceCount();
  for (const char* parameters : {"name=nopath", "path=mem:x.bin", "name=|auto_delete=1", "heap=1"}) {
    EXPECT_EQ(Factory().InstanceObject(-1, "VyrStreamMemoryResource", parameters), nullptr) << parameters;
  }
  EXPECT_TRUE(LogCapture::Logged("name and path are required in \"path=mem:x.bin\""));
  EXPECT_EQ(Global().GetResourceCount(), members);
  // No default instance: empty parameters have neither.
  EXPECT_EQ(Factory().InstanceObject(-1, "VyrStreamMemoryResource", ""), nullptr);
}

TEST_F(VyrStreamMemoryResourceTest, DescribesItsParameters) {
  VyrInstancerInterface* instancer = Factory().GetInstancerInterface("VyrStreamMemoryResource");
  ASSERT_NE(instancer, nullptr);
  EXPECT_EQ(instancer->GetInstancedType(), "VyrStreamMemoryResource");
  // The text is compared exactly, including the space before the first bar. The stars stand on
  // name and path, the two parameters that creation insists on.
  EXPECT_EQ(instancer->GetParameterSpecification(),
            "name*,String,The internal name of the resource |path*,String,The file path to the resource set"
            "|auto_delete,Boolean,whether this resource deletes itself when refcount=0");
  // Setting a specification replaces the whole text; nothing of the three earlier entries remains.
  instancer->SetParameterSpecification("path*,String,Where the bytes are");
  EXPECT_EQ(instancer->GetParameterSpecification(), "path*,String,Where the bytes are");

  VyrVector<VyrInstancerInterface*> instancers;
  VyrVector<VyrString> names;
  Factory().GetInstancerInterfacesForType("VyrStreamMemoryResource", instancers, names);
  ASSERT_EQ(instancers.size(), 1u);
  EXPECT_EQ(instancers[0], instancer);
}

}  // namespace
}  // namespace resource_test
