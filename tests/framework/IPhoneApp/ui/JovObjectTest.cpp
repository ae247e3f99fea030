// JovObject: the local transform's order and the anchor, absolute transforms through the tree,
// the box, drawing order with hidden nodes, visibility and colour down the tree, child access, and
// the functor pass (late additions, removal inside a call, finished functors deleted).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/widgets/JovBaseBehaviour.h"

namespace {

VyrVector3 Apply(const VyrMatrix& matrix, float x, float y) {
  return matrix.TransformPos(VyrVector3(x, y, 0.0f));
}

void ExpectPoint(const VyrVector3& actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST(JovObject, AnchorRotationScaleThenPosition) {
  struct Case {
    const char* label;
    VyrVector3 alignment, scale, rotation;
    float corner_x, corner_y;  // where local (0,0) lands
    float far_x, far_y;        // where local (width,height) lands
  };
  // A 40×20 box placed at (100, 50).
  const Case cases[] = {
      {"origin", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 100, 50, 140, 70},
      {"centred", {0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0}, 80, 40, 120, 60},
      {"top-left at the position", {0, 1, 0}, {1, 1, 1}, {0, 0, 0}, 100, 30, 140, 50},
      {"scaled about the anchor", {0.5f, 0.5f, 0}, {2, 2, 1}, {0, 0, 0}, 60, 30, 140, 70},
      {"quarter turn about the anchor", {0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 1.5707963f}, 110, 30, 90, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    JovObject node;
    node.SetDimensions({40, 20, 0});
    node.SetAlignment(c.alignment);
    node.SetScale(c.scale);
    node.SetRotation(c.rotation);
    node.SetPosition({100, 50, 0});
    ExpectPoint(Apply(node.GetLocalTransform(), 0, 0), c.corner_x, c.corner_y);
    ExpectPoint(Apply(node.GetLocalTransform(), 40, 20), c.far_x, c.far_y);
  }
}

TEST(JovObject, TickComposesTransformsDownTheTreeAndBuildsTheBox) {
  JovObject root;
  root.SetPosition({10, 20, 0});
  auto* child = new JovObject();
  child->SetPosition({5, 5, 0});
  child->SetDimensions({30, 10, 0});
  root.AddObject(child);
  EXPECT_EQ(child->GetParent(), &root);
  root.Tick(0.016f);
  ExpectPoint(Apply(child->GetAbsoluteTransform(), 0, 0), 15, 25);
  const JovObject::JovBox& box = child->GetBox();
  ExpectPoint(box.corners[3], 30, 10);
  EXPECT_TRUE(box.IsPointInside({30, 10, 5}));  // edges inclusive, z ignored
  EXPECT_TRUE(box.IsPointInside({0, 0, 0}));
  EXPECT_FALSE(box.IsPointInside({30.01f, 5, 0}));
  JovObject::JovBox moved = box;
  moved.TransformVerts(child->GetAbsoluteTransform());
  ExpectPoint(moved.corners[0], 15, 25);
}

// Records the order in which nodes draw their own content.
class Marker : public JovObject {
 public:
  Marker(std::string name, std::vector<std::string>* drawn) : name_(std::move(name)), drawn_(drawn) {}
  void DrawSpecific(JovDrawTraversalState&) override { drawn_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* drawn_;
};

TEST(JovObject, AHiddenParentStillDrawsItsChildren) {
  std::vector<std::string> drawn;
  Marker root("root", &drawn);
  auto* parent = new Marker("parent", &drawn);
  auto* first = new Marker("first", &drawn);
  auto* second = new Marker("second", &drawn);
  root.AddObject(parent);
  parent->AddObject(first);
  parent->AddObject(second);
  JovObject::JovDrawTraversalState state;

  parent->SetVisible(false, false);
  root.Draw(state);
  EXPECT_EQ(drawn, (std::vector<std::string>{"root", "first", "second"}));

  drawn.clear();
  parent->SetVisible(false, true);  // the recursive form hides the subtree
  root.Draw(state);
  EXPECT_EQ(drawn, (std::vector<std::string>{"root"}));

  drawn.clear();
  root.SetChildrenVisible(true, true);
  root.Draw(state);
  EXPECT_EQ(drawn, (std::vector<std::string>{"root", "parent", "first", "second"}));
}

TEST(JovObject, ChildrenByIndexAndRemoval) {
  JovObject root;
  auto* a = new JovObject();
  auto* b = new JovObject();
  root.AddObject(a);
  root.AddObject(b);
  EXPECT_EQ(root.GetObject(0), a);
  EXPECT_EQ(root.GetObject(1), b);
  EXPECT_EQ(root.GetObject(2), nullptr);
  EXPECT_EQ(root.GetObject(-1), nullptr);
  root.RemoveObject(a);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(root.GetObject(0), b);
  root.RemoveObject(a);  // absent: nothing
  EXPECT_EQ(root.GetNumberOfObjects(), 1);
  delete a;  // handed back by RemoveObject
}

TEST(JovObject, ColourAndAlphaReachTheSubtreeOnlyWhenRecursive) {
  JovObject root;
  auto* child = new JovObject();
  root.AddObject(child);
  root.SetColour(VyrColour(0.5f, 0.5f, 0.5f, 1.0f), false);
  EXPECT_FLOAT_EQ(child->GetColour().r, 1.0f);
  root.SetAlpha(0.25f, true);
  EXPECT_FLOAT_EQ(root.GetColour().r, 0.5f);
  EXPECT_FLOAT_EQ(root.GetColour().a, 0.25f);
  EXPECT_FLOAT_EQ(child->GetColour().r, 0.5f);
  EXPECT_FLOAT_EQ(child->GetColour().a, 0.25f);
}

// Runs a step on each tick; finishes after its first tick when `finishes`, else never (a loop);
// counts its deletions.
class StepFunctor : public JovBaseFunctor {
 public:
  StepFunctor(std::function<void(JovObject*)> step, int* deleted, bool finishes)
      : JovBaseFunctor(0.0f, 0.0f, finishes ? kOnce : kLoop), step_(std::move(step)), deleted_(deleted) {}
  ~StepFunctor() override { ++*deleted_; }
  int ticks = 0;

 protected:
  // Counts after the step, so a functor deleted by its own step is caught touching itself.
  void SetFunction(float, JovObject* owner) override {
    step_(owner);
    ++ticks;
  }

 private:
  std::function<void(JovObject*)> step_;
  int* deleted_;
};

TEST(JovObject, FunctorsAddedDuringATickWaitForTheNext) {
  int deleted = 0;  // outlives the node, whose end deletes the functor left
  JovObject node;
  StepFunctor* late = nullptr;
  auto* adder = new StepFunctor(
      [&](JovObject* owner) {
        late = new StepFunctor([](JovObject*) {}, &deleted, false);
        owner->AddFunctor(late);
      },
      &deleted, true);
  node.AddFunctor(adder);
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);  // pending until the next tick
  node.Tick(0.1f);
  EXPECT_EQ(deleted, 1);  // the adder finished and went
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->ticks, 0);
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);
  node.Tick(0.1f);
  EXPECT_EQ(late->ticks, 1);
  EXPECT_EQ(node.GetNumberOfFunctors(), 1);
}

TEST(JovObject, RemovingAllFunctorsInsideACallEndsThePass) {
  JovObject node;
  int deleted = 0;
  int after_ticks = 0;
  auto* after = new StepFunctor(
      [&](JovObject*) { ++after_ticks; }, &deleted, true);
  auto* clearer = new StepFunctor(
      [](JovObject* owner) { owner->RemoveAllFunctors(); }, &deleted, true);
  node.AddFunctor(clearer);
  node.AddFunctor(after);
  node.Tick(0.1f);  // AddressSanitizer: the clearer is not deleted while it runs
  EXPECT_EQ(after_ticks, 0);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(node.GetNumberOfFunctors(), 0);
}

// Counts what the node passes on.
class CountingBehaviour : public JovBaseBehaviour {
 public:
  explicit CountingBehaviour(std::vector<std::string>* log) : log_(log) {}
  ~CountingBehaviour() override { log_->push_back("deleted"); }
  void Tick(float) override { log_->push_back("tick"); }
  void Enable() override { log_->push_back("enable"); }
  void Disable() override { log_->push_back("disable"); }

