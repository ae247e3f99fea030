// RandomShuffle: the game's one shuffle, a fixed Fisher–Yates walk over the process-wide RandInt:
// for i from n - 1 down to 1, swap element i with element RandInt(i + 1). Peers seeded alike deal
// the same order, so every caller that must agree with another device shuffles through this.
#pragma once

#include <utility>

#include "engine/VyrCore/math/VyrMath.h"

template <typename Container>
void RandomShuffle(Container& items) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
    using std::swap;
    swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(VyrMath::RandInt(i + 1))]);
  }
}
