// CxdsXmlValueDecoder: turns the text of an element (or attribute) into its native value, the
// same layout the binary reader delivers: numbers parsed by type (integers in decimal, "0x"
// hexadecimal or leading-0 octal; floats as strtod reads them), character data copied, structures
// field by field from children named after the fields, arrays from children named "entry". A
// dynamic array's count is the number of its entries; a num_ counter given as well must agree. A
// field given twice in one structure is refused.
//
// Text that does not parse, does not fit, or names no field fails with a message; the partly built
// value is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"

class CxdsEntry;
class CxdsHost;
class CxdsXmlNode;
struct CxdsField;

class CxdsXmlValueDecoder {
 public:
  explicit CxdsXmlValueDecoder(CxdsHost& host);

  // Decodes the value of element or attribute `entry`: from `node` (null for an attribute) and its
  // `text`. On success `data` holds `size` native bytes allocated through the host.
  bool DecodeNode(const CxdsEntry& entry, const CxdsXmlNode* node, const VyrString* text, uint8_t*& data,
                  std::size_t& size);

  // "&amp;", "&lt;" and "&gt;" decoded in one pass; any other "&" stays as written.
  static VyrString DecodeEntities(const VyrString& text);

 private:
  // One fixed value of `type` into zeroed `native`.
  bool DecodeFixed(const CxdsEntry& type, const CxdsXmlNode* node, const VyrString& text, uint8_t* native);
  // Each field at most once; every dynamic array's counter agrees with the items it holds.
  bool DecodeStructure(const CxdsEntry& structure, const CxdsXmlNode& node, uint8_t* native);
  // Dynamic array field `index` (its counter is the field before it) from the entries of `child`.
  bool DecodeArrayField(const CxdsEntry& structure, std::size_t index, bool counter_given,
                        const CxdsXmlNode& child, uint8_t* native);
  // Any other field of a structure into its `slot`.
  bool DecodeField(const CxdsField& field, const CxdsEntry& type, const CxdsXmlNode& child, uint8_t* slot);
  // Fills `count` fixed items of `item` at `items` from the "entry" children of `node`.
  bool DecodeItems(const CxdsEntry& item, const CxdsXmlNode& node, uint8_t* items, std::size_t count);
  // A new block with the entries of `node` as items of `item`; `count` receives their number.
  uint8_t* DecodeItemBlock(const CxdsEntry& item, const CxdsXmlNode& node, std::size_t& count);
  bool DecodeInteger(const CxdsEntry& type, const VyrString& text, uint8_t* native);
  bool DecodeFloat(const CxdsEntry& type, const VyrString& text, uint8_t* native);
  bool DecodeCharacters(const VyrString& text, std::size_t capacity, const CxdsXmlNode* node,
                        uint8_t* native);
  bool Fail(const VyrString& message);

  CxdsHost& host_;
};