 private:
  std::vector<std::string>* log_;
};

TEST(JovObject, BehavioursTickAndFollowTheSubtreesActivity) {
  std::vector<std::string> log;
  JovObject root;
  auto* child = new JovObject();
  root.AddObject(child);
  child->AddBehaviour(new CountingBehaviour(&log));
  root.Tick(0.1f);
  root.SetChildrenActive(false);
  root.SetChildrenActive(true);
  child->RemoveAllBehaviours();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "disable", "enable", "deleted"}));
}

// Notes each tick and its deletion under a name, and runs an action (once) inside its tick.
class ScriptedBehaviour : public JovBaseBehaviour {
 public:
  ScriptedBehaviour(std::vector<std::string>* log, std::string name, std::function<void()> action = nullptr)
      : log_(log), name_(std::move(name)), action_(std::move(action)) {}
  ~ScriptedBehaviour() override { log_->push_back(name_ + " gone"); }
  void Tick(float) override {
    log_->push_back(name_ + " tick");
    if (std::function<void()> action = std::exchange(action_, nullptr)) action();
  }
  void Enable() override {}
  void Disable() override {}

 private:
  std::vector<std::string>* log_;
  std::string name_;
  std::function<void()> action_;
};

TEST(JovObject, DeletingANodeTakesItOutOfItsParent) {
  std::vector<std::string> log;
  JovObject root;
  auto* doomed = new JovObject();
  auto* kept = new JovObject();
  root.AddObject(doomed);
  root.AddObject(kept);
  kept->AddBehaviour(new ScriptedBehaviour(&log, "kept"));
  delete doomed;
  EXPECT_EQ(root.GetNumberOfObjects(), 1);
  EXPECT_EQ(root.GetObject(0), kept);
  root.Tick(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"kept tick"});

  // Children handed back all at once no longer name the parent they left.
  auto* orphan = new JovObject();
  {
    JovObject parent;
    parent.AddObject(orphan);
    parent.RemoveAllObjects();
  }
  EXPECT_EQ(orphan->GetParent(), nullptr);
  delete orphan;
}

