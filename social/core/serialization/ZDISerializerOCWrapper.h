// ZDISerializerOCWrapper: a counted platform object carrying one serializer, so that a serializer can
// travel as the argument of a delegate or a deferred call. It holds the serializer (its count), so the
// serializer lives at least as long as the wrapper; the stream may be null.
#pragma once

#include "platform/ns/objects/Object.h"
#include "social/core/serialization/ZDISerializer.h"
#include "social/foundation/common/ZDPointer.h"

class ZDISerializerOCWrapper final : public ns::Object {
 public:
  // Carries the serializer (initWithStream:).
  explicit ZDISerializerOCWrapper(ZDISerializer* stream) : mStream(stream) {}

  ZDISerializer* stream() const { return mStream.get(); }

 private:
  ~ZDISerializerOCWrapper() override = default;

  ZDPointer<ZDISerializer> mStream;
};
