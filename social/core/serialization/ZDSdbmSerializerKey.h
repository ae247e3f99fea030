// ZDSdbmSerializerKey: a key reduced to the 32-bit sdbm hash of its name, the key of the sdbm-keyed
// binary stream. Keys compare by hash; their text is the hash in lower-case hexadecimal ("%x"),
// made on first use and kept. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "social/core/serialization/ZDISerializerKey.h"
#include "social/foundation/common/ZDSdbmHashedString.h"

class ZDSdbmSerializerKey : public ZDISerializerKey {
 public:
  // Hashes name (a null name hashes to 0).
  explicit ZDSdbmSerializerKey(const char* name) : mHash(name) {}

  std::uint32_t getHash() const { return mHash.GetHash(); }

  bool equals(const ZDISerializerKey* other) const override;
  bool lessthan(const ZDISerializerKey* other) const override;
  const char* getAsString() const override;

 private:
  // The other key's hash: its own for an sdbm key, else the hash of its text.
  static std::uint32_t hashOf(const ZDISerializerKey* other);

  ZDSdbmHashedString mHash;
  mutable std::string mText;
};
