// CxdsFormat: the numbers of the data-stream format shared by its readers and writers: node and
// definition kinds, built-in type ids, type classes, size flags and the file header.
//
// Every multi-byte number of the format is little-endian.
#pragma once

#include <cstdint>

namespace cxds {

// Node ids of a data file; 1 to 6 double as the definition kinds of a stream definition.
enum NodeId : uint16_t {
  kNodeEnd = 0,
  kNodeUnsupportedDefinition = 1,
  kNodeStreamName = 2,
  kNodeRecordDefinition = 3,
  kNodeTypeDefinition = 4,
  kNodeElementDefinition = 5,
  kNodeAttributeDefinition = 6,
  kNodeSignature = 7,
  kNodeOpaque = 8,
  kNodeAnonymousRecord = 15,
  kNodeMarkerA = 240,
  kNodeMarkerB = 241,
};

// The element of each item of an array in the XML form.
constexpr const char* kXmlItemName = "entry";

// Markers of a structure item's dynamic part.
constexpr uint16_t kDynamicPartStart = 9;
constexpr uint16_t kDynamicPartEnd = 28;
constexpr uint16_t kNoDynamicPart = 0;

// Built-in types.
enum BuiltinType : uint16_t {
  kTypeChar = 32,
  kTypeUInt8 = 33,
  kTypeInt16 = 34,
  kTypeUInt16 = 35,
  kTypeInt32 = 36,  // the only type a num_ counter may have
  kTypeUInt32 = 37,
  kTypeBytes8 = 38,   // 1-byte length prefix
  kTypeBytes16 = 39,  // 2-byte length prefix
  kTypeFloat32 = 40,
  kTypeFloat64 = 41,
  kTypeUnits16 = 42,  // units of 1 byte, 2-byte length prefix
};
constexpr uint16_t kFirstBuiltinType = kTypeChar;
constexpr uint16_t kLastBuiltinType = kTypeUnits16;

// Ids from here on are declared by a definition, in declaration order.
constexpr uint16_t kFirstDeclaredId = 256;

// Type classes of declared types.
enum TypeClass : uint16_t {
  kClassBuiltin = 0,  // our own marker for the built-in types; never stored in a definition
  kClassInteger = 16,
  kClassEnumerated = 17,
  kClassString = 18,
  kClassFixedPoint = 19,
  kClassFloat = 20,
  kClassArray = 22,
  kClassStructure = 23,
  kClassPointer = 25,
  kClassDynamicArray = 26,
  kClassDynamicString = 27,
};

// How an entry's size is known.
enum SizeFlag : uint8_t {
  kSizeFixed = 1,
  kSizeVariableBytes = 2,  // the prefix gives the byte count
  kSizeVariableCount = 6,  // the prefix gives the item count
};

// The only string encoding a definition may name.
constexpr uint16_t kStringEncoding = 240;

// File header: magic, version, configuration word, and (data files only) the CRC-32 of the
// definition the file was written with.
constexpr char kMagic[4] = {'X', 'D', 'S', '!'};
constexpr char kVersion[4] = {'0', '3', '0', '3'};
constexpr uint32_t kConfigurationWord = 0x0001046C;
constexpr uint32_t kDefinitionHeaderSize = 12;
constexpr uint32_t kDataHeaderSize = 16;

// Variable members occupy a pointer slot of this size in the byte layout.
constexpr uint32_t kPointerSlotSize = 4;

// Width of the length of an anonymous record.
constexpr uint8_t kAnonymousRecordPrefix = 2;

}  // namespace cxds
