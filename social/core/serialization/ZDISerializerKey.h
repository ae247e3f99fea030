// ZDISerializerKey: the name of one value or scope as a serializer sees it. Serializers make their
// own kind of key from a name (ZDISerializer::createKey): a plain text key, or a hashed one for the
// sdbm-keyed binary stream. Counted (ZDSmartObject); held through ZDPointer.
#pragma once

#include "social/foundation/common/ZDSmartObject.h"

class ZDISerializerKey : public ZDSmartObject {
 public:
  // Same key as other (other is not null).
  virtual bool equals(const ZDISerializerKey* other) const = 0;
  // Orders before other (other is not null).
  virtual bool lessthan(const ZDISerializerKey* other) const = 0;
  // The key as NUL-terminated text; valid while the key lives.
  virtual const char* getAsString() const = 0;
};
