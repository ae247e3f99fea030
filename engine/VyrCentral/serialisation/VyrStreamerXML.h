// VyrStreamerXML: writes a runtime-typed object as an XML document and reads one back, through the
// name-keyed type database (VyrCentralTypeDatabase).
//
// Document form: the root element is named after the object's type. Inside it come the object's own
// named values (what OnObjectSerialised gives), one element each, then its variables, the base
// type's first: a value as its text ("entry" elements for each element of an array); a nested
// object as an element holding the object's own document element; a container as an element
// holding one element per sub-object, named as its sub-object serialiser says (object elements
// carry their type's name). Null pointers and empty containers are left out. Texts are written as
// they are, but a text holding "<" goes in character sections ("<![CDATA[...]]>"), which the reader
// delivers unchanged, so every text reads back as it was written. With the pretty switch lines end
// in "\r\n" and nesting is indented by 4 spaces (at most 255).
//
// Reading: the root names the type; a child "instancer" names the instancer (else the type's name
// does), whose parameter specification picks the children that become the instancer's parameters.
// A missing object is created through the database. Each variable present as a child is read:
// values through their text serialisers, nested objects recursively (a null pointer gets a new
// object of the instancer its element names, or of the declared type), containers element by
// element through their sub-object serialiser at the position an element name "i<digits>" gives
// (else at the element's place). Objects are only ever read into objects of the type the document
// names (or derived from it), and nesting is limited to kMaxNestingDepth objects.
//
// Ownership: a created object belongs to the caller; on failure it is deleted. Objects created for
// null pointer members belong to the object holding the pointer.
// Threads: main thread only; one call at a time per streamer.
#pragma once

#include <optional>

#include "engine/VyrCentral/serialisation/VyrStreamer.h"
#include "engine/VyrCentral/types/VyrTypeDefinition.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/xml/VyrParseTree.h"

class VyrStreamerXML : public VyrStreamer {
 public:
  // Objects nested deeper than this (in a document or in an object graph being written) fail the
  // call with a log line.
  static constexpr int kMaxNestingDepth = 64;
  static constexpr int kIndentStep = 4;
  static constexpr int kMaxIndent = 255;

  // `heap` tags the parse tree; `pretty` selects line breaks and indentation when writing.
  VyrStreamerXML(int heap, bool pretty);

  // Parses the whole stream, then reads the object. Null when the document has no root element or
  // its root's name is empty, or when the object could not be read.
  VyrObject* Read(VyrStream* stream, VyrObject* object, int heap) override;
  bool Write(VyrStream* stream, VyrObject* object) override;
  // Reads the object of the current element (ignoring `stream`, which holds the element's text).
  VyrObject* ReadObject(VyrStream* stream, VyrObject* object) override;
  bool WriteObject(VyrStream* stream, VyrObject* object) override;
  // Clears the parse tree (Read does so when it is done).
  void Cleanup() override;

  // The position an element name gives: "i" followed by nothing but decimal digits (none counts as
  // 0); any other name gives none.
  static std::optional<unsigned long> ElementPosition(const VyrString& name);

 protected:
  bool InitialiseRead() override;
  bool InitialiseWrite() override;
  bool ReadObjectDefinition(VyrTypeDefinition*& definition, VyrString& type_name,
                            VyrString& parameters) override;
  bool WriteObjectDefinitionPrefix(VyrStream* stream, VyrTypeDefinition* definition,
                                   VyrObject* object) override;
  bool WriteObjectDefinitionSuffix(VyrStream* stream, VyrTypeDefinition* definition) override;
  void GetVariablesPresent(VyrTypeDefinition* definition, VyrVector<bool>& present) override;
  bool DeserialiseObjectVariable(VyrTypeDefinition* definition, unsigned int index,
                                 VyrObject* object) override;
  bool SerialiseObjectVariable(VyrStream* stream, VyrTypeDefinition* definition, unsigned int index,
                               VyrObject* object) override;

 private:
  using Node = VyrParseTree::Node;

  // Writing helpers; each returns false when the stream did not take the text.
  bool WriteText(VyrStream* stream, std::string_view text);
  bool WriteIndent(VyrStream* stream);
  bool WriteNewLine(VyrStream* stream);
  bool WriteOpenLine(VyrStream* stream, const char* name);
  bool WriteCloseLine(VyrStream* stream, const char* name);
  bool WriteElement(VyrStream* stream, const char* name, std::string_view text);
  // An element's text: as it is, or in character sections when it holds a "<".
  bool WriteContent(VyrStream* stream, std::string_view text);
  bool WriteValue(VyrStream* stream, const VyrTypeDefinition::Variable& variable, const char* address);
  bool WriteSubObjects(VyrStream* stream, const VyrTypeDefinition::Variable& variable, void* container);

  // Reading helpers, over the element `node` of the variable.
  bool ReadValue(const VyrTypeDefinition::Variable& variable, char* address, const Node& node);
  bool ReadNestedObject(const VyrTypeDefinition::Variable& variable, char* slot, const Node& node);
  bool ReadSubObjects(const VyrTypeDefinition::Variable& variable, char* slot, const Node& node);
  // A new object for a null pointer slot of `variable`'s type, stored in the slot; null on failure.
  VyrObject* CreateForSlot(const VyrTypeDefinition::Variable& variable, const char* instancer, char* slot);
  // Reads the object of `node` into `object` (or a new one), restoring the current element after.
  VyrObject* ReadObjectAt(const Node& node, VyrObject* object);

  int heap_;
  bool pretty_;
  int indentation_ = 0;
  int depth_ = 0;
  VyrStream* stream_ = nullptr;
  VyrParseTree tree_;
  const Node* root_ = nullptr;
  const Node* current_ = nullptr;
};
