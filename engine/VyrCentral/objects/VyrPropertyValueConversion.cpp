// Text forms of property values.
#include "engine/VyrCentral/objects/VyrPropertyValueConversion.h"

#include <cstdio>
#include <cstring>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/values/VyrTypeConverter.h"
#include "social/foundation/saxparser/StringCompare.h"

namespace {

// Turns property values into text and back by two separate routes. Writing switches on the numeric
// key of the held value and hands most types to VyrTypeConverter. Reading starts from a type name
// instead: it walks a table of scalar readers and, if no name matches, tries the three vector
// names. A new scalar type therefore needs a VyrPropertyValueType specialisation, a row in the
// reader table and a case in each of the three key switches. No state is kept between calls.
template <typename T>
constexpr uintptr_t kKey = VyrPropertyValueType<T>::kKey;

// The cast result is dereferenced unchecked, so the caller must already have matched the value's
// key to T, as the case labels in ConvertAnyToString do.
template <typename T>
const T& Held(const boost::any* value) {
  return *boost::any_cast<T>(value);
}

// Reads one scanf field into a Scanned and stores it as a T; 0 when it does not parse.
template <typename T, typename Scanned = T>
boost::any Scan(const char* text, const char* format) {
  // The format has to fit Scanned, not T, because sscanf writes through this pointer: double is
  // scanned as a float with "%f" and then widened. For uint, "-1" is scanned as the int -1 and the
  // cast makes it 4294967295.
  Scanned scanned = 0;
  // Covers both a mismatch (0) and empty text (EOF). Trailing text is no failure: "12abc" with
  // "%d" gives 12.
  if (std::sscanf(text, format, &scanned) != 1) scanned = 0;
  return static_cast<T>(scanned);
}

template <typename T>
boost::any ReadComponents(const char* text) {
  T value;
  // Cleared first, so a component the converter does not write reads as 0.
  value.x = value.y = value.z = 0.0f;
  // Compiled only for types that have a w, which lets one template serve both three- and
  // four-component types.
  if constexpr (requires { value.w; }) value.w = 0.0f;
  VyrTypeConverter<const char*, T>::Convert(text, value);
  return value;
}

// The reader is a plain function pointer; the lambdas below capture nothing, so they convert to it
// and the table can be constexpr.
struct Reader {
  const char* type_name;
  boost::any (*read)(const char* text);
};

// In the order names are tried.
constexpr Reader kReaders[] = {
    {"bool",
     [](const char* text) -> boost::any {
       bool value = false;
       VyrTypeConverter<const char*, bool>::Convert(text, value);
       return value;
     }},
    {"float", [](const char* text) { return Scan<float>(text, "%f"); }},
    {"double", [](const char* text) { return Scan<double, float>(text, "%f"); }},
    {"char", [](const char* text) { return Scan<char>(text, "%c"); }},
    {"short", [](const char* text) { return Scan<short>(text, "%hd"); }},
    {"int", [](const char* text) { return Scan<int>(text, "%d"); }},
    {"uchar", [](const char* text) { return Scan<unsigned char, char>(text, "%c"); }},
    {"ushort", [](const char* text) { return Scan<unsigned short, short>(text, "%hd"); }},
    {"uint", [](const char* text) { return Scan<unsigned int, int>(text, "%d"); }},
    {"string", [](const char* text) -> boost::any { return VyrString(text); }},
    {"vector3", [](const char* text) { return ReadComponents<VyrVector3>(text); }},
    {"vector4", [](const char* text) { return ReadComponents<VyrVector4>(text); }},
    {"quaternion", [](const char* text) { return ReadComponents<VyrQuaternion>(text); }},
};

// The unnamed second parameter of the ReadElement overloads is only a tag: the vector reader
// passes T() to select the overload by element type.
int ReadElement(const VyrString& element, int) {
  int value = 0;
  return std::sscanf(element.c_str(), "%d", &value) == 1 ? value : 0;
}

float ReadElement(const VyrString& element, float) {
  float value = 0.0f;
  return std::sscanf(element.c_str(), "%f", &value) == 1 ? value : 0.0f;
}

// Copied as it stands, so spaces around a comma stay in the element: "a, b" gives "a" and " b".
VyrString ReadElement(const VyrString& element, const VyrString&) { return element; }

}  // namespace

// The keys are case labels, so two listed types given the same key would not compile. The names
// are string literals and need no freeing.
const char* GetTypeName(uintptr_t key) {
  switch (key) {
    case kKey<bool>:
      return VyrPropertyValueType<bool>::kName;
    case kKey<char>:
      return VyrPropertyValueType<char>::kName;
    case kKey<short>:
      return VyrPropertyValueType<short>::kName;
    case kKey<int>:
      return VyrPropertyValueType<int>::kName;
    case kKey<unsigned char>:
      return VyrPropertyValueType<unsigned char>::kName;
    case kKey<unsigned short>:
      return VyrPropertyValueType<unsigned short>::kName;
    case kKey<unsigned int>:
      return VyrPropertyValueType<unsigned int>::kName;
    case kKey<float>:
      return VyrPropertyValueType<float>::kName;
    case kKey<double>:
      return VyrPropertyValueType<double>::kName;
    case kKey<VyrString>:
      return VyrPropertyValueType<VyrString>::kName;
    case kKey<VyrVector3>:
      return VyrPropertyValueType<VyrVector3>::kName;
    case kKey<VyrVector4>:
      return VyrPropertyValueType<VyrVector4>::kName;
    case kKey<VyrQuaternion>:
      return VyrPropertyValueType<VyrQuaternion>::kName;
    case kKey<VyrVector<int>>:
      return VyrPropertyValueType<VyrVector<int>>::kName;
    case kKey<VyrVector<float>>:
      return VyrPropertyValueType<VyrVector<float>>::kName;
    default:
      return "";
  }
}

