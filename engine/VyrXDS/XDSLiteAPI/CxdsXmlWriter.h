// CxdsXmlWriter: writes the text form of a data stream, an XML document named after the stream:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <VyrStream>
//   	<record attribute="value">
//   		<element>value</element>
//   		<structured_element>
//   			<field>value</field>
//   			<dynamic_array>
//   				<entry>...</entry>
//   			</dynamic_array>
//   		</structured_element>
//   	</record>
//   </VyrStream>
//
// Each level of nesting is one tab. Numbers are written with "%u", "%d" or "%f" by type,
// character data as text, wrapped as CDATA when it holds "<", ">" or "&" or starts with white
// space (which the reader would otherwise skip). Items of arrays are child elements named "entry".
// A num_ counter directly before its dynamic array is left out: the reader counts the entries.
// Attributes are written into their record's start tag, so they must come before its elements.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsWriter.h"

class CxdsBuffer;
class CxdsDefinitions;
class CxdsEntry;
class CxdsHost;

class CxdsXmlWriter : public CxdsWriter {
 public:
  // `stylesheet` and `definition_name`, when not empty, go into the document's prologue.
  CxdsXmlWriter(CxdsHost& host, CxdsBuffer& out, const CxdsDefinitions& definitions,
                const VyrString& stylesheet, const VyrString& definition_name);

  bool WriteHeader() override;
  bool StartRecord(uint16_t id) override;
  bool WriteNode(uint16_t id, const void* data, std::size_t count) override;
  bool EndRecord() override;
  bool EndStream() override;

  // Text as element content: unchanged, or as CDATA when the reader would not give it back as is.
  static VyrString EscapeText(const char* text, std::size_t length);

 private:
  // One fixed value of `type` as an element named `name` at nesting `depth`.
  bool WriteValue(const char* name, const CxdsEntry& type, const uint8_t* native, int depth);
  bool WriteStructure(const char* name, const CxdsEntry& structure, const uint8_t* native, int depth);
  // An element holding `count` items of `item` as "entry" children.
  bool WriteItems(const char* name, const CxdsEntry& item, const uint8_t* items, std::size_t count,
                  int depth);
  bool WriteTextElement(const char* name, const VyrString& escaped_text, int depth);
  bool OpenElement(const char* name, int depth);
  bool CloseElement(const char* name, int depth);
  // Ends a record's pending start tag, with a newline when elements follow.
  bool FlushRecordStart(bool has_children);
  bool Put(const VyrString& text);
  bool Fail(const char* message);

  CxdsHost& host_;
  CxdsBuffer& out_;
  const CxdsDefinitions& definitions_;
  const VyrString stylesheet_;
  const VyrString definition_name_;
  const CxdsEntry* record_ = nullptr;  // the open record
  bool record_start_pending_ = false;  // its start tag still takes attributes
  VyrString record_attributes_;
};
