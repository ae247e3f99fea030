// VyrStreamer: the interface of an object streamer, which writes a runtime-typed object (its named
// values and every variable its type definition declares, base type first) and reads one back,
// creating it through the name-keyed type database when none is given. Sub-object serialisers call
// back into it through ReadObject and WriteObject for elements that are objects themselves.
// VyrStreamerXML is the one implementation.
//
// Threads: main thread only; a streamer serves one call at a time.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrObject;
class VyrStream;
class VyrTypeDefinition;

class VyrStreamer {
 public:
  VyrStreamer() = default;
  VyrStreamer(const VyrStreamer&) = delete;
  VyrStreamer& operator=(const VyrStreamer&) = delete;
  virtual ~VyrStreamer() = default;

  // Reads one whole document from `stream` into `object`, or into a new object allocated with
  // `heap` when `object` is null. Returns the object read (owned by the caller when new), or null.
  virtual VyrObject* Read(VyrStream* stream, VyrObject* object, int heap) = 0;
  // Writes `object` as one whole document; false when it could not be written.
  virtual bool Write(VyrStream* stream, VyrObject* object) = 0;

  // Reads the object at the streamer's current position into `object`, or into a new object when
  // `object` is null (the caller then owns it). Null on failure (a new object is then deleted).
  virtual VyrObject* ReadObject(VyrStream* stream, VyrObject* object) = 0;
  // Writes `object` to `stream` at the streamer's current nesting.
  virtual bool WriteObject(VyrStream* stream, VyrObject* object) = 0;

  // Forgets what the last Read parsed.
  virtual void Cleanup() = 0;

 protected:
  virtual bool InitialiseRead() = 0;
  virtual bool InitialiseWrite() = 0;

  // The type definition, type name and instancer parameters ("name=value|...") of the object at
  // the current position; false when its type is unknown.
  virtual bool ReadObjectDefinition(VyrTypeDefinition*& definition, VyrString& type_name,
                                    VyrString& parameters) = 0;
  virtual bool WriteObjectDefinitionPrefix(VyrStream* stream, VyrTypeDefinition* definition,
                                           VyrObject* object) = 0;
  virtual bool WriteObjectDefinitionSuffix(VyrStream* stream, VyrTypeDefinition* definition) = 0;
  // One flag per variable of the whole inheritance chain (by variable index): present in the input.
  virtual void GetVariablesPresent(VyrTypeDefinition* definition, VyrVector<bool>& present) = 0;
  virtual bool DeserialiseObjectVariable(VyrTypeDefinition* definition, unsigned int index,
                                         VyrObject* object) = 0;
  virtual bool SerialiseObjectVariable(VyrStream* stream, VyrTypeDefinition* definition, unsigned int index,
                                       VyrObject* object) = 0;
};
