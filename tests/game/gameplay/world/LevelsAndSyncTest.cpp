// Levels loaded into the world through its object table, and the moving blockers' sync records.
#include <algorithm>
#include <array>

#include "game/gameplay/world/BallPosition.h"
#include "game/gameplay/world/BlockerObject.h"
#include "game/gameplay/world/GloryCamBounds.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

// Finds `text` anywhere within a line, so callers can leave out what surrounds it.
bool Logged(const std::string& text) {
  const auto& log = GameTestContext::log();
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Finds a level with sliding blockers by trying the bundled ones, so the tests do not depend on a
// particular level number.
class LevelsAndSyncTest : public WorldFixture {
 protected:
  // The first suddendeath level with `moving` or more sliding blockers, loaded; false when none.
  bool LoadLevelWithMovingBlockers(int moving) {
    LevelInfo set(LevelInfo::kSuddenDeath);
    // The set has to know its number of levels before it is preloaded and searched.
    set.SetNumLevels(LevelInfo::GetBundledLevelCount(LevelInfo::kSuddenDeath));
    world->PreloadLevels(set);
    for (int index = 0; index < set.GetNumLevels(); ++index) {
      world->LoadLevel(set, index);
      // Returns with the matching level still loaded, which is what the callers go on to use.
      if (static_cast<int>(MovingBlockers().size()) >= moving) return true;
    }
    return false;
  }
  // Indices into the world's object table in rising order, the same numbers the sync records
  // carry. Loading another level makes them stale.
  std::vector<int> MovingBlockers() const {
    std::vector<int> indices;
    for (int i = 0; i < world->GetNumObjects(); ++i) {
      const auto* blocker = dynamic_cast<const BlockerObject*>(world->GetObject(i));
      if (blocker != nullptr && blocker->IsMoving()) indices.push_back(i);
    }
    return indices;
  }
  // The cast is to a reference, so an index of another type of object throws instead of giving
  // null.
  BlockerObject& BlockerAt(int index) { return dynamic_cast<BlockerObject&>(*world->GetObject(index)); }
};

}  // namespace

TEST_F(LevelsAndSyncTest, EveryLevelOfTheFourSetsLoadsIntoTheWorld) {
  for (const char* name :
       {LevelInfo::kSuddenDeath, LevelInfo::kTimeAttack, LevelInfo::kPractice, LevelInfo::kTutorial}) {
    SCOPED_TRACE(name);
    StopWorld();
    StartWorld();
    LevelInfo set(name);
    set.SetNumLevels(LevelInfo::GetBundledLevelCount(name));
    ASSERT_GT(set.GetNumLevels(), 0);
    world->PreloadLevels(set);
    ASSERT_EQ(world->GetNumPreloadedLevels(), set.GetNumLevels());
    int blockers = 0;
    for (int index = 0; index < set.GetNumLevels(); ++index) {
      // Cleared for each level, so the message looked for below must come from this load.
      GameTestContext::ClearLog();
      world->LoadLevel(set, index);
      const Level level(set, index);
      EXPECT_TRUE(Logged("GameWorld::LoadLevel loaded " + std::string(level.GetFileName().c_str()))) << index;
      for (int i = 0; i < world->GetNumObjects(); ++i) {
        const GameObject* object = world->GetObject(i);
        blockers += dynamic_cast<const BlockerObject*>(object) != nullptr ? 1 : 0;
        EXPECT_TRUE(dynamic_cast<const BlockerObject*>(object) != nullptr ||
                    dynamic_cast<const BallPosition*>(object) != nullptr ||
                    dynamic_cast<const GloryCamBounds*>(object) != nullptr)
            << "object of type " << object->type;
      }
    }
    // Practice is excused: its levels need not contain a blocker.
    if (std::string(name) != LevelInfo::kPractice) {
      EXPECT_GT(blockers, 0);
    }
    // One past the first index out of range: in a set of 10, index 11 wraps to 1.
    world->LoadLevel(set, set.GetNumLevels() + 1);
    EXPECT_EQ(world->GetCurrentLevel(), 1) << "the index wraps round the set";
  }
}

TEST_F(LevelsAndSyncTest, ALevelWithoutAListLeavesThePitchEmpty) {
  LevelInfo set(LevelInfo::kTutorial);
  set.SetNumLevels(LevelInfo::GetBundledLevelCount(LevelInfo::kTutorial));
  world->PreloadLevels(set);
  world->LoadLevel(set, 0);
  // Something must be on the pitch first, or finding it empty below would prove nothing.
  ASSERT_GT(world->GetNumObjects(), 0);
  const Level missing(LevelInfo("nosuchset"), 0);
  // A failed load returns false and still clears the objects of the level before.
  EXPECT_FALSE(world->LoadLevel(missing));
  EXPECT_EQ(world->GetNumObjects(), 0);
}

