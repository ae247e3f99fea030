// VyrMath: out-of-line so that every caller gets the same rounding (the engine is built without
// fused multiply-add contraction).
#include "engine/VyrCore/math/VyrMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VyrMath {

bool Feq(float a, float b) {
  const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) < scale * 1e-6f;
}

float RSqrt(float x) { return x < kTinySquare ? 0.0f : 1.0f / std::sqrt(x); }

float FMod(float a, float b) { return a - b * std::floor(a / b); }

int RandInt(int n) { return n == 0 ? 0 : std::rand() % n; }

void SeedRand(unsigned int seed) { std::srand(seed); }

}  // namespace VyrMath
