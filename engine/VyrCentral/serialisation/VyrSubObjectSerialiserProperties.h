// VyrSubObjectSerialiserProperties: the sub-object serialiser of a property bag
// (VyrObjectProperties). Values of intermediate types travel as `property` records (the entry's
// hash, its type name and its text, with an empty name); a value holding an object pointer travels
// as the object itself; empty and vector values are not written. Reading takes one object per
// sub-object: a `property` record sets its value (by hash when its name is empty, else by name),
// anything else is discarded, so object values do not come back (the bag never owned them).
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrCentralTypeDatabase2;

class VyrSubObjectSerialiserProperties : public VyrSubObjectSerialiser {
 public:
  // The record one property travels in. Created by name ("property") through the object factory.
  // It does not own `object`.
  class property : public VyrObject {
    VYR_RUNTIME_TYPE(property, VyrObject)

   public:
    // Declares the record in the name-keyed database ("name", "type", "val" and "hash": the streamer
    // writes bags through it) and in `database` ("name", "type", "val", the owned "object", "hash").
    static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

    VyrString name;
    VyrString type;  // a property-value type name ("float", "string", ...)
    VyrString val;   // the value's text
    VyrObject* object = nullptr;
    unsigned int hash = 0;
  };

  // `container` is a VyrObjectProperties. One record or object is read through the streamer's
  // ReadObject and deleted afterwards; a read that yields nothing is logged and skipped. True.
  bool DeserialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, unsigned long count,
                            const char* name, VyrStream* stream) override;
  // Writes entry `index` through the streamer's WriteObject as described above (nothing without a
  // streamer); `name` is not set. False only for an index past the end.
  bool SerialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, const char** name,
                          VyrStream* stream) override;
  // The number of entries.
  unsigned long GetSubObjectCount(VyrStreamer* streamer, void* container) override;
};
