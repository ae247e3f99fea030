// VyrSubObjectSerialiser: presents a container member of an object (a property bag, a named-value
// list, a resource set, a vector of objects or of plain values) as a numbered sequence of
// sub-objects, which an object streamer writes and reads one at a time. `container` always points
// at the container itself (for a pointer member, at what the pointer points at).
//
// Threads: main thread only, like the streamers that drive them.
#pragma once

class VyrStream;
class VyrStreamer;

class VyrSubObjectSerialiser {
 public:
  VyrSubObjectSerialiser() = default;
  VyrSubObjectSerialiser(const VyrSubObjectSerialiser&) = delete;
  VyrSubObjectSerialiser& operator=(const VyrSubObjectSerialiser&) = delete;
  virtual ~VyrSubObjectSerialiser() = default;

  // Reads the sub-object at position `index` of `count` (the number the streamer holds), named
  // `name`, from `stream` (or, for object elements, through the streamer) into the container.
  virtual bool DeserialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index,
                                    unsigned long count, const char* name, VyrStream* stream) = 0;
  // Writes the sub-object at `index`: plain values to `stream`, objects through the streamer. When
  // `name` is given it may be set to the element name the sub-object travels under.
  virtual bool SerialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index,
                                  const char** name, VyrStream* stream) = 0;
  // The number of sub-objects to write.
  virtual unsigned long GetSubObjectCount(VyrStreamer* streamer, void* container) = 0;
  // Adds a sub-object read from a stream; by default the same as DeserialiseSubObject.
  virtual bool AddSubObject(VyrStreamer* streamer, void* container, unsigned long index, unsigned long count,
                            const char* name, VyrStream* stream) {
    return DeserialiseSubObject(streamer, container, index, count, name, stream);
  }
  // The element name of the sub-object at `index`, or null when elements carry none.
  virtual const char* GetName(void* /*container*/, unsigned long /*index*/) { return nullptr; }
  // Removes a sub-object; false when the container does not support it.
  virtual bool RemoveSubObject(VyrStreamer* /*streamer*/, void* /*container*/, unsigned long /*index*/,
                               const char* /*name*/) {
    return false;
  }
  // The address of the sub-object at `index`, or null.
  virtual void* GetSubObject(void* /*container*/, unsigned long /*index*/) { return nullptr; }
};
