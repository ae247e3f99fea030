// VyrEndian: in-place byte swaps through memcpy, so unaligned values are fine.
#include "engine/VyrCore/streams/VyrEndian.h"

#include <cstdint>
#include <cstring>

namespace {

// Copies a value into a local word, reverses its bytes and copies it back, with the word type and
// swap function fixed at compile time by each public entry point. The two bytes 12 34 become 34
// 12.
template <typename Word, Word (*Swap)(Word)>
void SwapInPlace(void* value) {
  Word word;
  std::memcpy(&word, value, sizeof(word));
  word = Swap(word);
  std::memcpy(value, &word, sizeof(word));
}

// These wrappers exist because a compiler builtin cannot itself be passed as a function-pointer
// template argument.
uint16_t Swap16(uint16_t word) { return __builtin_bswap16(word); }
uint32_t Swap32(uint32_t word) { return __builtin_bswap32(word); }
uint64_t Swap64(uint64_t word) { return __builtin_bswap64(word); }

}  // namespace

void VyrEndian::SwapEndian2(void* value) { SwapInPlace<uint16_t, Swap16>(value); }
void VyrEndian::SwapEndian4(void* value) { SwapInPlace<uint32_t, Swap32>(value); }
void VyrEndian::SwapEndian8(void* value) { SwapInPlace<uint64_t, Swap64>(value); }
