// VyrMath: the engine's free numeric helpers (tolerant float comparison, reciprocal square root,
// floored modulo, branch-free select) and its random integers over the process-wide rand()
// generator. The generator is the C library's, shared with gameplay and the front end: every draw
// anywhere in the process advances the one sequence that a seed fixes.
#pragma once

namespace VyrMath {

// Sums of squares below this are treated as zero by the normalising and length functions.
inline constexpr float kTinySquare = 3e-38f;

// π/2 in single precision: the rotation builders take a cosine as the sine of the angle plus this.
inline constexpr float kHalfPi = 1.5707964f;

// True when |a - b| < max(1, |a|, |b|) × 1e-6: absolute near zero, relative for large values.
bool Feq(float a, float b);

// 1/√x, or 0 when x < 3e-38 (zero, negative and denormal inputs included).
float RSqrt(float x);

// a − b × floor(a / b): the result takes the sign of b (FMod(-1, 3) is 2). b = 0 gives NaN.
float FMod(float a, float b);

// rand() % n: 0 to n − 1 for n > 0, 0 to |n| − 1 for n < 0. n = 0 gives 0 and draws nothing.
int RandInt(int n);

// Seeds the process-wide generator behind RandInt (srand).
void SeedRand(unsigned int seed);

// Returns value_if_set when selector is not 0, else value_if_zero, without a branch.
inline int SelectNotEqual(int selector, int value_if_set, int value_if_zero) {
  const unsigned int mask = 0u - static_cast<unsigned int>(selector != 0);
  return static_cast<int>((static_cast<unsigned int>(value_if_set) & mask) |
                          (static_cast<unsigned int>(value_if_zero) & ~mask));
}

}  // namespace VyrMath
