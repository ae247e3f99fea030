// VyrSubObjectSerialiserNamedValueList: named values as named text elements.
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserNamedValueList.h"

#include "engine/VyrCentral/serialisation/VyrStreamText.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Streams a named-value list one value at a time, the name travelling beside the text instead of
// in it. Writing turns a position into a value with a scan that skips freed slots, then hands out
// the name and writes the text. Reading and removing go by name and ignore the position, so a
// value need not return to the slot it came from.
bool VyrSubObjectSerialiserNamedValueList::DeserialiseSubObject(VyrStreamer* /*streamer*/, void* container,
                                                                unsigned long /*index*/,
                                                                unsigned long /*count*/, const char* name,
                                                                VyrStream* stream) {
  if (name == nullptr) return false;
  VyrString text;
  // Takes everything up to the end of the stream, so the stream must hold this one value's text
  // and nothing after it.
  VyrStreamText::ReadRest(stream, text);
  static_cast<VyrNamedValueList*>(container)->SetValue(name, text);
  return true;
}

bool VyrSubObjectSerialiserNamedValueList::SerialiseSubObject(VyrStreamer* /*streamer*/, void* container,
                                                              unsigned long index, const char** name,
                                                              VyrStream* stream) {
  const VyrNamedValue* value = ValueInUse(*static_cast<const VyrNamedValueList*>(container), index);
  if (value == nullptr) return false;
  if (name != nullptr) *name = value->GetName();
  // With a null stream a found value still counts as success, which lets a caller ask for the name
  // alone.
  return stream == nullptr || VyrStreamText::Write(stream, value->ToString());
}

unsigned long VyrSubObjectSerialiserNamedValueList::GetSubObjectCount(VyrStreamer* /*streamer*/,
                                                                      void* container) {
  // Must agree with what ValueInUse can find: positions 0 to count - 1 are the ones that yield a
  // value.
  return static_cast<unsigned long>(static_cast<const VyrNamedValueList*>(container)->GetNumValuesInUse());
}

bool VyrSubObjectSerialiserNamedValueList::RemoveSubObject(VyrStreamer* /*streamer*/, void* container,
                                                           unsigned long /*index*/, const char* name) {
  if (name != nullptr) static_cast<VyrNamedValueList*>(container)->RemoveNamedValue(name);
  return true;
}

const VyrNamedValue* VyrSubObjectSerialiserNamedValueList::ValueInUse(const VyrNamedValueList& list,
                                                                      unsigned long index) {
  unsigned long seen = 0;
  for (const VyrNamedValue& value : list.GetValues()) {
    if (value.GetName() == nullptr) continue;  // a freed slot
    // Compares first, then counts. With slots A, freed, B and index 1, A is compared as 0, the
    // freed slot is not counted, and B is compared as 1 and returned.
    if (seen++ == index) return &value;
  }
  return nullptr;
}
