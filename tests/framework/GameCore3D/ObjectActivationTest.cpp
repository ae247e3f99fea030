// GameMain::ActivateObjectsTick1D with a play position moving along each axis: the definition's
// cycle free, active, consumed and free again, removal for distance, budgets and cursors, creation
// functions that build nothing, and types outside the game's table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "tests/framework/GameCore3D/ObjectListFiles.h"
#include "tests/framework/GameCore3D/WorldTestPhase.h"
#include "tests/support/VyrLogCapture.h"

namespace world_test {
namespace {

using objlist_test::Entry;
using ::testing::ElementsAre;

// Type 0: within 10, removed beyond 20. Type 1: always. Type 2: builds nothing. Type 3: never.
const GameObjectSpec kSpecs[] = {
    {0, 10.0f, 20.0f, &CreateJournalObject},
    {0, 0.0f, 0.0f, &CreateJournalObject},
    {0, 5.0f, 20.0f, &CreateNothing},
    {0, -1.0f, 0.0f, &CreateJournalObject},
};

// For axis 1 and distance 30 this gives (0.5, 30, 0.75); entries and play positions built here
// differ only along the tested axis.
VyrVector3 Along(int axis, float distance) {
  std::array<float, 3> v{0.5f, -0.25f, 0.75f};  // off-axis values never count
  v[static_cast<std::size_t>(axis)] = distance;
  return VyrVector3(v[0], v[1], v[2]);
}

ObjectListEntry EntryAlong(int axis, int16_t type, float distance, const std::string& name) {
  const VyrVector3 p = Along(axis, distance);
  return Entry(type, p.x, p.y, p.z, "NoModel", name);
}

class Activation : public ::testing::Test {
 protected:
  // The creation journal is reached through a free function and outlives each test, so entries
  // from an earlier test would break the exact matches below.
  void SetUp() override { CreationJournal().clear(); }
  void Load(const std::vector<ObjectListEntry>& entries) {
    list_ = objlist_test::Load(objlist_test::Write(entries));
    ASSERT_NE(list_, nullptr);
  }
  uint16_t Flags(int index) { return list_->GetDefinition(index).flags; }

