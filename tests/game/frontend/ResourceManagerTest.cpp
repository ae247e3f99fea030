// ResourceManager: empty slots unload to nothing; a loaded slot drops its set's reference, logs it
// and clears itself, once.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "game/frontend/resources/ResourceManager.h"
#include "tests/support/VyrLogCapture.h"

namespace {

// A manager with a slot filled as a loader would fill it.
class FilledResourceManager : public ResourceManager {
 public:
  void Fill(int index, const char* set_name) {
    Slot& slot = MutableSlot(index);
    slot.file = "levels/sets/test.xml";
    slot.set_name = set_name;
    slot.loaded = true;
  }
};

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(VyrGlobalResourceSet::Initialise(0, 16)); }
  void TearDown() override { VyrGlobalResourceSet::Cleanup(); }
  test_support::VyrLogCapture log_;
};

TEST_F(ResourceManagerTest, EmptySlotsUnloadToNothing) {
  ResourceManager manager;
  manager.UnloadAll();
  manager.UnloadResourceSet(-1);
  manager.UnloadResourceSet(3);
  for (int index = 0; index < ResourceManager::kSlotCount; ++index)
    EXPECT_FALSE(manager.GetSlot(index).loaded);
  EXPECT_TRUE(test_support::VyrLogCapture::lines().empty());
}

TEST_F(ResourceManagerTest, ALoadedSlotDropsItsSetOnce) {
  auto* set = new VyrResourceSet(0, "level_set", 8, false, false);
  set->AddRef(false);
  set->AddRef(false);
  {
    FilledResourceManager manager;
    manager.Fill(1, "level_set");
    manager.UnloadResourceSet(1);
    EXPECT_EQ(set->GetReferenceCount(), 1);
    EXPECT_FALSE(manager.GetSlot(1).loaded);
    EXPECT_TRUE(manager.GetSlot(1).set_name.empty());
    ASSERT_EQ(test_support::VyrLogCapture::lines().size(), 1u);
    EXPECT_NE(test_support::VyrLogCapture::lines()[0].find(
                  "ResourceManager::UnloadResourceSet - Unloaded resource set level_set"),
              std::string::npos);
    manager.UnloadResourceSet(1);
    EXPECT_EQ(set->GetReferenceCount(), 1);
    // A slot whose set is gone stays as it was.
    manager.Fill(2, "no_such_set");
  }
  EXPECT_EQ(set->GetReferenceCount(), 1) << "the destructor unloads only what it finds";
  set->RemoveRef();
}

}  // namespace