TEST_F(LevelsAndSyncTest, ClearingOneTypeKeepsTheOthers) {
  ASSERT_TRUE(LoadLevelWithMovingBlockers(1));
  const int all = world->GetNumObjects();
  int blockers = 0;
  // Counted by the type field, the same key the clearing goes by.
  for (int i = 0; i < all; ++i) blockers += world->GetObject(i)->type == GameWorld::kBlockerType ? 1 : 0;
  world->ClearLevelObjectsOfType(GameWorld::kBlockerType);
  EXPECT_EQ(world->GetNumObjects(), all - blockers);
  EXPECT_EQ(world->GetFirstGameObjectOfType(GameWorld::kBlockerType), nullptr);
}

TEST_F(LevelsAndSyncTest, SyncRecordsCarryOnlyMovingBlockersAndEndWithMinusOne) {
  ASSERT_TRUE(LoadLevelWithMovingBlockers(1));
  const std::vector<int> moving = MovingBlockers();
  std::array<BlockerSyncData, 8> records;
  world->GetBlockerSyncPackets(records.data(), static_cast<int>(records.size()));
  // The level may have more moving blockers than there are records, in which case no end marker is
  // written.
  const std::size_t filled = std::min(moving.size(), records.size());
  for (std::size_t i = 0; i < filled; ++i) EXPECT_EQ(records[i].object_index, moving[i]);
  // The whole unused rest is marked, not just the first record after the data.
  for (std::size_t i = filled; i < records.size(); ++i)
    EXPECT_EQ(records[i].object_index, BlockerSyncData::kEndOfArray);
  // A short array takes only what fits.
  BlockerSyncData one;
  // With room for one record the blocker takes it and no marker follows, so a reader must also go
  // by the count.
  world->GetBlockerSyncPackets(&one, 1);
  EXPECT_EQ(one.object_index, moving[0]);
}

TEST_F(LevelsAndSyncTest, ARecordReadBackRestoresTheBlocker) {
  ASSERT_TRUE(LoadLevelWithMovingBlockers(1));
  const int index = MovingBlockers()[0];
  // Lets the blocker move away from its starting state before it is recorded.
  runner->Play("", 20);
  std::array<BlockerSyncData, 2> sent;
  world->GetBlockerSyncPackets(sent.data(), 2);
  ASSERT_EQ(sent[0].object_index, index);
  // Across the wire, field by field.
  std::array<uint8_t, BlockerSyncData::kRecordSize> wire{};
  // Writing and reading back goes through a buffer of exactly kRecordSize bytes; the equalities
  // below are exact, so no precision may be lost on the way.
  sent[0].WriteRecord(wire.data());
  BlockerSyncData received;
  ASSERT_TRUE(received.ReadRecord(wire.data()));
  BlockerObject& blocker = BlockerAt(index);
  const float offset = blocker.GetSidewaysOffset();
  const float pause = blocker.GetPauseTimer();
  const float direction = blocker.GetDirection();
  runner->Play("", 37);
  // The blocker must have moved on by now, or restoring the old offset would be invisible.
  ASSERT_NE(blocker.GetSidewaysOffset(), offset);
  // A default record serves as the end marker.
  const BlockerSyncData received_array[] = {received, BlockerSyncData{}};
  world->SyncBlockersFromPackets(received_array, 2);
  EXPECT_EQ(blocker.GetSidewaysOffset(), offset);
  EXPECT_EQ(blocker.GetPauseTimer(), pause);
  EXPECT_EQ(blocker.GetDirection(), direction);
  EXPECT_EQ(blocker.position, sent[0].position);
}

