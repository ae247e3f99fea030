// View animation blocks and layer animations on the main run loop's clock.
#include "platform/ui/views/Animations.h"

#include <algorithm>

#include "platform/ns/runloop/RunLoop.h"

namespace ui {
namespace {

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double progress) {
  AnimatedValue value;
  for (std::size_t i = 0; i < value.values.size(); ++i) {
    // Each component moves by itself: from 10 to 30 at progress 0.25 gives 15. Progress is not
    // clamped here, so a value above 1 goes past the end.
    value.values[i] = from.values[i] + (to.values[i] - from.values[i]) * progress;
  }
  return value;
}

}  // namespace

Animations& Animations::shared() {
  // Never destroyed: views that outlive main (shared screens) still leave it when they go.
  static Animations* const animations = new Animations;
  return *animations;
}

double Animations::now() const { return ns::RunLoop::main().now(); }

void Animations::beginAnimations(std::string name, void* context) {
  // Blocks and running animations draw their ids from one counter. The record index is taken
  // before the push below, so it is the position of this block's own entry.
  OpenBlock block{nextId_++, record_.size(), name, context, kDefaultDuration, 0.0, AnimationCurve::EaseInOut,
                  false, nullptr};
  // A nested block starts with the outer block's timing, but not its stop callback; its own
  // setters can still change each value.
  if (!open_.empty()) {
    const OpenBlock& outer = open_.back();
    block.duration = outer.duration;
    block.delay = outer.delay;
    block.curve = outer.curve;
    block.fromCurrentState = outer.fromCurrentState;
  }
  record_.push_back(Block{name, block.duration});
  // The pending entry outlives the open one: it counts the block's running animations until the
  // block is committed and the count is 0. The name is moved here because the earlier uses needed
  // copies.
  pending_.push_back(PendingBlock{block.id, std::move(name), context, nullptr});
  open_.push_back(std::move(block));
}

void Animations::setAnimationDuration(double seconds) {
  // The setters act on the innermost open block. A property change copies the timing when it
  // happens, so a later call affects just the changes that follow it.
  if (!open_.empty()) open_.back().duration = std::max(0.0, seconds);
}

void Animations::setAnimationDelay(double seconds) {
  if (!open_.empty()) open_.back().delay = std::max(0.0, seconds);
}

void Animations::setAnimationCurve(AnimationCurve curve) {
  if (!open_.empty()) open_.back().curve = curve;
}

void Animations::setAnimationBeginsFromCurrentState(bool fromCurrentState) {
  if (!open_.empty()) open_.back().fromCurrentState = fromCurrentState;
}

void Animations::setAnimationDidStop(DidStop didStop) {
  if (!open_.empty()) open_.back().didStop = std::move(didStop);
}

void Animations::commitAnimations() {
  if (open_.empty()) return;
  OpenBlock block = std::move(open_.back());
  open_.pop_back();
  // The duration may have been set after the block began, so the record takes its final value
  // here.
  record_[block.recordIndex].duration = block.duration;
  for (PendingBlock& pending : pending_) {
    if (pending.id != block.id) continue;
    pending.didStop = std::move(block.didStop);
    pending.committed = true;
  }
  // A block that started no animation, or whose animations have all ended, is reported from here;
  // otherwise the last animation to end does it.
  reportIfDone(block.id);
}

void Animations::animate(std::string name, double duration, const std::function<void()>& changes) {
  beginAnimations(std::move(name));
  setAnimationDuration(duration);
  if (changes) changes();
  commitAnimations();
}

void Animations::propertyWillChange(View& view, AnimatedProperty property, const AnimatedValue& before,
                                    const AnimatedValue& after) {
  if (open_.empty() || before == after) return;
  const OpenBlock& block = open_.back();
  if (block.duration <= 0) return;
  // The value on screen must be read before the loop below ends the animation that produces it.
  const AnimatedValue from = block.fromCurrentState ? present(view, property, before) : before;
  for (const Running& running : running_) {
    if (running.view == &view && running.block != 0 && running.property == property) {
      // Ending erases from running_ and invalidates the loop, hence the break; one block animation
      // per view and property is kept. If the old one belongs to this same open block, its count
      // may reach 0, but nothing is reported before the commit.
      end(running.id, false);
      break;
    }
  }
  Running running{nextId_++, &view, property,    block.id,    from, after, now() + block.delay,
                  block.duration, block.curve, nullptr, {}};
  for (PendingBlock& pending : pending_) {
    if (pending.id == block.id) ++pending.running;
  }
  running_.push_back(running);
  scheduleEnd(running);
}

AnimatedValue Animations::present(const View& view, AnimatedProperty property, const AnimatedValue& model) const {
  // Entries apply in the order they were added: a block animation replaces the value so far, while
  // a layer animation takes it as the model for its missing ends.
  AnimatedValue value = model;
  const double time = now();
  for (const Running& running : running_) {
    if (running.view != &view) continue;
    if (running.block != 0) {
      if (running.property != property) continue;
      if (time < running.begin) {
        value = running.from;
      } else {
        // The duration is above 0 here, since propertyWillChange starts no animation for a block
        // without one.
        value = interpolate(running.from, running.to,
                            animationProgress(running.curve, (time - running.begin) / running.duration));
      }
    } else if (property == AnimatedProperty::Center && running.layer->transitionType() == TransitionType::None) {
      if (running.layer->keyPath() == "position.x") value.values[0] = layerValue(running, value.values[0]);
      if (running.layer->keyPath() == "position.y") value.values[1] = layerValue(running, value.values[1]);
    }
  }
  return value;
}

