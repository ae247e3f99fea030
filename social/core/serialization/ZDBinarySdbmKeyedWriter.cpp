// The keyed binary stream with hashed keys.
#include "social/core/serialization/ZDBinarySdbmKeyedWriter.h"

#include "social/core/serialization/ZDSdbmSerializerKey.h"

// Replaces the key form of the keyed stream and leaves its record layout alone: createKey makes
// keys that carry their hash, and writeKey emits it.
const ZDRTTI ZDBinarySdbmKeyedWriter::s_RTTI("ZDBinarySdbmKeyedWriter", &ZDBinaryKeyedWriter::s_RTTI,
                                             nullptr);

ZDBinarySdbmKeyedWriter::ZDBinarySdbmKeyedWriter(ZDPointer<ZDBinarySink> sink) {
  // Called from this constructor's body, so the root key already uses this class's overrides.
  initialize(std::move(sink));
}

ZDPointer<ZDISerializerKey> ZDBinarySdbmKeyedWriter::createKey(const char* name) const {
  return ZDPointer<ZDISerializerKey>(new ZDSdbmSerializerKey(name));
}

void ZDBinarySdbmKeyedWriter::writeKey(ZDISerializerKey* key) {
  auto sdbm = dynamic_cast<ZDSdbmSerializerKey*>(key);
  // A key of another kind is hashed from its text; no length byte is needed, as the hash has a
  // fixed width.
  writeUInt32(sdbm != nullptr ? sdbm->getHash() : ZDSdbmHashedString(key->getAsString()).GetHash());
}
