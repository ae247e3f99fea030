// MultiStateMachine: a set of concurrently active states, each a member function of the owner
// called once per Run. States never change the set directly: Add and Remove queue the change, and
// the next Run applies every addition, then every removal (the first equal entry), before it calls
// the active states in order (the size is re-read before each call).
//
// The machine holds no pointer to its owner; Run is given it. Threads: main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename Owner, typename Argument>
class MultiStateMachine {
 public:
  using State = void (Owner::*)(Argument);

  void Add(State state) { additions_.push_back(state); }
  void Remove(State state) { removals_.push_back(state); }

  void Run(Owner& owner, Argument argument) {
    active_.insert(active_.end(), additions_.begin(), additions_.end());
    for (State state : removals_) {
      const auto found = std::find(active_.begin(), active_.end(), state);
      if (found != active_.end()) active_.erase(found);
    }
    additions_.clear();
    removals_.clear();
    for (std::size_t i = 0; i < active_.size(); ++i) (owner.*active_[i])(argument);
  }

  // Forgets every active and queued state.
  void Clear() {
    additions_.clear();
    removals_.clear();
    active_.clear();
  }
  bool Has(State state) const { return std::find(active_.begin(), active_.end(), state) != active_.end(); }
  const std::vector<State>& GetActive() const { return active_; }

 private:
  std::vector<State> additions_;
  std::vector<State> removals_;
  std::vector<State> active_;
};
