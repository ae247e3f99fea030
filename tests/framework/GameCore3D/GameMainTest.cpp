// GameMain's object list: the 256-object limit, tick groups, removal of dead objects, depth sorting
// and clean-up.
#include "framework/GameCore3D/objects/GameMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/framework/GameCore3D/ObjectListFiles.h"
#include "tests/framework/GameCore3D/WorldTestPhase.h"

namespace world_test {
namespace {

using ::testing::ElementsAre;

// Fills the list to its limit of 256 and adds one more. The refused object is destroyed at once,
// as the journal shows, and the count stays the same.
TEST(GameMainObjects, The257thObjectIsRefusedAndDeleted) {
  Journal journal;
  JournalPhase phase(journal);
  for (int i = 0; i < GameMain::kMaxObjects; ++i) ASSERT_NE(phase.Add("o"), nullptr) << i;
  EXPECT_EQ(phase.Add("extra"), nullptr);
  EXPECT_THAT(journal, ElementsAre("deleted extra"));
  EXPECT_EQ(phase.GetNumObjects(), GameMain::kMaxObjects);
  std::unique_ptr<GameObject> none;
  EXPECT_FALSE(phase.addObject(std::move(none), 0));
}

// The objects are added in the order 3, 1, 0, 2 but tick by group. The two added while group 0
// runs are reached in the same pass: late0 after g0, and late1 after g1 in the group that follows.
TEST(GameMainObjects, TickGroupsRunInOrderAndReachObjectsAddedDuringAPass) {
  Journal journal;
  JournalPhase phase(journal);
  phase.Add("g3", 3);
  phase.Add("g1", 1);
  JournalObject* spawner = phase.Add("g0", 0);
  phase.Add("g2", 2);
  spawner->on_tick = [&](JournalObject& self) {
    self.on_tick = nullptr;
    phase.Add("late0", 0);
    phase.Add("late1", 1);
  };
  phase.TickObjects(0.1f);
  EXPECT_THAT(journal, ElementsAre("tick g0", "tick late0", "tick g1", "tick late1", "tick g2", "tick g3"));
}

// Ticking and removal use different orders. The groups tick b (0), c (1), a (3), dead objects
// included; the dead ones then go in list order, a before c.
TEST(GameMainObjects, DeadObjectsGoInListOrderConsumingTheirDefinitionsAndRecords) {
  Journal journal;
  JournalPhase phase(journal);
  const std::unique_ptr<ObjectList> list = objlist_test::Load(objlist_test::Write({objlist_test::Entry(0, 0, 0, 0)}));
  ASSERT_NE(list, nullptr);
  ObjectDef& definition = list->GetDefinition(0);
  definition.flags = ObjectDef::kActive;

  JournalObject* first = phase.Add("a", 3);
  phase.Add("b", 0);
  JournalObject* second = phase.Add("c", 1);
  first->definition = &definition;
  first->dead = true;
  second->dead = true;
  // The records are pushed in the order c, b, a, unlike the object list, so removal has to match
  // them by object and not by index. Only b's record, with the word 2, may remain.
  phase.GetObjectRecords().push_back({second, {1}});
  phase.GetObjectRecords().push_back({phase.GetObject(1), {2}});
  phase.GetObjectRecords().push_back({first, {3}});
  // Drops whatever was logged during the preparation, so the list below covers the tick alone.
  journal.clear();

  phase.TickObjects(0.0f);
  EXPECT_THAT(journal, ElementsAre("tick b", "tick c", "tick a", "killed a", "deleted a", "killed c", "deleted c"));
  // Only `a` was given the definition; its removal replaces the active flag with the consumed one.
  EXPECT_EQ(definition.flags, ObjectDef::kConsumed);
  ASSERT_EQ(phase.GetNumObjects(), 1);
  ASSERT_EQ(phase.GetObjectRecords().size(), 1u);
  EXPECT_EQ(phase.GetObjectRecords()[0].object, phase.GetObject(0));
  EXPECT_EQ(phase.GetObjectRecords()[0].words[0], 2);
}

TEST(GameMainObjects, ZSortIsAscendingAndKeepsEqualDepthsInOrder) {
  Journal journal;
  JournalPhase phase(journal);
  const float depths[] = {-5.0f, -9.0f, -5.0f, -1.0f, -9.0f};
  const char* labels[] = {"p", "q", "r", "s", "t"};
  for (int i = 0; i < 5; ++i) phase.Add(labels[i])->position = VyrVector3(1.0f, 2.0f, depths[i]);
  phase.GetObject(3)->depth_bias = -8.0f;  // s: -1 - 2 - 8 = -11, between q and t by list order
  VyrMatrix view;
  // Moves each z by -2: p and r come to -7, q and t to -11.
  view.TransMatrix(0.0f, 0.0f, -2.0f);
  phase.GetCamera().SetViewMatrix(view);

  phase.ZSortObjects();
  std::string order;
  for (int i = 0; i < phase.GetNumObjects(); ++i) order += phase.GetObject(i)->name.c_str();
  // With s also at -11, the three equal depths keep their list order q, s, t, and p and r follow
  // at -7.
  EXPECT_EQ(order, "qstpr");
  EXPECT_FLOAT_EQ(phase.GetObject(0)->depth, -11.0f);
  EXPECT_FLOAT_EQ(phase.GetObject(2)->depth, -11.0f);
}

// Counts its living instances through a reference to the test's counter. The base destructor is
// virtual, so deleting a record through the base type lowers the count too.
struct Hit : GameMain::MeshHitRecord {
  explicit Hit(int& alive) : alive_(alive) { ++alive_; }
  ~Hit() override { --alive_; }
  int& alive_;
};

TEST(GameMainObjects, CleanUpEmptiesEverything) {
  Journal journal;
  JournalPhase phase(journal);
  phase.Add("a");
  phase.Add("b");
  phase.GetObjectRecords().push_back({phase.GetObject(0), {}});
  int hits_alive = 0;
  phase.AddMeshHitRecord(std::make_unique<Hit>(hits_alive));
  phase.AddMeshHitRecord(std::make_unique<Hit>(hits_alive));
  // Set to a value other than zero so that the reset by CleanUpObjects can be seen.
  phase.MeshHitCounter() = 4;

  phase.CleanUpObjects();
  // There are no "killed" entries: clean-up deletes the objects without the step that dead objects
  // go through in TickObjects.
  EXPECT_THAT(journal, ElementsAre("deleted a", "deleted b"));
  EXPECT_EQ(phase.GetNumObjects(), 0);
  EXPECT_TRUE(phase.GetObjectRecords().empty());
  EXPECT_EQ(phase.GetNumMeshHitRecords(), 0);
  // Shows that the records were destroyed and not merely taken off the list.
  EXPECT_EQ(hits_alive, 0);
  EXPECT_EQ(phase.MeshHitCounter(), 0);
}

}  // namespace
}  // namespace world_test
