// CxdsXmlReader: scanning the text form and turning element trees into nodes.
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlReader.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsEntry.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsNativeData.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlNode.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlValueDecoder.h"

namespace {

// Scans XML text from the buffer and hands its content to the host as nodes. ReadHeader must run
// first, since it consumes the document element's start tag; ReadNode is then called until it
// returns kEnd or kFailed. A record is first built as a whole tree by ReadElement and ReadContent,
// which call each other, and only then walked by DeliverTree, so a syntax error inside a record is
// found before any of its nodes reach the host. A data block belongs to the host once ProcessNode
// returns true; otherwise it is freed here.
constexpr std::size_t kNoTextLimit = SIZE_MAX;
constexpr const char* kUnexpectedTextEnd = "Unexpected end of XML text";

// The sign test keeps the negative value that marks the end of input away from std::isalpha and
// std::isalnum.
bool IsTagNameStart(int ch) { return ch >= 0 && std::isalpha(ch); }
bool IsTagNameChar(int ch) { return ch >= 0 && (std::isalnum(ch) || ch == '-' || ch == ':' || ch == '_'); }

}  // namespace

CxdsXmlReader::CxdsXmlReader(CxdsHost& host, CxdsBuffer& in, const CxdsDefinitions& definitions)
    : host_(host), in_(in), definitions_(definitions) {}

CxdsXmlReader::~CxdsXmlReader() = default;

bool CxdsXmlReader::Fail(const char* message) {
  host_.Error(message);
  return false;
}

bool CxdsXmlReader::ReadName(VyrString& name) {
  name.clear();
  if (!IsTagNameStart(in_.Peek(0))) return Fail("Non-alpha start character in XML tag");
  // The first character that cannot belong to a name stays unread for the caller to judge.
  for (int ch = in_.Peek(0); IsTagNameChar(ch); ch = in_.Peek(0)) {
    name += static_cast<char>(ch);
    in_.Skip(1);
  }
  return true;
}

bool CxdsXmlReader::ReadComment(VyrString& text) {
  in_.Skip(4);  // "<!--"
  // The offset found is also the comment's length: for "ab-->" it is 2, so 2 bytes are read and
  // the 3 of the terminator skipped.
  const long end = in_.FindAhead("-->", kNoTextLimit);
  if (end < 0) return Fail("Missing end of XML comment");
  text.assign(static_cast<std::size_t>(end), '\0');
  in_.Read(text.data(), text.size());
  in_.Skip(3);
  return true;
}

bool CxdsXmlReader::ReadCloseTag(VyrString& name) {
  in_.Skip(2);  // "</"
  // No start character is demanded here: "</>" yields an empty name, and callers compare the name
  // with the one they expect.
  for (int ch = in_.Peek(0); IsTagNameChar(ch); ch = in_.Peek(0)) {
    name += static_cast<char>(ch);
    in_.Skip(1);
  }
  in_.SkipWhiteSpace();
  if (in_.Peek(0) != '>') return Fail("Missing end of close tag");
  in_.Skip(1);
  return true;
}

bool CxdsXmlReader::SkipDirective() {
  // The opening "<" is still unread, so it raises the depth to 1. A directive with one nested
  // declaration goes 1, 2, 1, 0 and ends at the outer ">".
  int depth = 0;
  for (;;) {
    const int ch = in_.ReadByte();
    if (ch < 0) return Fail("Missing XML tag close ('>')");
    if (ch == '<') ++depth;
    if (ch == '>' && --depth == 0) return true;
  }
}

bool CxdsXmlReader::DeliverComment(const VyrString& text) {
  // ProcessNode takes the size as an int. The extra zero byte allocated below terminates the text
  // and is not counted in that size.
  if (text.size() > INT_MAX) return Fail("Node too large in XML text");
  auto* data = cxds::AllocateZeroed(host_, text.size() + 1);
  if (data == nullptr) return Fail("Out of memory reading XML text");
  std::memcpy(data, text.data(), text.size());
  // A false result only means that the host did not keep the block, so it is freed and reading
  // goes on.
  if (!host_.ProcessNode(cxds::kNodeOpaque, data, static_cast<int>(text.size()))) host_.Free(data);
  return true;
}