TEST_F(LevelsAndSyncTest, RecordsNamingNoBlockerChangeNothing) {
  ASSERT_TRUE(LoadLevelWithMovingBlockers(1));
  const int count = world->GetNumObjects();
  int not_blocker = -1;
  for (int i = 0; i < count && not_blocker < 0; ++i) {
    if (world->GetObject(i)->type != GameWorld::kBlockerType) not_blocker = i;
  }
  std::vector<BlockerSyncData> records;
  // Just past the table, far past it, negative without being the end marker, the smallest int, and
  // a valid index of some other object. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int.
  for (int index : {count, count + 1000, -2, -2147483647 - 1, not_blocker}) {
    // not_blocker stays -1 when the level holds blockers alone. As a record that would be the end
    // marker and would stop the reading there.
    if (index == -1) continue;
    BlockerSyncData record;
    record.object_index = index;
    // Values no object is expected to have, so one record wrongly applied would stand out.
    record.sideways_offset = 123.0f;
    record.position = VyrVector3(99.0f, 99.0f, 99.0f);
    records.push_back(record);
  }
  records.push_back(BlockerSyncData{});
  std::vector<VyrVector3> before;
  // Positions are compared for the whole table, since a bad index could touch an object that is
  // not a blocker.
  for (int i = 0; i < count; ++i) before.push_back(world->GetObject(i)->position);
  world->SyncBlockersFromPackets(records.data(), static_cast<int>(records.size()));
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(world->GetObject(i)->position, before[static_cast<std::size_t>(i)]) << i;
  for (int index : MovingBlockers()) EXPECT_NE(BlockerAt(index).GetSidewaysOffset(), 123.0f);
}

TEST_F(LevelsAndSyncTest, ReadingStopsAtTheEndMarkerAndAtTheCount) {
  ASSERT_TRUE(LoadLevelWithMovingBlockers(1));
  const int index = MovingBlockers()[0];
  BlockerSyncData moved;
  moved.object_index = index;
  moved.sideways_offset = 0.25f;
  moved.pause_timer = 0.5f;
  moved.direction = -1.0f;
  const BlockerSyncData after_end[] = {BlockerSyncData{}, moved};
  // The valid record comes after the end marker and must not be reached.
  world->SyncBlockersFromPackets(after_end, 2);
  EXPECT_NE(BlockerAt(index).GetSidewaysOffset(), 0.25f);
  // The same record with a count of zero must be ignored as well.
  world->SyncBlockersFromPackets(&moved, 0);
  EXPECT_NE(BlockerAt(index).GetSidewaysOffset(), 0.25f);
  // The count alone ends the reading here. This also shows that the record was good, so the two
  // refusals above were due to the marker and the count.
  world->SyncBlockersFromPackets(&moved, 1);
  EXPECT_EQ(BlockerAt(index).GetSidewaysOffset(), 0.25f);
  EXPECT_EQ(BlockerAt(index).GetDirection(), -1.0f);
}

TEST_F(LevelsAndSyncTest, ALevelsGloryBoundsReachTheGloryCameraAtTheNextKick) {
  LevelInfo set(LevelInfo::kTutorial);
  set.SetNumLevels(LevelInfo::GetBundledLevelCount(LevelInfo::kTutorial));
  world->PreloadLevels(set);
  world->LoadLevel(set, 2);
  ASSERT_NE(world->GetFirstGameObjectOfType(GloryCamBounds::kObjectType), nullptr);
  // Loading a level does not set the camera by itself in this test; the bounds are checked after
  // the next set-up.
  world->SetupNewKick(VyrVector3(0.0f, 0.0f, 20.0f), VyrVector3::ZERO);
  // A reference, so the later checks see the values after the second set-up.
  const GloryCam& glory = world->GetGloryCam();
  EXPECT_FLOAT_EQ(glory.GetFieldOfView(), 40.0f);
  EXPECT_EQ(glory.GetTriggerZone(), VyrVector3(8.0f, 0.0f, 6.0f));
  // The zone holds on both sides of the centre and includes its edge: x of -8 counts as within 8.
  // The height of 1 is ignored, although the zone's y is 0.
  EXPECT_TRUE(glory.IsInTriggerZone(VyrVector3(-8.0f, 1.0f, 6.0f)));
  // Central, but 6.5 lies beyond the zone's depth of 6.
  EXPECT_FALSE(glory.IsInTriggerZone(VyrVector3(0.0f, 1.0f, 6.5f)));
  // A level without bounds brings the defaults back.
  world->LoadLevel(set, 0);
  // Confirms that the first level has no bounds, so the defaults below cannot come from an object.
  ASSERT_EQ(world->GetFirstGameObjectOfType(GloryCamBounds::kObjectType), nullptr);
  world->SetupNewKick(VyrVector3(0.0f, 0.0f, 20.0f), VyrVector3::ZERO);
  EXPECT_FLOAT_EQ(glory.GetFieldOfView(), GloryCam::kDefaultFieldOfView);
  EXPECT_EQ(glory.GetTriggerZone(), GloryCam::kDefaultTriggerZone);
  EXPECT_EQ(glory.GetPosition(), GloryCam::kDefaultPosition);
}
