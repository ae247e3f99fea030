// VyrSubObjectSerialiserNamedValueList: the sub-object serialiser of a VyrNamedValueList. Each
// value in use is one sub-object named after the value, its text form (VyrVariant::ToString) as
// content; reading stores the whole content as a text value under the element's name. Positions
// count the values in use in slot order, so freed slots are passed over.
//
// Threads: main thread only (names come from the global string pool).
#pragma once

#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"

class VyrNamedValue;
class VyrNamedValueList;

class VyrSubObjectSerialiserNamedValueList : public VyrSubObjectSerialiser {
 public:
  // Sets the list's value `name` to the text from the stream's cursor to its end. False for a null
  // name.
  bool DeserialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, unsigned long count,
                            const char* name, VyrStream* stream) override;
  // Sets `name` (when given) to the name of the index-th value in use and writes its text to
  // `stream` (when given). False when there is no such value.
  bool SerialiseSubObject(VyrStreamer* streamer, void* container, unsigned long index, const char** name,
                          VyrStream* stream) override;
  // The number of values in use.
  unsigned long GetSubObjectCount(VyrStreamer* streamer, void* container) override;
  // Removes the value `name`; true.
  bool RemoveSubObject(VyrStreamer* streamer, void* container, unsigned long index,
                       const char* name) override;

 private:
  // The index-th value in use of the list, or null.
  static const VyrNamedValue* ValueInUse(const VyrNamedValueList& list, unsigned long index);
};