// A tick that changes the tree it is walking: nodes added during the walk start with the next
// tick; a deleted node ticks no further, nor do its remaining behaviours; a deleted root ends the
// walk.
TEST(JovObject, ATickMayChangeTheTreeItWalks) {
  using Action = std::function<void(JovObject*, JovObject*, JovObject*)>;  // root, first, second
  struct Case {
    const char* what;
    Action action;
    std::vector<std::string> tick;  // what the tick in which the action runs logs
    bool root_survives;
    bool adds;  // a node with an "added" behaviour, which ticks from the next tick on
  };
  std::vector<std::string> log;
  const std::vector<Case> cases = {
      {"adds siblings",
       [&](JovObject* root, JovObject*, JovObject*) {
         for (int i = 0; i < 40; ++i) root->AddObject(new JovObject());
         root->GetObject(41)->AddBehaviour(new ScriptedBehaviour(&log, "added"));
       },
       {"first tick", "first's other tick", "second tick"},
       true,
       true},
      {"deletes the next sibling",
       [](JovObject*, JovObject*, JovObject* second) { delete second; },
       {"first tick", "second gone", "first's other tick"},
       true,
       false},
      // The new node takes the deleted one's storage, as an allocator without quarantine would give.
      {"replaces the next sibling in its storage",
       [&](JovObject* root, JovObject*, JovObject* second) {
         second->~JovObject();
         auto* replacement = new (second) JovObject();
         replacement->AddBehaviour(new ScriptedBehaviour(&log, "added"));
         root->AddObject(replacement);
       },
       {"first tick", "second gone", "first's other tick"},
       true,
       true},
      {"deletes its own node",
       [](JovObject*, JovObject* first, JovObject*) { delete first; },
       {"first tick", "first's other gone", "first gone", "second tick"},
       true,
       false},
      {"deletes the root",
       [](JovObject* root, JovObject*, JovObject*) { delete root; },
       {"first tick", "second gone", "first's other gone", "first gone"},
       false,
       false},
  };
  for (const Case& c : cases) {
    log.clear();
    auto* root = new JovObject();
    auto* first = new JovObject();
    auto* second = new JovObject();
    root->AddObject(first);
    root->AddObject(second);
    first->AddBehaviour(
        new ScriptedBehaviour(&log, "first", [&c, root, first, second] { c.action(root, first, second); }));
    first->AddBehaviour(new ScriptedBehaviour(&log, "first's other"));
    second->AddBehaviour(new ScriptedBehaviour(&log, "second"));
    root->Tick(0.1f);
    EXPECT_EQ(log, c.tick) << c.what;
    if (!c.root_survives) continue;
    log.clear();
    root->Tick(0.1f);
    const bool added = std::find(log.begin(), log.end(), "added tick") != log.end();
    EXPECT_EQ(added, c.adds) << c.what;
    delete root;
  }
}

}  // namespace