bool CxdsXmlReader::ReadHeader() {
  in_.SkipWhiteSpace();
  // Matches consumes nothing, so the declaration is still next and is skipped by the directive
  // branch of the loop.
  if (!in_.Matches("<?xml")) return Fail("Unrecognised data stream header");
  for (;;) {
    in_.SkipWhiteSpace();
    if (in_.Peek(0) != '<') return Fail("Missing XML tag open ('<')");
    // Comments are tested before directives because "<!--" also matches "<!", and SkipDirective
    // would stop at a ">" inside the comment.
    if (in_.Matches("<!--")) {
      VyrString comment;
      if (!ReadComment(comment) || !DeliverComment(comment)) return false;
      continue;
    }
    if (in_.Matches("<?") || in_.Matches("<!")) {
      if (!SkipDirective()) return false;
      continue;
    }
    in_.Skip(1);
    VyrString name;
    if (!ReadName(name)) return false;
    if (name != definitions_.StreamName()) return Fail("XML document type does not match XDS stream name");
    bool empty = false;
    // With a null node the document element's attributes are checked for form and then dropped.
    if (!ReadAttributes(nullptr, empty)) return false;
    if (empty) return Fail("Missing XML tag close ('>')");
    return true;
  }
}

bool CxdsXmlReader::ReadQuoted(VyrString& value) {
  const int quote = in_.ReadByte();
  // The caller has already seen a quote here, so the end of input cannot pass for the closing one.
  // The other kind of quote is ordinary text.
  for (int ch = in_.ReadByte(); ch != quote; ch = in_.ReadByte()) {
    if (ch < 0) return Fail("Missing XML tag close ('>')");
    value += static_cast<char>(ch);
  }
  return true;
}

bool CxdsXmlReader::ReadAttributes(CxdsXmlNode* node, bool& empty) {
  for (;;) {
    in_.SkipWhiteSpace();
    const int ch = in_.Peek(0);
    if (ch == '>') {
      in_.Skip(1);
      empty = false;
      return true;
    }
    if (ch == '/' && in_.Peek(1) == '>') {
      in_.Skip(2);
      empty = true;
      return true;
    }
    if (ch < 0) return Fail("Missing XML tag close ('>')");
    if (!IsTagNameStart(ch)) return Fail("Malformed tag contents");
    VyrString name;
    // The result can be ignored: the start character, the one thing ReadName refuses, was checked
    // above.
    ReadName(name);
    in_.SkipWhiteSpace();
    if (in_.Peek(0) != '=') return Fail("Invalid attribute (no '=')");
    in_.Skip(1);
    in_.SkipWhiteSpace();
    if (in_.Peek(0) != '"' && in_.Peek(0) != '\'') return Fail("Unsupported unquoted attribute");
    VyrString raw;
    if (!ReadQuoted(raw)) return false;
    if (node != nullptr) node->AddAttribute(std::move(name), CxdsXmlValueDecoder::DecodeEntities(raw));
  }
}

void CxdsXmlReader::ReadPlainText(VyrString& text) {
  // The run is collected raw and decoded once it is complete, so a "<" that comes from "&lt;" is
  // never taken for markup.
  VyrString raw;
  for (int ch = in_.Peek(0); ch >= 0 && ch != '<'; ch = in_.Peek(0)) {
    raw += static_cast<char>(ch);
    in_.Skip(1);
  }
  text += CxdsXmlValueDecoder::DecodeEntities(raw);
}

bool CxdsXmlReader::ReadElement(CxdsXmlNode& node, int depth) {
  // A top-level element has depth 0, so depths 0 to 256 pass and 257 fails, which bounds the
  // recursion here and in DeliverTree.
  if (depth > kMaxElementNesting) return Fail("XML elements nested too deeply");
  bool empty = false;
  if (!ReadAttributes(&node, empty)) return false;
  if (empty) return true;
  return ReadContent(node, depth);
}

bool CxdsXmlReader::ReadContent(CxdsXmlNode& node, int depth) {
  // Only white space before the first content is dropped; what follows a child or a comment is
  // added to the text.
  in_.SkipWhiteSpace();
  for (;;) {
    const int ch = in_.Peek(0);
    if (ch < 0) return Fail(kUnexpectedTextEnd);
    if (ch != '<') {
      ReadPlainText(node.Text());
      continue;
    }
    if (in_.Matches("<![CDATA[")) {
      // CDATA content is appended without entity decoding, so "&lt;" in it stays four characters.
      in_.Skip(9);
      const long end = in_.FindAhead("]]>", kNoTextLimit);
      if (end < 0) return Fail("Missing end of CDATA section");
      VyrString section(static_cast<std::size_t>(end), '\0');
      in_.Read(section.data(), section.size());
      in_.Skip(3);
      node.Text() += section;
    } else if (in_.Matches("<!--")) {
      // Comments inside a record are dropped, unlike those between records, which ReadNode
      // delivers.
      VyrString ignored;
      if (!ReadComment(ignored)) return false;
    } else if (in_.Matches("</")) {
      VyrString name;
      if (!ReadCloseTag(name)) return false;
      if (name != node.Tag()) return Fail("Mismatched close tag");
      return true;
    } else {
      in_.Skip(1);
      VyrString tag;
      if (!ReadName(tag)) return false;
      if (!ReadElement(node.AddChild(std::move(tag)), depth + 1)) return false;
    }
  }
}

