// Game events: a recorder on every list of the record sees a scripted kick's events in the order
// they were raised; the null entry is skipped; copies of the record reach the same lists; trackers
// that go away take exactly their own subscriptions with them (a stale one is a use after free
// under the address sanitizer).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/common/Statistics.h"
#include "game/gameplay/events/BlockerTracker.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/events/ScoredTarget.h"
#include "tests/game/gameplay/GameEventLists.h"
#include "tests/game/social_fake/BridgeWithFake.h"

namespace {

// Each listener pushes the index of its own list, so `seen` ends up holding the raises in order.
// Listeners point back at this object and the destructor detaches nothing, so the recorder must
// stay where it is, and no list may be raised after it has gone unless DetachAll ran first.
class Recorder {
 public:
  // Subscribes one listener, tagged with its record index, to every list that exists.
  void AttachAll(const GameEvents& events) {
    // The lists differ in argument types, so the lambda takes `auto*` and leaves it to Attach to
    // deduce them from the pointer.
    VisitGameEvents(events, [this](int index, auto* list) { Attach(index, list); });
  }
  // Clearing the closures makes a second call do nothing. `seen` is left alone, so a test can
  // still check it afterwards.
  void DetachAll() {
    for (auto& detach : detachers_) detach();
    detachers_.clear();
  }
  std::vector<int> seen;

 private:
  // The common base lets one vector own listeners of different argument types, and its virtual
  // destructor frees them correctly.
  struct ListenerBase {
    virtual ~ListenerBase() = default;
  };
  template <typename... A>
  struct Listener : ListenerBase {
    Listener(Recorder* r, int i) : recorder(r), index(i) {}
    void On(A...) { recorder->seen.push_back(index); }
    Recorder* recorder;
    int index;
  };

  template <typename... A>
  void Attach(int index, event_detail::EventOf<A...>* list) {
    auto listener = std::make_unique<Listener<A...>>(this, index);
    list->AddMethod(listener.get(), &Listener<A...>::On);
    // The raw pointer is taken before ownership moves into `listeners_`. The listener sits on the
    // heap, so its address holds when that vector grows. The closure needs a plain pointer because
    // std::function requires a copyable callable.
    Listener<A...>* raw = listener.get();
    detachers_.push_back([list, raw] { list->RemoveMethod(raw, &Listener<A...>::On); });
    listeners_.push_back(std::move(listener));
  }

  std::vector<std::unique_ptr<ListenerBase>> listeners_;
  std::vector<std::function<void()>> detachers_;
};

class ScoredTargetStub : public ScoredTarget {
 public:
  int GetOwningPlayer() const override { return 0; }
  float GetMovementSpeed() const override { return 0.0f; }
};

}  // namespace

TEST(GameEvents, RecordStartsNullAndCopiesEveryPointer) {
  GameEvents empty;
  int visited = 0;
  VisitGameEvents(empty, [&visited](int, auto*) { ++visited; });
  EXPECT_EQ(visited, 0);

  GameEventLists lists;
  const GameEvents record = lists.Record();
  const GameEvents copy(record);
  std::vector<int> indices;
  VisitGameEvents(copy, [&indices](int index, auto*) { indices.push_back(index); });
  std::vector<int> expected;
  for (int i = 0; i < 22; ++i) {
    // Indices run from 0 to 21 with 6 left out, so 21 lists are expected, in ascending order.
    if (i != 6) expected.push_back(i);
  }
  EXPECT_EQ(indices, expected);
  EXPECT_EQ(copy.world.unused, nullptr);
  EXPECT_EQ(copy.mode.lives_changed, &lists.lives_changed);
  EXPECT_EQ(copy.world.kick_timed_out, &lists.kick_timed_out);
}

