// Blockers placed from object-list entries written with the objlist tool's writer: attributes, the
// sideways motion, the pop cycle, falling over, and a strike with and without flames.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListWriter.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/GameMain.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/LevelResources.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/world/BlockerObject.h"
#include "game/gameplay/world/BlockerWorld.h"
#include "tests/game/gameplay/flight/FlightSounds.h"

namespace {

// Drives BlockerObject directly, without a running level. Entries built in memory are turned into
// bytes by the writer, loaded back as an ObjectList and made into blockers by Build, so each test
// covers the path from stored attributes to behaviour. The timing tests then advance one timer by
// hand and compare offsets and tilt with worked values. The strike tests also need the game
// started and a FakeWorld as owner; they compute a ball's flight, pick the step that crosses the
// blocker and look at what the hit did to ball, blocker and world.
constexpr float kHalfPi = 1.5707964f;

// A phase that is a blocker's world: it counts what the blockers tell it.
class FakeWorld : public GameMain, public BlockerWorld {
 public:
  int Tick(float /*dt*/) override { return 0; }
  void Draw(float /*width*/, float /*height*/) override {}
  void objectKilledCallback(GameObject* /*object*/) override {}
  void PreOpaqueObjectDraw() override {}
  void PreTransparentObjectDraw() override {}
  void PostTransparentObjectDraw() override {}
  // A plain switch: a test sets flames before the strike, and the blocker's call to DisableFlames
  // shows as the flag going back to false.
  bool AreFlamesEnabled() const override { return flames; }
  void DisableFlames() override { flames = false; }
  void KillStreak() override { ++streaks_killed; }
  void OnObstacleHit() override { ++obstacle_hits; }

  bool flames = false;
  int streaks_killed = 0;
  int obstacle_hits = 0;
};

// The true marks a float, so the integer slot stays 0. The flags entry in the attribute test does
// the reverse, with false and its value in the integer slot.
ObjectListAttribute FloatAttribute(const std::string& name, float value) { return {name, true, 0, value}; }

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; a
// test that depends on the list checks it for null itself.
std::unique_ptr<ObjectList> WriteList(const std::vector<ObjectListEntry>& entries) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
  return ObjectList::loadFromBytes("blockers", std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Every blocker here stands 9.15 m out on the middle line, the distance at which Strike looks for
// the crossing step.
ObjectListEntry BlockerEntry(std::vector<ObjectListAttribute> attributes) {
  ObjectListEntry entry;
  entry.type = 1;
  entry.position = {0.0f, 0.0f, 9.15f};
  entry.model = "NoModel";
  entry.name = "wall";
  entry.attributes = std::move(attributes);
  return entry;
}

// The definition points into the list, so tests declare the list before the blocker and the
// blocker is destroyed first. An owner is passed only where a strike has to report to one.
std::unique_ptr<BlockerObject> Build(ObjectList& list, int index, GameMain* owner = nullptr) {
  GameObjectDef definition;
  definition.owner = owner;
  definition.definition = &list.GetDefinition(index);
  definition.list = &list;
  return std::make_unique<BlockerObject>(definition);
}

}  // namespace

TEST(BlockerObjectTest, AttributesTakeTheirDefaultsOrTheirValues) {
  const auto list = WriteList({BlockerEntry({}), BlockerEntry({FloatAttribute("x_base_dimensions", 1.4f),
                                                               FloatAttribute("y_base_dimensions", 2.5f),
                                                               FloatAttribute("left_move_range", 1.0f),
                                                               FloatAttribute("right_move_range", 2.0f),
                                                               FloatAttribute("move_speed", 3.0f),
                                                               FloatAttribute("up_duration", 2.0f),
                                                               FloatAttribute("down_duration", 1.0f),
                                                               FloatAttribute("start_time", 0.5f),
                                                               {"flags", false, 1, 0.0f}})});
  ASSERT_NE(list, nullptr);
  const auto plain = Build(*list, 0);
  EXPECT_FLOAT_EQ(plain->GetWidth(), 0.7f);
  // The default height of 2.0 is stored as 2.0 × 0.9 = 1.8; the second blocker's 2.5 becomes 2.25
  // in the same way.
  EXPECT_FLOAT_EQ(plain->GetHeight(), 1.8f);
  EXPECT_FLOAT_EQ(plain->GetMoveSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(plain->GetLeftLimit(), 0.0f);
  // It has a speed of 1.5 but no range to either side, and speed alone does not make a blocker
  // count as moving.
  EXPECT_FALSE(plain->IsMoving());
  EXPECT_FLOAT_EQ(plain->GetDirection(), 1.0f);
  EXPECT_TRUE(plain->IsUpright());

  const auto set = Build(*list, 1);
  EXPECT_FLOAT_EQ(set->GetWidth(), 1.4f);
  EXPECT_FLOAT_EQ(set->GetHeight(), 2.25f);
  // The range is given as a positive distance and kept as a negative offset.
  EXPECT_FLOAT_EQ(set->GetLeftLimit(), -1.0f);
  EXPECT_FLOAT_EQ(set->GetRightLimit(), 2.0f);
  EXPECT_FLOAT_EQ(set->GetMoveSpeed(), 3.0f);
  EXPECT_FLOAT_EQ(set->GetUpDuration(), 2.0f);
  EXPECT_FLOAT_EQ(set->GetDownDuration(), 1.0f);
  // start_time is where the pop timer begins, so blockers with the same cycle can run out of step
  // with each other.
  EXPECT_FLOAT_EQ(set->GetPopTimer(), 0.5f);
  // The flags value of 1 makes the slide begin toward the left; without it the direction is +1.
  EXPECT_FLOAT_EQ(set->GetDirection(), -1.0f);
  EXPECT_TRUE(set->IsMoving());
}

TEST(BlockerObjectTest, SlidesBetweenItsLimitsAndPausesAtEachTurn) {
  const auto list = WriteList(
      {BlockerEntry({FloatAttribute("left_move_range", 1.0f), FloatAttribute("right_move_range", 0.5f),
                     FloatAttribute("move_speed", 1.0f)})});
  const auto blocker = Build(*list, 0);
  // An unrotated blocker slides along x, so positive offsets go toward +x.
  EXPECT_EQ(blocker->GetMoveDir(), VyrVector3(1, 0, 0));
  blocker->UpdateSidewaysParam(0.25f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), 0.25f);
  // 0.25 + 0.5 would reach 0.75, past the right limit of 0.5. The offset is held at the limit, the
  // direction flips and the pause begins.
  blocker->UpdateSidewaysParam(0.5f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), 0.5f);
  EXPECT_EQ(blocker->GetDirection(), -1.0f);
  EXPECT_FLOAT_EQ(blocker->GetPauseTimer(), 0.2f);
  // Uses up 0.15 of the 0.2 s pause, so the blocker has not moved yet.
  blocker->UpdateSidewaysParam(0.15f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), 0.5f);
  // Only 0.05 s of the pause is left, yet the blocker moves the full 0.1 m: the step that ends the
  // pause counts whole.
  blocker->UpdateSidewaysParam(0.1f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), 0.4f);
  // 0.4 - 2.0 = -1.6 is held at the left limit of -1, and the direction turns positive again.
  blocker->UpdateSidewaysParam(2.0f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), -1.0f);
  EXPECT_EQ(blocker->GetDirection(), 1.0f);
  // A fallen blocker does not slide. The 1.0 s step is longer than the 0.2 s pause, so the pause
  // is not what holds it.
  blocker->SetUpright(false);
  blocker->UpdateSidewaysParam(1.0f);
  EXPECT_FLOAT_EQ(blocker->GetSidewaysOffset(), -1.0f);
}