// The same thirteen types that have a row in kReaders, so a type accepted here can be read back by
// its name; keep the two lists in step.
bool IsIntermediateType(uintptr_t key) {
  switch (key) {
    case kKey<bool>:
    case kKey<char>:
    case kKey<short>:
    case kKey<int>:
    case kKey<unsigned char>:
    case kKey<unsigned short>:
    case kKey<unsigned int>:
    case kKey<float>:
    case kKey<double>:
    case kKey<VyrString>:
    case kKey<VyrVector3>:
    case kKey<VyrVector4>:
    case kKey<VyrQuaternion>:
      return true;
    default:
      return false;
  }
}

void ConvertAnyToString(const boost::any* value, VyrString& out) {
  // No case uses key 0, so a null pointer goes to the default branch and never reaches Held.
  const uintptr_t key = value == nullptr ? 0 : value->type();
  switch (key) {
    case kKey<bool>:
      VyrTypeConverter<bool, VyrString>::Convert(Held<bool>(value), out);
      return;
    case kKey<char>:
      // Widened to int so that the code is written rather than the character: 'A' gives "65".
      VyrTypeConverter<int, VyrString>::Convert(Held<char>(value), out);
      return;
    case kKey<int>:
      VyrTypeConverter<int, VyrString>::Convert(Held<int>(value), out);
      return;
    case kKey<float>:
      VyrTypeConverter<float, VyrString>::Convert(Held<float>(value), out);
      return;
    case kKey<VyrString>:
      out = Held<VyrString>(value);
      return;
    case kKey<VyrVector3>:
      VyrTypeConverter<VyrVector3, VyrString>::Convert(Held<VyrVector3>(value), out);
      return;
    case kKey<VyrVector4>:
      VyrTypeConverter<VyrVector4, VyrString>::Convert(Held<VyrVector4>(value), out);
      return;
    case kKey<VyrQuaternion>:
      VyrTypeConverter<VyrQuaternion, VyrString>::Convert(Held<VyrQuaternion>(value), out);
      return;
    case kKey<short>:
    case kKey<unsigned char>:
    case kKey<unsigned short>:
    case kKey<unsigned int>:
    case kKey<double>:
      return;  // no text form on output
    default:
      out.clear();
      return;
  }
}

// Scalar names ignore case but vector names do not: "INT" reads an int, while "IntVector" matches
// nothing and gives an empty value.
boost::any ConvertStringToAny(const VyrString& type_name, const VyrString& text) {
  for (const Reader& reader : kReaders) {
    if (saxparser::strcasecmp(type_name.c_str(), reader.type_name) == 0) return reader.read(text.c_str());
  }
  boost::any value;
  // A refused attempt leaves `value` alone and the chain stops at the first acceptance, so at most
  // one attempt writes it.
  if (ConvertStringToAnyVector<int>(type_name, text, value) ||
      ConvertStringToAnyVector<float>(type_name, text, value) ||
      ConvertStringToAnyVector<VyrString>(type_name, text, value)) {
    return value;
  }
  return boost::any();
}

// For "intvector", the text "1,,x,3" gives 1, 0, 3: the empty element is skipped and "x" reads as
// 0. Empty text is accepted and gives an empty vector.
template <typename T>
bool ConvertStringToAnyVector(const VyrString& type_name, const VyrString& text, boost::any& out) {
  if (std::strcmp(type_name.c_str(), VyrPropertyValueType<VyrVector<T>>::kName) != 0) return false;
  out = VyrVector<T>();
  // Refers to the vector inside `out`, which is filled in place; assigning `out` again during the
  // loop would leave this reference dangling.
  VyrVector<T>& elements = *boost::any_cast<VyrVector<T>>(&out);
  VyrString element;
  // Runs one position past the end so that the end of the text closes the last element as a comma
  // would. The size test below must come before the index for that extra step.
  for (std::size_t position = 0; position <= text.size(); ++position) {
    if (position < text.size() && text[position] != ',') {
      element.push_back(text[position]);
    } else if (!element.empty()) {
      elements.push_back(ReadElement(element, T()));
      element.clear();
    }
  }
  return true;
}

// The template body lives in this source file, so other files can link only to the instantiations
// listed here. Another element type needs a line here, a ReadElement overload and a
// VyrPropertyValueType specialisation for its vector.
template bool ConvertStringToAnyVector<int>(const VyrString&, const VyrString&, boost::any&);
template bool ConvertStringToAnyVector<float>(const VyrString&, const VyrString&, boost::any&);
template bool ConvertStringToAnyVector<VyrString>(const VyrString&, const VyrString&, boost::any&);
