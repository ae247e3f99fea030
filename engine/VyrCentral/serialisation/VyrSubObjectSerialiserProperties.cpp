// VyrSubObjectSerialiserProperties: property bags as records and objects.
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserProperties.h"

#include <memory>

#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/objects/VyrPropertyValueConversion.h"
#include "engine/VyrCentral/serialisation/VyrStreamer.h"
#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/common/VyrLog.h"

// Moves property bag entries through an object streamer, which handles only objects. A plain value
// is therefore wrapped in a temporary record holding its hash, type name and text, while an object
// pointer is written as the object it points at. Reading turns a record's text back into a typed
// value and stores it in the bag; other objects are discarded. The record type has to be declared
// in both type databases before bags are streamed.
void VyrSubObjectSerialiserProperties::property::DefineVyrCentralInterfaces(
    VyrCentralTypeDatabase2* database) {
  // Records never carry their object in the name-keyed form: objects are written as themselves, and
  // a bag read back does not own objects.
  constexpr unsigned long kNoExtra = ~0ul;
  const int type = VyrCentralTypeDatabase::DefineType("property", "Property of an object", nullptr, nullptr);
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "name", "string", VYR_MEMBER_OFFSET(property, name),
                                                 kNoExtra, "Name of the property");
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "type", "string", VYR_MEMBER_OFFSET(property, type),
                                                 kNoExtra, "Type name of the value");
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "val", "string", VYR_MEMBER_OFFSET(property, val),
                                                 kNoExtra, "Value as text");
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "hash", "int", VYR_MEMBER_OFFSET(property, hash),
                                                 kNoExtra, "Hash of the name");

  // Here the member's C++ type selects the DefineAttribute overload, where the declarations above
  // spell the type out as a string.
  auto binder = database->DefineType<property>();
  binder.DefineAttribute("name", VYR_MEMBER(property, name));
  binder.DefineAttribute("type", VYR_MEMBER(property, type));
  binder.DefineAttribute("val", VYR_MEMBER(property, val));
  binder.DefineAttribute("object", VYR_MEMBER(property, object), true);
  binder.DefineAttribute("hash", VYR_MEMBER(property, hash));
}

bool VyrSubObjectSerialiserProperties::DeserialiseSubObject(VyrStreamer* streamer, void* container,
                                                            unsigned long /*index*/, unsigned long /*count*/,
                                                            const char* /*name*/, VyrStream* stream) {
  // Owns the object on every path out of this function, so a record, or an object that is not one,
  // is deleted once its content has been used.
  std::unique_ptr<VyrObject> read(streamer != nullptr ? streamer->ReadObject(stream, nullptr) : nullptr);
  if (read == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Property bag entry could not be read; skipped.");
    return true;
  }
  // An exact match of type ids, which is what makes the static_cast below valid.
  if (read->RTTGetType() == property::class_RTTID) {
    const property& record = static_cast<const property&>(*read);
    // An object pointer takes precedence over the text. It is stored as a plain VyrObject*, the
    // exact type that the any_cast in SerialiseSubObject asks for.
    const boost::any value =
        record.object != nullptr ? boost::any(record.object) : ConvertStringToAny(record.type, record.val);
    auto* bag = static_cast<VyrObjectProperties*>(container);
    // Records written by SerialiseSubObject leave the name empty and come back through the hash;
    // the name branch serves records that carry one.
    if (record.name.empty()) {
      bag->SetProperty(record.hash, value);
    } else {
      bag->SetProperty(record.name.c_str(), value);
    }
  }
  return true;
}

bool VyrSubObjectSerialiserProperties::SerialiseSubObject(VyrStreamer* streamer, void* container,
                                                          unsigned long index, const char** /*name*/,
                                                          VyrStream* stream) {
  const auto* bag = static_cast<const VyrObjectProperties*>(container);
  const boost::any* value = bag->GetProperty(index);
  if (value == nullptr) return false;
  if (streamer == nullptr) return true;
  // Tested first, so that only values outside the intermediate types are tried as object pointers.
  // A value that is neither, or a null pointer, writes nothing and still returns true.
  if (IsIntermediateType(value->type())) {
    property record;
    record.hash = bag->GetPropertyHash(index);
    record.type = GetTypeName(value->type());
    ConvertAnyToString(value, record.val);
    streamer->WriteObject(stream, &record);
  } else if (VyrObject* const* held = boost::any_cast<VyrObject*>(value);
             held != nullptr && *held != nullptr) {
    // The any_cast matches only a value stored as exactly VyrObject*; a pointer stored under a
    // derived class type would not be found.
    streamer->WriteObject(stream, *held);
  }
  return true;
}

unsigned long VyrSubObjectSerialiserProperties::GetSubObjectCount(VyrStreamer* /*streamer*/,
                                                                  void* container) {
  // Counts entries, not objects written: a bag of three with one empty value reports 3 but sends 2
  // objects to the streamer.
  return static_cast<const VyrObjectProperties*>(container)->GetNumProperties();
}