  test_support::VyrLogCapture log_;
  // Must stay declared before phase_, which is constructed from it; members are initialised in
  // declaration order and destroyed in reverse.
  Journal journal_;
  JournalPhase phase_{journal_};
  std::unique_ptr<ObjectList> list_;
  int cursor_ = 0;
};

class ActivationAlongAxis : public Activation, public ::testing::WithParamInterface<int> {
 protected:
  // The budget of 100 exceeds the one or two definitions loaded by these tests, so only distance
  // and flags decide the outcome.
  void Activate(float at) {
    phase_.ActivateObjectsTick1D(list_.get(), kSpecs, 100, GetParam(), Along(GetParam(), at), &cursor_);
  }
};

TEST_P(ActivationAlongAxis, DefinitionGoesFreeActiveConsumedAndFreeAgain) {
  Load({EntryAlong(GetParam(), 0, 30.0f, "a")});
  Activate(15.0f);  // 15 away: not within 10
  EXPECT_EQ(phase_.GetNumObjects(), 0);
  EXPECT_EQ(Flags(0), 0);

  Activate(21.0f);  // 9 away
  ASSERT_EQ(phase_.GetNumObjects(), 1);
  GameObject* object = phase_.GetObject(0);
  EXPECT_EQ(Flags(0), ObjectDef::kActive);
  // The object points at the list's own definition, not a copy, which is how its death can change
  // the flags there.
  EXPECT_EQ(object->definition, &list_->GetDefinition(0));
  EXPECT_STREQ(object->name.c_str(), "a");
  EXPECT_FLOAT_EQ(object->scale, 1.0f);

  // Setting the mark alone changes nothing in the list; the next TickObjects reports the kill and
  // turns active into consumed.
  object->dead = true;
  phase_.TickObjects(0.0f);
  EXPECT_EQ(Flags(0), ObjectDef::kConsumed);
  EXPECT_THAT(journal_, ElementsAre("killed a"));
  Activate(25.0f);  // near, but consumed
  Activate(12.0f);  // 18 away: not yet beyond 20
  EXPECT_EQ(Flags(0), ObjectDef::kConsumed);
  // Crossing the removal distance clears the flag, but 21 is also outside the activation distance
  // of 10, so nothing is created yet.
  Activate(9.0f);  // 21 away: it may come back
  EXPECT_EQ(Flags(0), 0);
  EXPECT_EQ(phase_.GetNumObjects(), 0);
  Activate(29.0f);
  EXPECT_EQ(phase_.GetNumObjects(), 1);
  EXPECT_EQ(Flags(0), ObjectDef::kActive);
}

TEST_P(ActivationAlongAxis, RemovalForDistanceFreesTheDefinitionWithoutAKill) {
  // Type 1 has zero distances, so "always" is created from 95 away at position 5 and kept when 30
  // away at position 70.
  Load({EntryAlong(GetParam(), 0, 0.0f, "near"), EntryAlong(GetParam(), 1, 100.0f, "always")});
  Activate(5.0f);
  ASSERT_EQ(phase_.GetNumObjects(), 2);
  GameObject* near = phase_.GetObject(0);
  // Records are keyed by object pointer; the removal below must drop the one holding 7 and leave
  // the one holding 8.
  phase_.GetObjectRecords().push_back({near, {7}});
  phase_.GetObjectRecords().push_back({phase_.GetObject(1), {8}});

  // The object's own position counts: moved towards the play position it stays.
  near->position = Along(GetParam(), 60.0f);
  // The object is 10 away and stays, although its definition at 0 is 70 away.
  Activate(70.0f);
  EXPECT_EQ(phase_.GetNumObjects(), 2);
  near->position = Along(GetParam(), 0.0f);
  // Now the object itself is 70 away, beyond 20, so this call deletes it and the pointer near must
  // not be used afterwards.
  Activate(70.0f);
  ASSERT_EQ(phase_.GetNumObjects(), 1);
  EXPECT_STREQ(phase_.GetObject(0)->name.c_str(), "always");
  EXPECT_EQ(Flags(0), 0);
  EXPECT_TRUE(journal_.empty()) << "no objectKilledCallback";
  // Destruction is noted in the creation journal, while kills go to journal_, so the two checks
  // together tell removal from death.
  EXPECT_THAT(CreationJournal(), ElementsAre("deleted near"));
  ASSERT_EQ(phase_.GetObjectRecords().size(), 1u);
  EXPECT_EQ(phase_.GetObjectRecords()[0].words[0], 8);
}

INSTANTIATE_TEST_SUITE_P(Axes, ActivationAlongAxis, ::testing::Values(0, 1, 2));

TEST_F(Activation, BudgetsBoundEachCallAndCursorsPersist) {
  std::vector<ObjectListEntry> entries;
  for (int i = 0; i < 10; ++i) entries.push_back(EntryAlong(2, 0, static_cast<float>(i), "d" + std::to_string(i)));
  Load(entries);
  // With ten definitions and three visits per call the cursor wraps: the fourth call visits 9, 0
  // and 1, giving cursor 2 and only one new object.
  const int expected_cursors[] = {3, 6, 9, 2};
  const int expected_objects[] = {3, 6, 9, 10};
  for (int call = 0; call < 4; ++call) {
    phase_.ActivateObjectsTick1D(list_.get(), kSpecs, 3, 2, Along(2, 0.0f), &cursor_);
    EXPECT_EQ(cursor_, expected_cursors[call]) << call;
    EXPECT_EQ(phase_.GetNumObjects(), expected_objects[call]) << call;
  }
  // Removal: three objects per call from the phase's own cursor.
  int cursor_elsewhere = 0;
  // Ten objects shrink by three per call, the last call taking the one left; at 500 no definition
  // is near enough to be activated again.
  for (const int left : {7, 4, 1, 0}) {
    phase_.ActivateObjectsTick1D(list_.get(), std::span<const GameObjectSpec>(kSpecs, 1), 3, 2, Along(2, 500.0f),
                                 &cursor_elsewhere);
    EXPECT_EQ(phase_.GetNumObjects(), left);
  }
}

TEST_F(Activation, NullCreationsAndUnknownTypesLeaveDefinitionsAlone) {
  std::vector<uint8_t> bytes = objlist_test::Write({EntryAlong(0, 2, 0.0f, "nothing"), EntryAlong(0, 9, 0.0f, "alien"),
                                                    EntryAlong(0, 3, 0.0f, "never"), EntryAlong(0, 4, 0.0f, "minus")});
  // Read as a signed 16-bit value, 0xFFFC is 65532 - 65536 = -4, which tests the lower bound of
  // the type table as 9 tests the upper.
  objlist_test::Put16(bytes, objlist_test::DefinitionAt(3), 0xFFFC);  // type -4
  list_ = objlist_test::Load(bytes);
  ASSERT_NE(list_, nullptr);
  for (int call = 0; call < 3; ++call) phase_.ActivateObjectsTick1D(list_.get(), kSpecs, 10, 0, Along(0, 0.0f), &cursor_);
  EXPECT_EQ(phase_.GetNumObjects(), 0);
  // A creation that yields nothing leaves the definition free, unlike an unknown type, which is
  // marked refused.
  EXPECT_EQ(Flags(0), 0);
  EXPECT_EQ(Flags(2), 0);
  EXPECT_EQ(Flags(1), ObjectDef::kRefused);
  EXPECT_EQ(Flags(3), ObjectDef::kRefused);
  int alien_lines = 0;
  for (const std::string& line : test_support::VyrLogCapture::lines()) {
    alien_lines += line.find("'alien' has type 9, outside the 4 known types") != std::string::npos;
  }
  // Three calls were made, yet the refused definition is reported once.
  EXPECT_EQ(alien_lines, 1);
}

TEST_F(Activation, AFullPhaseDeletesWhatItCannotTakeAndKeepsTheDefinitionFree) {
  Load({EntryAlong(0, 1, 0.0f, "late")});
  // Fills every slot, so the object created for "late" has no place: it is deleted, and its
  // definition stays free rather than active without an object.
  for (int i = 0; i < GameMain::kMaxObjects; ++i) phase_.Add("o");
  phase_.ActivateObjectsTick1D(list_.get(), kSpecs, 10, 0, Along(0, 0.0f), &cursor_);
  EXPECT_EQ(Flags(0), 0);
  EXPECT_THAT(CreationJournal(), ElementsAre("deleted late"));
}

}  // namespace
}  // namespace world_test
