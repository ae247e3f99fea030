// VyrSubObjectSerialiserResourceSet: the sub-object serialiser of a resource set's members,
// registered as "VyrResourceSetAccessor". Its container is the VyrResourceSet itself. Each member is
// one sub-object, written and read through the streamer as the resource object it is. A member
// read back is added to the set; what does not read as a resource, or cannot be added (the set is
// full or locked), is logged and dropped (a resource is destroyed again), so nothing read is lost
// track of.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"

class VyrSubObjectSerialiserResourceSet : public VyrSubObjectSerialiser {
 public:
  // True, also when the element was dropped.
  bool DeserialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, unsigned long count,
                            const char* name, VyrStream* stream) override;
  // Writes the index-th member through the streamer (nothing without one). False when there is no
  // such member.
  bool SerialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, const char** name,
                          VyrStream* stream) override;
  // The number of members.
  unsigned long GetSubObjectCount(VyrStreamer* streamer, void* container) override;
};
