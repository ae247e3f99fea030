// VyrSubObjectSerialiserSimpleVector<T>: the sub-object serialiser of a VyrVector of plain values
// T. Each element is one sub-object named "entry", written and read with an element serialiser
// that this serialiser owns: the one given, or a new text type converter of T.
//
// Reading stores the element at its position, growing the vector with zero elements up to it; a
// position at or beyond both the size and the `count` elements the streamer holds is refused
// (logged, false), so a position taken from a file cannot make the vector grow without bound.
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <utility>

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextTypeConverter.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/containers/VyrContainers.h"

template <typename T>
class VyrSubObjectSerialiserSimpleVector : public VyrSubObjectSerialiser {
 public:
  using Vector = VyrVector<T>;

  // Takes `element_serialiser`; null means a new VyrSerialiserTextTypeConverter<T>.
  explicit VyrSubObjectSerialiserSimpleVector(std::unique_ptr<VyrSerialiser> element_serialiser = nullptr)
      : element_serialiser_(element_serialiser != nullptr
                                ? std::move(element_serialiser)
                                : std::make_unique<VyrSerialiserTextTypeConverter<T>>()) {}

  // False when the element does not read or its position is refused.
  bool DeserialiseSubObject(VyrStreamer* /*streamer*/, void* container, unsigned long index,
                            unsigned long count, const char* /*name*/, VyrStream* stream) override {
    Vector& vector = *static_cast<Vector*>(container);
    T element{};
    if (!element_serialiser_->DeSerialise(stream, &element)) return false;
    if (index >= vector.size()) {
      if (index >= count) {
        VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Entry position %lu is outside the %lu entries read.",
                    index, count);
        return false;
      }
      vector.resize(index + 1, T{});
    }
    vector[index] = element;
    return true;
  }
  // Sets `name` (when given) to "entry" and writes element `index` to `stream` (true without
  // one). False for an index past the end.
  bool SerialiseSubObject(VyrStreamer* /*streamer*/, void* container, unsigned long index, const char** name,
                          VyrStream* stream) override {
    Vector& vector = *static_cast<Vector*>(container);
    if (index >= vector.size()) return false;
    if (name != nullptr) *name = kEntryName;
    return stream == nullptr || element_serialiser_->Serialise(&vector[index], stream);
  }
  unsigned long GetSubObjectCount(VyrStreamer* /*streamer*/, void* container) override {
    return static_cast<Vector*>(container)->size();
  }
  const char* GetName(void* /*container*/, unsigned long /*index*/) override { return kEntryName; }
  // Erases element `index`; false past the end.
  bool RemoveSubObject(VyrStreamer* /*streamer*/, void* container, unsigned long index,
                       const char* /*name*/) override {
    Vector& vector = *static_cast<Vector*>(container);
    if (index >= vector.size()) return false;
    vector.erase(vector.begin() + static_cast<long>(index));
    return true;
  }

 private:
  static constexpr const char* kEntryName = "entry";

  std::unique_ptr<VyrSerialiser> element_serialiser_;
};