TEST(BlockerObjectTest, ThePopCycleTipsBackAndRisesAgain) {
  const auto list = WriteList(
      {BlockerEntry({FloatAttribute("up_duration", 2.0f), FloatAttribute("down_duration", 1.0f)}),
       BlockerEntry({FloatAttribute("up_duration", 0.003f), FloatAttribute("down_duration", 0.002f)})});
  const auto blocker = Build(*list, 0);
  struct Step {
    float dt;
    float pitch;  // expected
  };
  // Timer: 1.0 up, 1.75 tipping (e = 0.25), 2.5 lying, 2.9 rising, 3.05 wraps to 0.05 (up).
  const Step steps[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.75f, 0.01f}, {0.4f, 0.5f}, {0.15f, 1.0f}};
  // The steps build on each other: each dt is added to the timer left by the one before, so their
  // order cannot change.
  for (const Step& step : steps) {
    blocker->UpdatePopupTimer(step.dt);
    // A pitch of 1 is upright with no tilt, and the tilt grows to a quarter turn as the pitch
    // nears 0. At 0.75 it is a quarter of π/2; lying uses 0.01, so the blocker never goes quite
    // flat.
    EXPECT_NEAR(blocker->further.x, (1.0f - step.pitch) * kHalfPi, 1e-5f) << blocker->GetPopTimer();
  }
  // The times add up to 3.05, and the cycle of 2.0 + 1.0 takes off 3.0.
  EXPECT_NEAR(blocker->GetPopTimer(), 0.05f, 1e-5f);

  // 0.003 + 0.002 = 0.005 s is too short to count as a cycle, so the timer stays at 0 and nothing
  // tips.
  const auto short_cycle = Build(*list, 1);
  short_cycle->UpdatePopupTimer(0.7f);
  EXPECT_EQ(short_cycle->GetPopTimer(), 0.0f);
  EXPECT_EQ(short_cycle->further.x, 0.0f);
}

