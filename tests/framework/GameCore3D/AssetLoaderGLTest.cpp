// AssetLoader on a headless GL ES 1.1 context: an empty loader, two tables loaded in one call into
// a null-terminated resource list, 1/6 s slices on a manual clock (with at least one load per call),
// and releasing the list exactly once.
#include "framework/GameCore3D/objects/AssetLoader.h"

#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "tests/framework/GameCore3D/LevelFilesGLTest.h"

namespace {

using level_test::LevelFilesGLTest;

VyrVector<VyrString> Names(std::initializer_list<const char*> names) {
  VyrVector<VyrString> out;
  for (const char* name : names) out.emplace_back(name);
  return out;
}

class AssetLoaderGLTest : public LevelFilesGLTest {};

TEST_F(AssetLoaderGLTest, AnEmptyLoaderIsDoneAtOnce) {
  AssetLoader loader;
  const AssetLoader::ResourceList list = loader.CreateResourceList();
  EXPECT_EQ(loader.Tick(0.0f), 1);
  EXPECT_EQ(list[0], nullptr);
}

TEST_F(AssetLoaderGLTest, TwoTablesInOneCallFillSixSlotsAndANullSeventh) {
  for (const char* name : {"a.pod", "b.pod", "c.pod"}) WriteLevelModel("textured_box", name);
  for (const char* name : {"x", "y", "z"}) WriteLevelTexture(name);
  AssetLoader loader;
  loader.QueueModelList(Names({"a.pod", "b.pod", "c.pod", "unused.pod"}), 3);
  loader.QueueTextureList(Names({"x.png", "y.png", "z.png"}), 3);
  const AssetLoader::ResourceList list = loader.CreateResourceList();
  EXPECT_EQ(loader.Tick(0.0f), 1);
  EXPECT_EQ(loader.GetLoadedCount(), 6);

  const char* expected[] = {"a.pod", "b.pod", "c.pod", "x.png", "y.png", "z.png"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(list[i], nullptr) << i;
    EXPECT_STREQ(list[i]->GetObjectName(), expected[i]);
    EXPECT_EQ(list[i]->GetReferenceCount(), 1);
    EXPECT_EQ(list[i]->GetHeap(), 0);
  }
  EXPECT_EQ(list[6], nullptr);
  auto* model = VyrCast<QexPowerVRModelResource>(list[0]);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->IsLoaded());
  EXPECT_EQ(model->GetFileName(), "levels/models/a.pod");
  auto* texture = VyrCast<VyrTextureResource>(list[4]);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 4);
}

TEST_F(AssetLoaderGLTest, CallsWorkInSixthOfASecondSlices) {
  VyrVector<VyrString> names;
  for (int i = 0; i < 10; ++i) {
    WriteLevelTexture("t" + std::to_string(i));
    names.emplace_back(("t" + std::to_string(i) + ".png").c_str());
  }
  AssetLoader loader;
  loader.QueueTextureList(names, 10);
  loader.CreateResourceList();

  // Each texture opens two files (found, then read): 0.05 s. A slice ends at the first entry
  // boundary past 1/6 s: four loads.
  open_cost_ = 0.025;
  std::vector<int> loaded_per_call;
  std::vector<int> results;
  int before = 0;
  for (int call = 0; call < 5 && (results.empty() || results.back() == 0); ++call) {
    results.push_back(loader.Tick(0.0f));
    loaded_per_call.push_back(loader.GetLoadedCount() - before);
    before = loader.GetLoadedCount();
  }
  EXPECT_EQ(loaded_per_call, (std::vector<int>{4, 4, 2}));
  EXPECT_EQ(results, (std::vector<int>{0, 0, 1}));

  // A file slower than the slice still loads one entry per call.
  AssetLoader slow;
  slow.QueueTextureList(names, 3);
  open_cost_ = 0.5;
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(slow.Tick(0.0f), 0);
    EXPECT_EQ(slow.GetLoadedCount(), call);
  }
  EXPECT_EQ(slow.Tick(0.0f), 1);
}

TEST_F(AssetLoaderGLTest, DeleteResourceListReleasesEverythingOnce) {
  WriteLevelModel("textured_box", "a.pod");
  WriteLevelTexture("x");
  AssetLoader loader;
  loader.QueueModelList(Names({"a.pod"}), 1);
  loader.QueueTextureList(Names({"x.png", "missing.png"}), 2);
  const AssetLoader::ResourceList list = loader.CreateResourceList();
  loader.LoadAllRemainingAssets();
  ASSERT_NE(VyrGlobalResourceSet::FetchResource("a.pod"), nullptr);
  ASSERT_NE(VyrGlobalResourceSet::FetchResource("missing.png"), nullptr);

  AssetLoader::DeleteResourceList(list);
  for (const char* name : {"a.pod", "x.png", "missing.png"}) {
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource(name), nullptr) << name;
  }
  EXPECT_EQ(list[0], nullptr);
  AssetLoader::DeleteResourceList(list);  // nothing left to release twice
  AssetLoader::DeleteResourceList(nullptr);
}

}  // namespace
