// The kick states' machine: queued changes take effect at the next run, additions before removals,
// and states added during a run wait for the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/world/MultiStateMachine.h"

namespace {

// Checks a state machine whose states are member functions of the object holding it. The recorder
// notes which state ran in which frame, and First swaps itself for Second from inside its own run.
// The tests compare those notes and the active set, as queued changes show only after Run.
struct Recorder {
  using Machine = MultiStateMachine<Recorder, int>;

  void First(int frame) {
    calls.push_back("first " + std::to_string(frame));
    machine.Remove(&Recorder::First);
    machine.Add(&Recorder::Second);
  }
  void Second(int frame) { calls.push_back("second " + std::to_string(frame)); }

  Machine machine;
  std::vector<std::string> calls;
};

}  // namespace

TEST(MultiStateMachineTest, ChangesQueuedByAStateTakeEffectAtTheNextRun) {
  Recorder recorder;
  recorder.machine.Add(&Recorder::First);
  EXPECT_FALSE(recorder.machine.Has(&Recorder::First)) << "nothing is active before a run";
  // Frame 0 runs First, which queues its own removal and Second; frame 1 applies both before
  // calling, so Second starts there.
  for (int frame = 0; frame < 3; ++frame) recorder.machine.Run(recorder, frame);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first 0", "second 1", "second 2"}));
  EXPECT_TRUE(recorder.machine.Has(&Recorder::Second));
  EXPECT_FALSE(recorder.machine.Has(&Recorder::First));
}

TEST(MultiStateMachineTest, AdditionsComeBeforeRemovalsAndRemoveOneEntryEach) {
  Recorder recorder;
  Recorder::Machine& machine = recorder.machine;
  machine.Add(&Recorder::Second);
  machine.Add(&Recorder::Second);
  // Takes away one of the two equal entries, so frame 0 records one call.
  machine.Remove(&Recorder::Second);
  machine.Run(recorder, 0);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"second 0"}));
  machine.Remove(&Recorder::First);  // not active: nothing to remove
  machine.Run(recorder, 1);
  EXPECT_EQ(machine.GetActive().size(), 1u);
  machine.Add(&Recorder::First);
  machine.Clear();
  machine.Run(recorder, 2);
  // Still the calls of frames 0 and 1: Clear dropped the queued First along with the active
  // Second.
  EXPECT_EQ(recorder.calls.size(), 2u);
  EXPECT_TRUE(machine.GetActive().empty());
}