TEST(BlockerObjectTest, KnockedDownStaysDownAndStandsAgainWithoutItsCycle) {
  const auto list =
      WriteList({BlockerEntry({FloatAttribute("up_duration", 2.0f), FloatAttribute("down_duration", 1.0f)})});
  const auto blocker = Build(*list, 0);
  blocker->UpdatePopupTimer(0.5f);
  blocker->SetUpright(false);
  EXPECT_FALSE(blocker->IsUpright());
  // Being knocked down moves the timer from 0.5 to 1.5, half a second before the up time of 2.0
  // ends, so the fall uses the cycle's own tipping motion.
  EXPECT_FLOAT_EQ(blocker->GetPopTimer(), 1.5f);
  // Ten seconds in frames of a sixtieth, ample time for the fall to finish; the tilt is then the
  // cycle's lying one, 0.99 of a quarter turn.
  for (int frame = 0; frame < 600; ++frame) blocker->UpdatePopupTimer(1.0f / 60.0f);
  EXPECT_NEAR(blocker->further.x, 0.99f * kHalfPi, 1e-5f);

  // Standing up again clears the tilt at once and sets both durations to zero, so a popping
  // blocker that has been knocked down no longer pops.
  blocker->SetUpright(true);
  EXPECT_TRUE(blocker->IsUpright());
  EXPECT_EQ(blocker->further.x, 0.0f);
  for (int frame = 0; frame < 600; ++frame) blocker->UpdatePopupTimer(1.0f / 60.0f);
  EXPECT_EQ(blocker->further.x, 0.0f);
  EXPECT_EQ(blocker->GetUpDuration() + blocker->GetDownDuration(), 0.0f);
}

TEST(BlockerObjectTest, SyncRecordsRoundTripInFortyBytes) {
  const auto list = WriteList({BlockerEntry({FloatAttribute("right_move_range", 2.0f)})});
  const auto blocker = Build(*list, 0);
  // At the default speed of 1.5, half a second gives an offset of 0.75.
  blocker->UpdateSidewaysParam(0.5f);
  // The caller supplies the object index, and it becomes the record's first byte.
  const BlockerSyncData data = blocker->GetSyncData(3);
  uint8_t record[BlockerSyncData::kRecordSize];
  data.WriteRecord(record);
  EXPECT_EQ(record[0], 3);
  BlockerSyncData read;
  ASSERT_TRUE(read.ReadRecord(record));
  EXPECT_EQ(read.object_index, 3);
  EXPECT_FLOAT_EQ(read.sideways_offset, 0.75f);
  // The record carries the base position; the 0.75 m of slide travels in its own field and is not
  // added in.
  EXPECT_EQ(read.position, VyrVector3(0, 0, 9.15f));
  // Built from the same entry and not yet moved, so its offset can only come from the record.
  const auto copy = Build(*list, 0);
  copy->ApplySyncData(read);
  EXPECT_FLOAT_EQ(copy->GetSidewaysOffset(), 0.75f);
  EXPECT_EQ(copy->GetDirection(), blocker->GetDirection());
  // Replaces the record's last four bytes. Read low byte first they are 0x7F800000, which as a
  // 32-bit float is infinity, and ReadRecord must refuse the record.
  record[39] = 0x7F;
  record[38] = 0x80;
  record[37] = 0x00;
  record[36] = 0x00;
  EXPECT_FALSE(read.ReadRecord(record));
}

class BlockerStrikeTest : public ::testing::Test {
 protected:
  // A strike plays a sound that one of the tests looks for, so the game has to be started first.
  void SetUp() override { flight_test::StartGameQuietly(); }

  // A flight at head height through a blocker 9.15 m out, with the blocker struck on the step that
  // reaches it.
  bool Strike(FakeWorld& world, BlockerObject*& struck_blocker, bool& struck) {
    // List and blocker are kept in the fixture, so the raw pointer handed back stays valid after
    // this returns.
    list_ = WriteList({BlockerEntry({})});
    blocker_ = Build(*list_, 0, &world);
    struck_blocker = blocker_.get();
    // The ball starts 4.85 m in front of the blocker at 20 m/s, so it arrives after about a
    // quarter of a second, drag aside.
    extrapolator_.Extrapolate(&buffer_[0], 160, {0, 1, 14}, {0, 2, -20}, VyrQuaternion(), {0, 20, 0});
    // The walk below stops at the last node still in front of the blocker, so the step to its next
    // node crosses 9.15. The launch must get that far within the buffer, as the loop has no other
    // end.
    node_ = &buffer_[0];
    while (node_->next->position.z > 9.15f) node_ = node_->next;
    // The collision check may rewrite the node, so a copy is taken first for the flaming test to
    // compare with.
    node_->CopyTo(saved_);
    // The result and struck say different things: the result is whether the ball was turned,
    // struck whether the blocker was hit. A flaming ball gives false and true.
    return blocker_->CollisionCheck(extrapolator_, node_, struck);
  }

