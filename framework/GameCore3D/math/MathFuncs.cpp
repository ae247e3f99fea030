// MathFuncs: see MathFuncs.h.
#include "framework/GameCore3D/math/MathFuncs.h"

uint32_t MathFuncs::stringHash(const char* text) {
  uint32_t hash = 5381;
  if (text == nullptr) return hash;
  for (const char* cursor = text; *cursor != '\0'; ++cursor) {
    // The byte's signed value, sign-extended before the unsigned (wrapping) addition.
    const auto byte = static_cast<int32_t>(static_cast<signed char>(*cursor));
    hash = hash * 33u + static_cast<uint32_t>(byte);
  }
  return hash;
}
