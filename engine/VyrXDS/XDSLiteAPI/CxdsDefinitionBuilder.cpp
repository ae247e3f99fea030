// CxdsDefinitionBuilder: the byte form of stream definitions.
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionBuilder.h"

#include <cstring>

#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

namespace {

// Stores the low byte first, as the reader loads it; bits above the low 16 are dropped.
void Put16(VyrVector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(VyrVector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// One length byte, then the characters without a terminator: "abc" becomes 03 61 62 63.
void PutTag(VyrVector<uint8_t>& out, const char* text) {
  const std::size_t length = std::strlen(text);
  out.push_back(static_cast<uint8_t>(length));
  out.insert(out.end(), text, text + length);
}

}  // namespace

CxdsDefinitionBuilder::CxdsDefinitionBuilder(const char* stream_name) : bytes_(-1) {
  bytes_.insert(bytes_.end(), cxds::kMagic, cxds::kMagic + 4);
  bytes_.insert(bytes_.end(), cxds::kVersion, cxds::kVersion + 4);
  Put32(bytes_, cxds::kConfigurationWord);
  VyrVector<uint8_t> name(-1);
  PutTag(name, stream_name);
  // The name goes through Raw rather than Emit, so it uses up no id and the first declared entry
  // still gets the starting one.
  Raw(cxds::kNodeStreamName, name);
}

void CxdsDefinitionBuilder::Raw(uint16_t kind, const VyrVector<uint8_t>& body) {
  Put16(bytes_, kind);
  Put16(bytes_, static_cast<uint32_t>(body.size()));
  bytes_.insert(bytes_.end(), body.begin(), body.end());
}

// Writes the next id without advancing it; Emit does that. Each Begin therefore needs its own Emit
// before the next Begin, or two entries would carry the same id.
VyrVector<uint8_t> CxdsDefinitionBuilder::Begin(const char* name) {
  VyrVector<uint8_t> body(-1);
  PutTag(body, name);
  Put16(body, next_id_);
  return body;
}

uint16_t CxdsDefinitionBuilder::Emit(uint16_t kind, const VyrVector<uint8_t>& body) {
  Raw(kind, body);
  // Returns the id that Begin put into this body, then moves on to the next.
  return next_id_++;
}

uint16_t CxdsDefinitionBuilder::Record(const char* name, uint8_t length_width) {
  VyrVector<uint8_t> body = Begin(name);
  body.push_back(length_width);
  return Emit(cxds::kNodeRecordDefinition, body);
}

uint16_t CxdsDefinitionBuilder::Type(const char* name, uint16_t type_class,
                                     std::initializer_list<uint8_t> parameters) {
  VyrVector<uint8_t> body = Begin(name);
  Put16(body, type_class);
  body.insert(body.end(), parameters.begin(), parameters.end());
  return Emit(cxds::kNodeTypeDefinition, body);
}

uint16_t CxdsDefinitionBuilder::Structure(const char* name, std::initializer_list<Field> fields) {
  VyrVector<uint8_t> body = Begin(name);
  Put16(body, cxds::kClassStructure);
  Put16(body, static_cast<uint32_t>(fields.size()));
  // Each field is tag, type id, count: a single "a" of type 256 is stored as 01 61, 00 01, 01 00.
  for (const Field& field : fields) {
    PutTag(body, field.name);
    Put16(body, field.type);
    Put16(body, field.count);
  }
  return Emit(cxds::kNodeTypeDefinition, body);
}

uint16_t CxdsDefinitionBuilder::DynamicString(const char* name, uint8_t length_width) {
  // The character type id is given as its low byte and a zero high byte, the same layout
  // DynamicArray builds by shifting.
  return Type(name, cxds::kClassDynamicString, {length_width, cxds::kTypeChar, 0});
}

uint16_t CxdsDefinitionBuilder::DynamicArray(const char* name, uint16_t base, uint8_t count_width) {
  return Type(name, cxds::kClassDynamicArray,
              {count_width, static_cast<uint8_t>(base), static_cast<uint8_t>(base >> 8)});
}

uint16_t CxdsDefinitionBuilder::Array(const char* name, uint16_t base, uint8_t count_width) {
  return Type(name, cxds::kClassArray,
              {count_width, static_cast<uint8_t>(base), static_cast<uint8_t>(base >> 8)});
}

// 300 items of type 256 give the parameters FE 00 01 2C 01.
uint16_t CxdsDefinitionBuilder::FixedArray(const char* name, uint16_t base, uint16_t count) {
  // A negative length byte: the fixed count follows in that many bytes.
  return Type(name, cxds::kClassArray,
              {static_cast<uint8_t>(-2), static_cast<uint8_t>(base), static_cast<uint8_t>(base >> 8),
               static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
}

// The reader looks up base and record while it reads, so both must have been emitted earlier; a
// record of 0 means none.
uint16_t CxdsDefinitionBuilder::Element(const char* name, uint16_t base, uint16_t record) {
  VyrVector<uint8_t> body = Begin(name);
  Put16(body, base);
  Put16(body, record);
  return Emit(cxds::kNodeElementDefinition, body);
}

// The reader takes only a built-in type as the base here.
uint16_t CxdsDefinitionBuilder::Attribute(const char* name, uint16_t base, uint16_t record) {
  VyrVector<uint8_t> body = Begin(name);
  Put16(body, base);
  Put16(body, record);
  return Emit(cxds::kNodeAttributeDefinition, body);
}

VyrVector<uint8_t> CxdsDefinitionBuilder::Finish() {
  // Works on a copy, so more entries can be added afterwards and Finish called again. The end kind
  // has neither length nor body.
  VyrVector<uint8_t> result = bytes_;
  Put16(result, cxds::kNodeEnd);
  return result;
}