  // Declared before the blocker so that it is destroyed after it.
  std::unique_ptr<ObjectList> list_;
  std::unique_ptr<BlockerObject> blocker_;
  Kx8BallExtrapolator extrapolator_;
  // The size must match the node count passed to Extrapolate.
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_ = Kx8BallExtrapolator::CreateExtrapolationBuffer(160);
  Kx8BallExtrapolationNode* node_ = nullptr;
  Kx8BallExtrapolationNode saved_;
};

TEST_F(BlockerStrikeTest, AStruckBlockerFallsOverAndTurnsTheBall) {
  FakeWorld world;
  BlockerObject* blocker = nullptr;
  bool struck = false;
  EXPECT_TRUE(Strike(world, blocker, struck));
  EXPECT_TRUE(struck);
  EXPECT_FALSE(blocker->IsUpright());
  EXPECT_EQ(world.streaks_killed, 1);
  EXPECT_EQ(world.obstacle_hits, 1);
  EXPECT_TRUE(flight_test::TakeWasPlaying(SOUND_BLOCKER_HIT));
  // The ball was launched toward negative z, so a positive value means it was sent back.
  EXPECT_GT(node_->velocity.z, 0.0f);
  bool again = false;
  // The same step against the blocker, now down, must not hit twice.
  EXPECT_FALSE(blocker->CollisionCheck(extrapolator_, node_, again));
  EXPECT_FALSE(again);
  // The check must leave the extrapolator's collision response on, because the flight goes on
  // using the same extrapolator.
  EXPECT_TRUE(extrapolator_.IsCollisionResponseEnabled());
}

TEST_F(BlockerStrikeTest, AFlamingBallKnocksTheBlockerDownAndKeepsItsFlight) {
  FakeWorld world;
  world.flames = true;
  BlockerObject* blocker = nullptr;
  bool struck = false;
  EXPECT_FALSE(Strike(world, blocker, struck));
  EXPECT_TRUE(struck);
  EXPECT_FALSE(blocker->IsUpright());
  // One hit uses up the flames, so the next blocker would turn the ball.
  EXPECT_FALSE(world.flames);
  // The streak ends even though the ball flies on.
  EXPECT_EQ(world.streaks_killed, 1);
  EXPECT_EQ(node_->velocity, saved_.velocity);
  EXPECT_EQ(node_->position, saved_.position);
  // The ball was not turned, but the response must be on again for whatever it meets next.
  EXPECT_TRUE(extrapolator_.IsCollisionResponseEnabled());
}

TEST_F(BlockerStrikeTest, TheFigureMeshFollowsTheTeam) {
  // The level's model, as a level's preload creates it under its file name.
  if (VyrGlobalResourceSet::FetchResource("zub_blocker.pod") == nullptr) {
    // Created only if no earlier test has done so. The added reference keeps the model alive for
    // the blocker built below.
    LevelResources::CreateModel("zub_blocker.pod")->AddRef(false);
  }
  ObjectListEntry entry = BlockerEntry({});
  entry.model = "zub_blocker.pod";
  const auto list = WriteList({entry});
  ASSERT_NE(list, nullptr);
  const auto blocker = Build(*list, 0);
  ASSERT_NE(blocker->model, nullptr);
  struct Case {
    int team;
    const char* format;
  };
  // Teams 0 and 1 share one set of figures, 2 and 5 the other. With variant 1, team 0 gives
  // Blocker_01 and team 2 gives Blocker_b_01.
  const Case cases[] = {
      {0, "Blocker_%02d"}, {1, "Blocker_%02d"}, {2, "Blocker_b_%02d"}, {5, "Blocker_b_%02d"}};
  for (const Case& c : cases) {
    // The variant is random, so the test draws it first and then seeds again with the same value.
    // SetTeamColour must make the same draw first, or the two would differ.
    VyrMath::SeedRand(11);
    const int variant = 1 + VyrMath::RandInt(2);
    char name[32];
    std::snprintf(name, sizeof name, c.format, variant);
    VyrMath::SeedRand(11);
    blocker->SetTeamColour(c.team);
    EXPECT_EQ(blocker->GetFigureMesh(), blocker->model->GetMeshIndex(VyrString(name))) << c.team;
    // The comparison above would also hold if both sides were the same negative index, so the mesh
    // has to be a real one.
    EXPECT_GE(blocker->GetFigureMesh(), 0) << c.team;
  }
}