TEST(GameEvents, RecorderSeesAScriptedKickInRaiseOrder) {
  GameEventLists lists;
  Recorder recorder;
  recorder.AttachAll(lists.Record());
  const KickInfo kick = KickFrom(0, 18.0f);
  GoalTrackerInfo info;
  ScoredTargetStub target;
  const LivesInfo lives{2, 3};

  lists.restart();
  lists.score_changed(ScoreInfo{});
  lists.new_kick(kick);
  lists.ball_kicked();
  lists.obstacle_hit();
  lists.kill_streak(0);
  lists.glory_camera_enabled(GloryCameraInfo{true});
  lists.goal_converted(kick);
  lists.sweet_goal_converted(kick);
  lists.tracker_info(info);
  lists.score_increase(ScoreAdditionInfo{0, 10, 2});
  lists.multiplier_changed(2);
  lists.kick_finished(info);
  lists.new_kick(kick);
  lists.goal_missed(kick);
  lists.sweet_goal_not_converted(kick);
  lists.target_hit(&target);
  lists.bullseye_hit(&target);
  lists.kill_bullseye_streak(0);
  lists.kick_timed_out();
  lists.lives_changed(lives);
  lists.game_over();

  // World lists hold indices 0 to 10 and mode lists 11 to 21. `new_kick` is raised twice, so 2
  // appears twice and 21 lists give 22 entries.
  EXPECT_EQ(recorder.seen,
            (std::vector<int>{11, 13, 2, 5, 8, 7, 9, 0, 16, 3, 12, 14, 4, 2, 1, 17, 19, 18, 21, 10, 20, 15}));
  recorder.DetachAll();
  lists.game_over();
  // The extra game_over after detaching must not add a 23rd entry.
  EXPECT_EQ(recorder.seen.size(), 22u);
}

class TrackerSubscriptions : public BridgeWithFake {
 protected:
  // The statistics are one shared instance, so counts left by an earlier test would spoil the
  // totals checked below.
  TrackerSubscriptions() { Statistics::GetInstance().Reset(); }
};

TEST_F(TrackerSubscriptions, DestroyedTrackersLeaveTheOthersSubscribed) {
  GameEventLists lists;
  const GameEvents events = lists.Record();
  Recorder recorder;
  recorder.AttachAll(events);
  GoalTracker kept(1);
  kept.SetupGameEvents(events);
  auto goal_gone = std::make_unique<GoalTracker>(1);
  goal_gone->SetupGameEvents(events);
  auto score_kept = std::make_unique<ScoreTracker>(1, events);
  auto score_gone = std::make_unique<ScoreTracker>(1, events);
  BlockerTracker blocker_kept;
  blocker_kept.SetupGameEvents(events);
  auto blocker_gone = std::make_unique<BlockerTracker>();
  blocker_gone->SetupGameEvents(events);

  // Each destroyed tracker has a twin of its type on the same lists. If a removal took the twin's
  // subscription, or left its own behind, the counts below would change.
  goal_gone.reset();
  score_gone.reset();
  blocker_gone.reset();

  const KickInfo kick = KickFrom(0, 15.0f);
  ScoredTargetStub target;
  lists.new_kick(kick);
  lists.obstacle_hit();
  lists.goal_converted(kick);
  lists.sweet_goal_converted(kick);
  lists.target_hit(&target);
  lists.bullseye_hit(&target);
  lists.kill_streak(0);
  lists.kill_bullseye_streak(0);
  lists.score_increase(ScoreAdditionInfo{0, 5, 1});
  lists.sweet_goal_not_converted(kick);
  lists.goal_missed(kick);
  lists.restart();

  EXPECT_EQ(recorder.seen.size(), 12u);
  EXPECT_EQ(kept.records[0].kicks, 0);      // the restart came last
  EXPECT_FALSE(kept.records[0].converted);  // cleared by the miss, kept by the restart
  EXPECT_EQ(score_kept->GetEntry(0)->best, 5);
  // One hit followed the new kick, and the restart leaves the count of hits in this kick alone.
  EXPECT_EQ(blocker_kept.GetHitsThisKick(), 1);
  EXPECT_EQ(Statistics::GetInstance().num_blockers_struck, 1);  // one tracker counted the hit
  // Both goal trackers would add to this shared total, so a subscription left by the destroyed one
  // would make it 2.
  EXPECT_EQ(Statistics::GetInstance().total_converts, 1);
}

TEST_F(TrackerSubscriptions, TrackersOnARecordWithMissingListsSubscribeToTheRest) {
  GameEventLists lists;
  GameEvents partial = lists.Record();
  // A default mode record is all null pointers, so the trackers have to check each list before
  // they subscribe to it or unsubscribe from it.
  partial.mode = GameModeEvents();
  partial.world.obstacle_hit = nullptr;
  {
    GoalTracker goals(1);
    goals.SetupGameEvents(partial);
    ScoreTracker scores(1, partial);
    BlockerTracker blockers;
    blockers.SetupGameEvents(partial);
    lists.goal_converted(KickFrom(0, 12.0f));
    EXPECT_EQ(goals.records[0].goals, 1);
  }
  // The trackers' scope has ended, so these raises must find no subscriber of theirs. One left
  // behind would call into a dead object.
  lists.goal_converted(KickFrom(0, 12.0f));
  lists.new_kick(KickFrom(0, 12.0f));
}
