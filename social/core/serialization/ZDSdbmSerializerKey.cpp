// Hashed serializer keys.
#include "social/core/serialization/ZDSdbmSerializerKey.h"

#include "platform/ns/strings/Format.h"

// Reduces keys of either kind to one number before comparing: an sdbm key gives the hash it holds,
// any other key has its text hashed on each call. Different names whose hashes collide therefore
// count as equal.
std::uint32_t ZDSdbmSerializerKey::hashOf(const ZDISerializerKey* other) {
  if (auto sdbm = dynamic_cast<const ZDSdbmSerializerKey*>(other)) return sdbm->getHash();
  return ZDSdbmHashedString(other->getAsString()).GetHash();
}

bool ZDSdbmSerializerKey::equals(const ZDISerializerKey* other) const { return getHash() == hashOf(other); }

bool ZDSdbmSerializerKey::lessthan(const ZDISerializerKey* other) const { return getHash() < hashOf(other); }

const char* ZDSdbmSerializerKey::getAsString() const {
  if (mText.empty()) mText = ns::format("%x", getHash());
  return mText.c_str();
}
