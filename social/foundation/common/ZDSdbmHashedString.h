// ZDSdbmHashedString: a 32-bit sdbm hash of a NUL-terminated name, the key of the type records and of
// the keyed binary format. Computed at compile time where the name is a constant.
#pragma once

#include <cstdint>

class ZDSdbmHashedString {
 public:
  // Hashes text up to its terminating NUL; a null text hashes to 0, like the empty one.
  constexpr explicit ZDSdbmHashedString(const char* text) : hash_(Hash(text)) {}

  constexpr std::uint32_t GetHash() const { return hash_; }

  constexpr bool operator<(const ZDSdbmHashedString& other) const { return hash_ < other.hash_; }
  constexpr bool operator==(const ZDSdbmHashedString& other) const { return hash_ == other.hash_; }

  // The hash of no name (0).
  static const ZDSdbmHashedString sNullHash;

 private:
  // h = byte + h * 65599 over the bytes taken as unsigned, modulo 2^32.
  static constexpr std::uint32_t Hash(const char* text) {
    std::uint32_t hash = 0;
    if (text == nullptr) return hash;
    for (; *text != '\0'; ++text) hash = static_cast<unsigned char>(*text) + hash * 65599u;
    return hash;
  }

  std::uint32_t hash_;
};

inline constexpr ZDSdbmHashedString ZDSdbmHashedString::sNullHash{nullptr};

// The hashed string the serializers take: written as its hash, never as its text.
using ZDHashedString = ZDSdbmHashedString;
