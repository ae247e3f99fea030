// VyrSubObjectSerialiserStdVector<T>: the sub-object serialiser of a VyrVector of runtime-typed
// objects T held by value. Each element is one sub-object, written and read through the streamer
// (WriteObject, and ReadObject into the element in place).
//
// Reading: position 0 sizes the vector to the `count` elements the streamer holds; a position at or
// beyond the size grows the vector to `count` when it lies below it and is refused (logged, false)
// otherwise, so an element position taken from a file never writes outside the vector.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/serialisation/VyrStreamer.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/containers/VyrContainers.h"

template <typename T>
class VyrSubObjectSerialiserStdVector : public VyrSubObjectSerialiser {
 public:
  using Vector = VyrVector<T>;

  // True when an object was read into element `index`.
  bool DeserialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, unsigned long count,
                            const char* /*name*/, VyrStream* stream) override {
    Vector& vector = *static_cast<Vector*>(container);
    if (index == 0) {
      vector.reserve(count);
      vector.resize(count);
    }
    if (index >= vector.size()) {
      if (index >= count) {
        VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Element position %lu is outside the %lu elements read.",
                    index, count);
        return false;
      }
      vector.resize(count);
    }
    return streamer != nullptr && streamer->ReadObject(stream, &vector[index]) != nullptr;
  }
  // Writes element `index` through the streamer (true without one); `name` is not set. False for
  // an index past the end.
  bool SerialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, const char** /*name*/,
                          VyrStream* stream) override {
    Vector& vector = *static_cast<Vector*>(container);
    if (index >= vector.size()) return false;
    return streamer == nullptr || streamer->WriteObject(stream, &vector[index]);
  }
  unsigned long GetSubObjectCount(VyrStreamer* /*streamer*/, void* container) override {
    return static_cast<Vector*>(container)->size();
  }
  // The address of element `index`, or null past the end.
  void* GetSubObject(void* container, unsigned long index) override {
    Vector& vector = *static_cast<Vector*>(container);
    return index < vector.size() ? &vector[index] : nullptr;
  }
};