CxdsXmlReader::Result CxdsXmlReader::ReadNode() {
  for (;;) {
    in_.SkipWhiteSpace();
    const int ch = in_.Peek(0);
    if (ch < 0) {
      Fail(kUnexpectedTextEnd);
      return Result::kFailed;
    }
    if (ch != '<') {
      Fail("Missing XML tag open ('<')");
      return Result::kFailed;
    }
    if (in_.Matches("<!--")) {
      VyrString comment;
      return ReadComment(comment) && DeliverComment(comment) ? Result::kMore : Result::kFailed;
    }
    if (in_.Matches("</")) {
      VyrString name;
      if (!ReadCloseTag(name)) return Result::kFailed;
      if (name != definitions_.StreamName()) {
        Fail("Mismatched document close tag");
        return Result::kFailed;
      }
      // The result is not needed, as the end node carries no block to free.
      host_.ProcessNode(cxds::kNodeEnd, nullptr, 0);
      return Result::kEnd;
    }
    if (in_.Matches("<?") || in_.Matches("<!")) {
      if (!SkipDirective()) return Result::kFailed;
      continue;
    }
    in_.Skip(1);
    VyrString tag;
    if (!ReadName(tag)) return Result::kFailed;
    CxdsXmlNode tree(std::move(tag));
    if (!ReadElement(tree, 0)) return Result::kFailed;
    return DeliverTree(tree) ? Result::kMore : Result::kFailed;
  }
}

bool CxdsXmlReader::DeliverTree(const CxdsXmlNode& record_node) {
  const CxdsEntry* record = definitions_.FindByName(record_node.Tag());
  if (record == nullptr || !record->IsRecord()) {
    return Fail(VyrString(0, "Invalid Record name in XML text: %s", record_node.Tag().c_str()).c_str());
  }
  // The record's id goes out before its contents are decoded, so a later failure leaves the host
  // with the nodes delivered up to then.
  host_.ProcessNode(record->id, nullptr, 0);
  CxdsXmlValueDecoder decoder(host_);
  const auto deliver = [&](const CxdsEntry& entry, const CxdsXmlNode* node, const VyrString* text) {
    uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!decoder.DecodeNode(entry, node, text, data, size)) return false;
    if (size > INT_MAX) {
      cxds::ReleaseNodeData(host_, entry, data, INT_MAX);
      return Fail("Node too large in XML text");
    }
    if (!host_.ProcessNode(entry.id, data, static_cast<int>(size))) {
      cxds::ReleaseNodeData(host_, entry, data, static_cast<int>(size));
    }
    return true;
  };
  for (std::size_t i = 0; i < record_node.AttributeCount(); ++i) {
    const CxdsXmlNode::Attribute& attribute = record_node.AttributeAt(i);
    const CxdsEntry* entry = definitions_.FindByName(attribute.name);
    // Records, elements and attributes share one name lookup, so the kind must be checked as well
    // as the name.
    if (entry == nullptr || entry->kind != cxds::kNodeAttributeDefinition) {
      return Fail(VyrString(0, "Invalid Attribute name in XML text: %s", attribute.name.c_str()).c_str());
    }
    // An attribute has no element node, so the decoder can use only its text.
    if (!deliver(*entry, nullptr, &attribute.value)) return false;
  }
  for (std::size_t i = 0; i < record_node.ChildCount(); ++i) {
    const CxdsXmlNode& child = record_node.ChildAt(i);
    const CxdsEntry* entry = definitions_.FindByName(child.Tag());
    // Nested records are tested first and recurse, which sends out their id and contents at their
    // place among the elements.
    if (entry != nullptr && entry->IsRecord()) {
      if (!DeliverTree(child)) return false;
      continue;
    }
    if (entry == nullptr || entry->kind != cxds::kNodeElementDefinition) {
      return Fail(VyrString(0, "Invalid Element name in XML text: %s", child.Tag().c_str()).c_str());
    }
    if (!deliver(*entry, &child, &child.Text())) return false;
  }
  return true;
}
