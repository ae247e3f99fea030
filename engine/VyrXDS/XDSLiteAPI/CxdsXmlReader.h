// CxdsXmlReader: reads the text form of a data stream. The header (the XML declaration, comments,
// directives and the document element, which must be named after the stream) is read once; then
// each call reads one top-level element tree, or a comment (delivered as node 8), or the document's
// close tag (node 0), and turns a tree into nodes: the record's id, its attributes, then its
// elements and nested records in document order, each value decoded into the native layout.
//
// Elements nest to a fixed depth; deeper input fails instead of exhausting the stack.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/strings/VyrString.h"

class CxdsBuffer;
class CxdsDefinitions;
class CxdsEntry;
class CxdsHost;
class CxdsXmlNode;

class CxdsXmlReader {
 public:
  enum class Result { kMore, kEnd, kFailed };

  static constexpr int kMaxElementNesting = 256;

  CxdsXmlReader(CxdsHost& host, CxdsBuffer& in, const CxdsDefinitions& definitions);
  ~CxdsXmlReader();

  // Reads up to and including the document element's start tag.
  bool ReadHeader();
  Result ReadNode();

 private:
  // A tag or attribute name: a letter, then letters, digits, "-", ":" and "_".
  bool ReadName(VyrString& name);
  // Reads the attributes of a start tag up to its end; `empty` tells whether it ended with "/>".
  bool ReadAttributes(CxdsXmlNode* node, bool& empty);
  bool ReadQuoted(VyrString& value);
  // Reads an element whose "<" is next, with everything in it.
  bool ReadElement(CxdsXmlNode& node, int depth);
  bool ReadContent(CxdsXmlNode& node, int depth);
  // Reads a comment whose "<!--" is next; its text goes to `text`.
  bool ReadComment(VyrString& text);
  // Reads a close tag whose "</" is next; its name goes to `name`.
  bool ReadCloseTag(VyrString& name);
  // Skips a "<?" or "<!" directive, matching nested angle brackets.
  bool SkipDirective();
  // Appends plain text up to the next "<", decoding the three entities.
  void ReadPlainText(VyrString& text);
  bool DeliverComment(const VyrString& text);
  // Delivers a record's tree: its id, attributes, then elements and nested records in order.
  bool DeliverTree(const CxdsXmlNode& record);
  bool Fail(const char* message);

  CxdsHost& host_;
  CxdsBuffer& in_;
  const CxdsDefinitions& definitions_;
};
