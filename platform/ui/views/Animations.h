// ui::Animations: the interface's animations, run on the main run loop's clock (the platform's
// view animation blocks and its layer animations).
//
// View blocks: beginAnimations opens a block (a name and a context for the delegate), the setters
// choose its duration (0.2 s by default), delay, curve (0-3), whether it begins from the current
// state and its did-stop call; the changes made to views until commitAnimations animate. A block
// opened inside another takes the outer block's settings as its own defaults. Each changed property
// of a view runs from its old model value (or its presentation value when the block begins from
// the current state) to the new one; a later change of the same property replaces the earlier
// animation, which then ends unfinished. When every animation of a block has ended, its did-stop
// hears the name, whether all of them finished, and the context; a block without animations hears
// it on the next turn of the run loop, finished.
//
// The record: every block's name and duration, oldest first, for the shell and tests to read.
//
//   no block --beginAnimations--> open (nested: a stack) --commitAnimations--> running
//   running --last animation ends (a timer at its end time)--> did-stop
//
// One per process. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/BasicAnimation.h"

namespace ui {

class View;

// What of a view an animation changes.
enum class AnimatedProperty { Center, BoundsSize, Alpha, Transform };

// Up to six numbers: a point or size (2), an alpha (1), a transform (6).
struct AnimatedValue {
  std::array<double, 6> values{};
  bool operator==(const AnimatedValue&) const = default;
};

class Animations {
 public:
  using DidStop = std::function<void(const std::string& name, bool finished, void* context)>;

  struct Block {
    std::string name;
    double duration = 0.0;
  };

  static constexpr double kDefaultDuration = 0.2;

  static Animations& shared();

  // A block: open, set, make the changes, commit.
  void beginAnimations(std::string name, void* context = nullptr);
  void setAnimationDuration(double seconds);
  void setAnimationDelay(double seconds);
  void setAnimationCurve(AnimationCurve curve);
  void setAnimationBeginsFromCurrentState(bool fromCurrentState);
  void setAnimationDidStop(DidStop didStop);
  void commitAnimations();
  bool isBlockOpen() const { return !open_.empty(); }
  // A whole block: begins, sets the duration, makes the changes and commits.
  void animate(std::string name, double duration, const std::function<void()>& changes);

  const std::vector<Block>& blocks() const { return record_; }
  void clear() { record_.clear(); }
  // Whether anything is animating or waits to start.
  bool isAnimating() const { return !running_.empty(); }

  // For views: a property is about to change from `before` (model) to `after`; inside an open block
  // this starts its animation.
  void propertyWillChange(View& view, AnimatedProperty property, const AnimatedValue& before,
                          const AnimatedValue& after);
  // The presentation value of a view's property whose model value is `model`.
  AnimatedValue present(const View& view, AnimatedProperty property, const AnimatedValue& model) const;
  // Layer animations of a view, by key.
  void addLayerAnimation(View& view, ns::Ref<BasicAnimation> animation, const std::string& key);
  void removeLayerAnimation(const View& view, const std::string& key);
  void removeLayerAnimations(const View& view);
  ns::Ref<BasicAnimation> layerAnimation(const View& view, const std::string& key) const;
  // The transition drawn over the view now, if any, and its progress (0..1, the curve applied).
  BasicAnimation* runningTransition(const View& view, double* progress) const;
  // The view is going: its animations end unfinished.
  void viewDestroyed(View& view);

 private:
  struct OpenBlock {
    std::uint64_t id;
    std::size_t recordIndex;
    std::string name;
    void* context;
    double duration;
    double delay;
    AnimationCurve curve;
    bool fromCurrentState;
    DidStop didStop;
  };
  struct PendingBlock {
    std::uint64_t id;
    std::string name;
    void* context;
    DidStop didStop;
    int running = 0;
    bool finished = true;
    bool committed = false;
  };
  struct Running {
    std::uint64_t id;
    const View* view;
    // A view block's property, or a layer animation under its key.
    AnimatedProperty property;
    std::uint64_t block;  // 0 for a layer animation
    AnimatedValue from;
    AnimatedValue to;
    double begin;
    double duration;
    AnimationCurve curve;
    ns::Ref<BasicAnimation> layer;
    std::string key;
    bool ended = false;  // a kept layer animation after its end
  };

  Animations() = default;

  double now() const;
  // Schedules the end of the running animation on the main run loop.
  void scheduleEnd(const Running& running);
  // Ends one animation (its timer fired, or it was replaced or removed).
  void end(std::uint64_t id, bool finished);
  void blockAnimationEnded(std::uint64_t block, bool finished);
  void reportIfDone(std::uint64_t block);
  double layerValue(const Running& running, double model) const;

  std::vector<Block> record_;
  std::vector<OpenBlock> open_;
  std::vector<PendingBlock> pending_;
  std::vector<Running> running_;
  std::uint64_t nextId_ = 1;
};

}  // namespace ui
