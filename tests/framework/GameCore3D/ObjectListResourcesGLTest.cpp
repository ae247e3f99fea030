// GameMain::LoadObjListResources: which names an object list contributes (each once, by the type's
// texture flag), and loading them at once while the main run loop keeps running at least every
// 1/60 s of a manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "platform/ns/runloop/Timer.h"
#include "tests/framework/GameCore3D/LevelFilesGLTest.h"
#include "tests/framework/GameCore3D/ObjectListFiles.h"
#include "tests/framework/GameCore3D/WorldTestPhase.h"

namespace world_test {
namespace {

using objlist_test::Entry;
using ::testing::ElementsAre;

// 0 models, 1 textures, 2 no creation function, 3 never activated.
const GameObjectSpec kResourceSpecs[] = {
    {0, 10.0f, 20.0f, &CreateJournalObject},
    {1, 0.0f, 0.0f, &CreateJournalObject},
    {0, 0.0f, 0.0f, nullptr},
    {0, -1.0f, 0.0f, &CreateJournalObject},
};

std::vector<std::string> Strings(const VyrVector<VyrString>& names) { return {names.begin(), names.end()}; }

class ObjectListResourcesGLTest : public level_test::LevelFilesGLTest {
 protected:
  // The objects' models go before the resource set that holds their resources.
  void TearDown() override {
    phase_.CleanUpObjects();
    LevelFilesGLTest::TearDown();
  }

  Journal journal_;
  JournalPhase phase_{journal_};
};

TEST_F(ObjectListResourcesGLTest, NamesAreCollectedOnceByTheTextureFlag) {
  std::vector<uint8_t> bytes = objlist_test::Write({
      Entry(0, 0, 0, 0, "ball.pod", "ball"),    Entry(0, 0, 0, 1, "wall.pod", "wall1"),
      Entry(0, 0, 0, 2, "wall.pod", "wall2"),   Entry(1, 0, 0, 3, "marker.png", "spot"),
      Entry(1, 0, 0, 4, "marker.png", "far"),   Entry(0, 0, 0, 5, "NoModel", "rig"),
      Entry(0, 0, 0, 6, "", "bare"),            Entry(2, 0, 0, 7, "nocreate.pod", "x"),
      Entry(3, 0, 0, 8, "never.pod", "y"),      Entry(7, 0, 0, 9, "alien.pod", "z"),
  });
  const std::unique_ptr<ObjectList> list = objlist_test::Load(bytes);
  ASSERT_NE(list, nullptr);
  VyrVector<VyrString> models;
  VyrVector<VyrString> textures;
  models.emplace_back("wall.pod");  // already listed by an earlier level
  phase_.LoadObjListResources(list.get(), kResourceSpecs, models, textures, false);
  EXPECT_THAT(Strings(models), ElementsAre("wall.pod", "ball.pod"));
  EXPECT_THAT(Strings(textures), ElementsAre("marker.png"));
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("'z' has type 7, outside the 4 known types"));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("ball.pod"), nullptr) << "nothing loaded";
}

TEST_F(ObjectListResourcesGLTest, LoadingNowLetsTheRunLoopRunEverySixtiethOfASecond) {
  std::vector<ObjectListEntry> entries{Entry(0, 0, 0, 0, "box.pod", "box")};
  WriteLevelModel("textured_box", "box.pod");
  for (int i = 0; i < 8; ++i) {
    WriteLevelTexture("t" + std::to_string(i));
    entries.push_back(Entry(1, 0, 0, 0, "t" + std::to_string(i) + ".png", "t"));
  }
  const std::unique_ptr<ObjectList> list = objlist_test::Load(objlist_test::Write(entries));
  ASSERT_NE(list, nullptr);

  std::vector<double> runs;
  const ns::Ref<ns::Timer> timer =
      ns::Timer::scheduledTimer(0.001, true, [&](ns::Timer&) { runs.push_back(clock_->now()); }, ns::RunLoop::main());
  // A texture opens two files: 0.01 s each. The loop runs once the 1/60 s are up: every second one.
  open_cost_ = 0.005;
  const double start = clock_->now();
  VyrVector<VyrString> models;
  VyrVector<VyrString> textures;
  phase_.LoadObjListResources(list.get(), kResourceSpecs, models, textures, true);
  const double end = clock_->now();
  timer->invalidate();

  ASSERT_GE(runs.size(), 4u);
  double previous = start;
  for (double run : runs) {
    EXPECT_LE(run - previous, 1.0 / 60.0 + 0.02 + 1e-9);  // the budget, overrun by one resource at most
    previous = run;
  }
  EXPECT_LE(end - previous, 1.0 / 60.0 + 1e-9);

  auto* model = VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource("box.pod"));
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->IsLoaded());
  EXPECT_EQ(model->GetReferenceCount(), 1);
  auto* texture = VyrCast<VyrTextureResourceFile>(VyrGlobalResourceSet::FetchResource("t7.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetReferenceCount(), 1);
  EXPECT_FALSE(texture->IsMipmapped());
  EXPECT_FALSE(texture->IsAutoDelete());
  EXPECT_EQ(texture->GetWidth(), 4);

  // Objects activated from the list show the loaded model.
  int cursor = 0;
  phase_.ActivateObjectsTick1D(list.get(), kResourceSpecs, 20, 2, VyrVector3(0, 0, 0), &cursor);
  ASSERT_GE(phase_.GetNumObjects(), 1);
  GameObject* box = phase_.GetObject(0);
  ASSERT_NE(box->model, nullptr);
  EXPECT_EQ(box->model->GetResource(), model);
  box->position = VyrVector3(1, 2, 3);
  box->scale = 2.0f;
  box->Tick(0.0f);
  EXPECT_FLOAT_EQ(box->model->GetTranslation().y, 2.0f);
  EXPECT_EQ(phase_.GetObject(1)->model, nullptr) << "a texture is not a model";
}

}  // namespace
}  // namespace world_test
