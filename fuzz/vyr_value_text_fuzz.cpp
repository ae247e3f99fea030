// Fuzzes the engine's value texts with outside text: the "name=value|..." parser of named-value
// lists (the first byte is the separator), the variant conversions of each parsed value, and the
// property-value reader under every type name (the second byte picks it). Besides memory errors it
// checks what callers rely on: every parsed name is found again and holds text, and a property value
// read back from its own text form gives that text again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/VyrCentral/objects/VyrPropertyValueConversion.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

constexpr const char* kTypeNames[] = {"bool",         "float",   "double",     "char",      "short",
                                      "int",          "uchar",   "ushort",     "uint",      "string",
                                      "vector3",      "vector4", "quaternion", "intvector", "floatvector",
                                      "stringvector", "unknown"};

void FuzzNamedValues(const std::string& text, char separator) {
  VyrNamedValueList list(VyrString(text.c_str()), VyrString(1, separator), 4, -1);
  for (const VyrNamedValue& value : list.GetValues()) {
    if (value.GetName() == nullptr) continue;
    const VyrVariant* found = list.GetNamedValue(value.GetName());
    Check(found != nullptr && found->GetType() == VyrVariant::TYPE_TEXT);
    VyrVariant copy(*found);
    int number = 0;
    const bool is_number = copy.CheckConversionTo(number);
    Check(copy.ToInt() == (is_number ? number : 0));
    Check(copy.GetType() == (is_number ? VyrVariant::TYPE_INT : VyrVariant::TYPE_TEXT));
  }
}

void FuzzPropertyValue(const std::string& text, const char* type_name) {
  const boost::any value = ConvertStringToAny(type_name, VyrString(text.c_str()));
  // char reads a character but writes its code, so only the other forms round-trip.
  if (!IsIntermediateType(value.type()) || value.type() == VyrPropertyValueType<char>::kKey) return;
  VyrString written = "unwritten";
  ConvertAnyToString(&value, written);
  if (written == "unwritten") return;  // types without an output form
  const boost::any back = ConvertStringToAny(GetTypeName(value.type()), written);
  VyrString rewritten;
  ConvertAnyToString(&back, rewritten);
  Check(rewritten == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  VyrGlobalStringPool::Initialise(256, -1);
  const char separator = static_cast<char>(data[0]);
  const char* type_name = kTypeNames[data[1] % (sizeof(kTypeNames) / sizeof(kTypeNames[0]))];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (separator != '\0') FuzzNamedValues(text, separator);
  FuzzPropertyValue(text, type_name);
  return 0;
}