double Animations::layerValue(const Running& running, double model) const {
  const BasicAnimation& animation = *running.layer;
  const double from = animation.fromValue.value_or(model);
  const double to = animation.toValue.value_or(model);
  const bool forwards = animation.fillMode == FillMode::Forwards || animation.fillMode == FillMode::Both;
  const bool backwards = animation.fillMode == FillMode::Backwards || animation.fillMode == FillMode::Both;
  // An ended animation is still listed when it is not removed on completion; it then holds its end
  // value if it fills forwards, and otherwise shows the model.
  if (running.ended) return forwards ? to : model;
  const double time = now();
  if (time < running.begin) return backwards ? from : model;
  // The substitute keeps the division defined for a zero duration. Begun at 10 with duration 2, an
  // animation at time 10.5 hands the curve 0.25.
  const double duration = running.duration > 0 ? running.duration : 1.0;
  return from + (to - from) * animationProgress(running.curve, (time - running.begin) / duration);
}

void Animations::addLayerAnimation(View& view, ns::Ref<BasicAnimation> animation, const std::string& key) {
  // Removing first keeps one animation per view and key, and makes a null animation a plain
  // removal. The replaced one's didStop runs before the new one is listed.
  removeLayerAnimation(view, key);
  if (!animation) return;
  // Block 0 marks a layer animation; Center is then a mere placeholder, which is why the property
  // is compared only where the block is not 0.
  Running running{nextId_++, &view, AnimatedProperty::Center, 0, {}, {}, now() + animation->beginDelay,
                  animation->duration, animation->curve, animation, key};
  running_.push_back(running);
  scheduleEnd(running);
}

void Animations::removeLayerAnimation(const View& view, const std::string& key) {
  for (const Running& running : running_) {
    if (running.view == &view && running.block == 0 && running.key == key) {
      end(running.id, false);
      return;
    }
  }
}

void Animations::removeLayerAnimations(const View& view) {
  // The ids are collected first because end erases from running_ and a didStop may change it
  // further; an id gone by then is ignored.
  std::vector<std::uint64_t> ids;
  for (const Running& running : running_) {
    if (running.view == &view && running.block == 0) ids.push_back(running.id);
  }
  for (std::uint64_t id : ids) end(id, false);
}

ns::Ref<BasicAnimation> Animations::layerAnimation(const View& view, const std::string& key) const {
  for (const Running& running : running_) {
    if (running.view == &view && running.block == 0 && running.key == key) return running.layer;
  }
  return nullptr;
}

BasicAnimation* Animations::runningTransition(const View& view, double* progress) const {
  const double time = now();
  for (const Running& running : running_) {
    // An animation kept after its end no longer counts as a running transition. Without a match,
    // progress is left unwritten.
    if (running.view != &view || running.block != 0 || running.ended) continue;
    if (running.layer->transitionType() == TransitionType::None) continue;
    const double duration = running.duration > 0 ? running.duration : 1.0;
    *progress = time < running.begin ? 0.0 : animationProgress(running.curve, (time - running.begin) / duration);
    return running.layer.get();
  }
  return nullptr;
}

void Animations::viewDestroyed(View& view) {
  std::vector<std::uint64_t> blocks;
  // The view's layer animations go without a didStop call. Its block animations are counted off
  // after the erase, once for each, as not finished.
  std::erase_if(running_, [&](const Running& running) {
    if (running.view != &view) return false;
    if (running.block != 0) blocks.push_back(running.block);
    return true;
  });
  for (std::uint64_t block : blocks) blockAnimationEnded(block, false);
}

void Animations::scheduleEnd(const Running& running) {
  const std::uint64_t id = running.id;
  const double delay = running.begin + running.duration - now();
  // The end is looked up by id, since the animation may have been replaced or removed by the time
  // the delay is over; end then does nothing.
  ns::RunLoop::main().performAfterDelay(delay, [this, id] { end(id, true); }, this);
}

void Animations::end(std::uint64_t id, bool finished) {
  auto found = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
  if (found == running_.end()) return;
  if (found->ended) {
    if (!finished) running_.erase(found);  // a kept animation taken away: its stop was reported
    return;
  }
  if (found->block != 0) {
    const std::uint64_t block = found->block;
    running_.erase(found);
    blockAnimationEnded(block, finished);
    return;
  }
  // This reference keeps the animation alive for its callback once the entry is erased.
  ns::Ref<BasicAnimation> layer = found->layer;
  if (finished && !layer->removedOnCompletion) {
    found->ended = true;
  } else {
    running_.erase(found);
  }
  // The callback runs inside this call and may add or remove animations, so found must not be used
  // after it.
  if (layer->didStop) layer->didStop(*layer, finished);
}

void Animations::blockAnimationEnded(std::uint64_t block, bool finished) {
  for (PendingBlock& pending : pending_) {
    if (pending.id != block) continue;
    --pending.running;
    // One animation cut short makes the whole block report unfinished, whatever the others do.
    pending.finished = pending.finished && finished;
  }
  reportIfDone(block);
}

void Animations::reportIfDone(std::uint64_t block) {
  auto found = std::find_if(pending_.begin(), pending_.end(), [block](const PendingBlock& p) { return p.id == block; });
  if (found == pending_.end() || !found->committed || found->running > 0) return;
  // The entry is taken out before the report is queued, so a block reports at most once; without a
  // callback it is simply dropped.
  PendingBlock done = std::move(*found);
  pending_.erase(found);
  if (!done.didStop) return;
  // Reported from the run loop, never inside the call that ended the block.
  ns::RunLoop::main().perform([done = std::move(done)] { done.didStop(done.name, done.finished, done.context); });
}

}  // namespace ui
