// Readers of start and end tags with their attributes, and the element stack.
#include <cstdlib>
#include <cstring>

#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

// Turns start and end tags into handler calls while keeping a stack of the open elements. A start
// tag pushes a frame, gathers its attributes into one vector that is reused from tag to tag,
// resolves namespaces if the flag asks for it, and reports the element; an end tag is compared
// with the top frame, reported and popped. The readers return false on an error or a handler's
// abort, and callers pass that straight up. Whatever such a stop leaves in the shared parse state
// is released at the end of the parse.
constexpr ByteTable kValueSpecials = MakeSpecials("\"'<&\t");

// Handed to the attribute-name table with each name: the table answers with this very address when the
// name is already there. The table never writes through it.
constexpr int32_t kRepeatProbe = 1;

// Reads an attribute value up to the closing quote into out: references replaced, and each tab or line
// break (CR LF counting once) turned into a space unless whitespace is preserved.
bool ReadAttributeValue(tagXMLPARSER* parser, int quote, XMLStringbuf* out) {
  const bool preserve = (parser->flags & kFlagPreserveAttributeWhitespace) != 0;
  // ReadReference needs somewhere to store this answer, but attribute values make no use of it.
  bool unusedWhitespaceOnly = false;
  for (;;) {
    if (!TakePlainRun(parser, kValueSpecials, out)) return false;
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return Raise(parser, kErrorExpected, "String");
    // Tested before the switch, whose quote cases take either mark as text. In a value delimited
    // by single quotes, double quotes therefore reach the switch and are copied, and the other way
    // round.
    if (c == quote) {
      Advance(parser, 1);
      return true;
    }
    switch (c) {
      case '"':
      case '\'':
        if (!AppendByte(parser, out, static_cast<char>(c))) return false;
        Advance(parser, 1);
        break;
      case '<':
        return Raise(parser, kErrorInvalidToken);
      case '&':
        if (!ReadReference(parser, out, &unusedWhitespaceOnly)) return false;
        break;
      case '\t':
        if (!AppendByte(parser, out, preserve ? '\t' : ' ')) return false;
        Advance(parser, 1);
        break;
      case '\n':
      case '\r': {
        // CR LF is one break: "a", CR, LF, "b" becomes the three bytes "a b", or keeps all four
        // bytes when whitespace is preserved.
        const bool crlf = c == '\r' && PeekAt(parser, 1) == '\n';
        if (preserve ? !AppendBytes(parser, out, ReadPointer(parser), crlf ? 2 : 1)
                     : !AppendByte(parser, out, ' ')) {
          return false;
        }
        // Moves past the break, so the original bytes have to be copied before this call.
        if (!TakeLineBreak(parser)) return false;
        break;
      }
      default:
        if (TakeCommonSpecial(parser, c, out) == kFailed) return false;
        break;
    }
  }
}

// Reads one attribute whose name (nameLength bytes) starts at the read position.
bool ReadAttribute(tagXMLPARSER* parser, int nameLength) {
  XMLParserState* state = parser->state;
  // The entry joins the vector before it is filled, so a failure further down leaves it where
  // ClearAttributes finds it.
  auto* attribute = static_cast<XMLAttribute*>(XMLVector_Append(state->attributes, nullptr));
  if (attribute == nullptr) return Raise(parser, kErrorOutOfMemory);
  XMLStringbuf* name = &attribute->nameStorage;
  if (!XMLStringbuf_InitUsePool(name, SAXPARSER_POOL_ITEM_SIZE, SAXPARSER_POOL_ITEM_SIZE, state->pool) ||
      XMLStringbuf_Append(name, reinterpret_cast<const char*>(ReadPointer(parser)), nameLength) == nullptr ||
      XMLStringbuf_ToString(name) == nullptr) {
    return Raise(parser, kErrorOutOfMemory);
  }
  // The table keeps the pointer name->str, not a copy, so the entry must be gone before
  // nameStorage is freed in a tag that succeeds. A new name yields the address of its value slot
  // inside the node; a name already present yields the probe's address.
  void* inserted = XMLHTable_Insert(state->attributeNames, name->str, const_cast<int32_t*>(&kRepeatProbe));
  if (inserted == nullptr) return Raise(parser, kErrorOutOfMemory);
  // Raised before the name is passed, so the read position is still at the start of the repeated
  // name.
  if (inserted == &kRepeatProbe) return Raise(parser, kErrorDuplicateAttribute, name->str);
  Advance(parser, nameLength);
  int c = PeekAt(parser, 0);
  if (c == kFailed) return false;
  // Only "=" or whitespace may follow the name. In a+="1" the name ends at "+", which makes it an
  // invalid name rather than a missing "=".
  if (c != '=' && !IsWhiteSpace(c))
    return c == kEnd ? Raise(parser, kErrorExpected, "=") : Raise(parser, kErrorInvalidName);
  if (SkipWhitespace(parser) == kFailed) return false;
  c = PeekAt(parser, 0);
  if (c == kFailed) return false;
  if (c != '=') return Raise(parser, kErrorExpected, "=");
  Advance(parser, 1);
  if (SkipWhitespace(parser) == kFailed) return false;
  const int quote = PeekAt(parser, 0);
  if (quote == kFailed) return false;
  if (quote != '"' && quote != '\'') return Raise(parser, kErrorExpected, "String");
  Advance(parser, 1);
  XMLStringbuf* value = &attribute->valueStorage;
  if (!XMLStringbuf_InitUsePool(value, SAXPARSER_POOL_ITEM_SIZE, SAXPARSER_POOL_ITEM_SIZE, state->pool)) {
    return Raise(parser, kErrorOutOfMemory);
  }
  if (!ReadAttributeValue(parser, quote, value)) return false;
  // Must run before value->str is read below, also for an empty value such as a="", where nothing
  // was appended.
  if (XMLStringbuf_ToString(value) == nullptr) return Raise(parser, kErrorOutOfMemory);
  // Without namespace processing the name is its own local name.
  attribute->qname = name->str;
  attribute->localName = name->str;
  attribute->value = value->str;
  // Handlers are promised empty strings, not null, for an absent URI or prefix.
  attribute->uri = "";
  attribute->prefix = "";
  return true;
}

// Reads the attributes of a start tag up to ">" or "/>" and tells which one ended it.
bool ReadAttributes(tagXMLPARSER* parser, bool* isEmpty) {
  // Starts false because ReadStartTag leaves the read position directly behind the element name;
  // whitespace there is picked up by the first round of the loop.
  bool whitespaceBefore = false;
  for (;;) {
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return Raise(parser, kErrorExpected, ">");
    if (IsWhiteSpace(c)) {
      if (SkipWhitespace(parser) == kFailed) return false;
      whitespaceBefore = true;
      continue;
    }
    if (c == '>' || c == '/') {
      // A plain ">" needs no look ahead. For "/" the next character decides, and the slash is
      // passed before the check so that an error points at the character after it.
      const int next = c == '/' ? PeekAt(parser, 1) : '>';
      if (next == kFailed) return false;
      Advance(parser, c == '/' ? 1 : 0);
      if (next != '>') return Raise(parser, kErrorExpected, ">");
      Advance(parser, 1);
      *isEmpty = c == '/';
      return true;
    }
    const int nameLength = NameLength(parser, 0);
    if (nameLength == kFailed) return false;
    if (nameLength == 0) return Raise(parser, kErrorExpected, ">");
    // Each attribute resets the flag, so a="1"b="2" fails at b, while a="1" b="2" passes.
    if (!whitespaceBefore) return Raise(parser, kErrorWhitespaceRequired);
    if (!ReadAttribute(parser, nameLength)) return false;
    whitespaceBefore = false;
  }
}

// Empties the attribute-name table while the names it points to are still alive.
void ForgetAttributeNames(XMLParserState* state) {
  // Takes out just the names of this tag instead of clearing every chain. Removal compares key
  // texts, so all names still in the table must be readable during the loop.
  for (int i = 0; i < state->attributes->length; ++i) {
    const auto* attribute = static_cast<XMLAttribute*>(XMLVector_Get(state->attributes, i));
    XMLHTable_Remove(state->attributeNames, attribute->qname);
  }
}

}  // namespace

// Ends the life of the strings that onStartElement was given. It runs after that handler returns,
// and again from EndParse for a tag that was cut short.
void ClearAttributes(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  for (int i = 0; i < state->attributes->length; ++i) {
    auto* attribute = static_cast<XMLAttribute*>(XMLVector_Get(state->attributes, i));
    XMLStringbuf_Free(&attribute->nameStorage);
    XMLStringbuf_Free(&attribute->valueStorage);
  }
  // The capacity stays for the next tag: shrinking and growing again per tag costs fresh pages each time.
  state->attributes->length = 0;
}

// Expects the read position at "<". For an empty element both handlers are called here and the
// frame is popped again; otherwise the frame stays on the stack until ReadEndTag matches it.
bool ReadStartTag(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  // documentElement is set by the first start tag, so an empty stack with a name recorded means
  // the top-level element has closed. In <a/><b/> the second tag stops here.
  if (parser->documentElement != nullptr && state->elements->length == 0) {
    return Raise(parser, kErrorOneTopLevelElement);
  }
  Advance(parser, 1);
  const int nameLength = NameLength(parser, 0);
  if (nameLength == kFailed) return false;
  if (nameLength == 0) return Raise(parser, kErrorWhitespaceNotAllowed);
  const int after = PeekAt(parser, nameLength);
  if (after == kFailed) return false;
  // The end of input is let through, since ReadAttributes reports it as a missing ">". For other
  // characters the name is passed first, so the error points at the offending character.
  if (after != kEnd && after != '>' && after != '/' && !IsWhiteSpace(after)) {
    Advance(parser, nameLength);
    return Raise(parser, kErrorInvalidName);
  }
  // The frame goes on the stack at once, so that the end of the parse frees it whatever happens next.
  auto* frame = static_cast<XMLElementFrame*>(XMLVector_Append(state->elements, nullptr));
  if (frame == nullptr) return Raise(parser, kErrorOutOfMemory);
  // Taken before ResolveNamespaces runs, so whatever is recorded for this element starts at this
  // index.
  frame->replacedBindingsStart = state->replacedBindings->length;
  XMLStringbuf* name = &frame->nameStorage;
  if (!XMLStringbuf_InitUsePool(name, SAXPARSER_POOL_ITEM_SIZE, SAXPARSER_POOL_ITEM_SIZE, state->pool) ||
      XMLStringbuf_Append(name, reinterpret_cast<const char*>(ReadPointer(parser)), nameLength) == nullptr ||
      XMLStringbuf_ToString(name) == nullptr) {
    return Raise(parser, kErrorOutOfMemory);
  }
  frame->qname = name->str;
  frame->localName = name->str;
  frame->uri = "";
  frame->prefix = "";
  Advance(parser, nameLength);
  if (parser->documentElement == nullptr) {
    // The parser needs its own copy because the frame's name goes away with the frame, while
    // documentElement lasts until the next parse or XMLParser_Free. The extra byte holds the
    // terminating zero.
    parser->documentElement = static_cast<char*>(std::malloc(static_cast<size_t>(nameLength) + 1));
    if (parser->documentElement == nullptr) return Raise(parser, kErrorOutOfMemory);
    std::memcpy(parser->documentElement, name->str, static_cast<size_t>(nameLength) + 1);
  }
  bool isEmpty = false;
  if (!ReadAttributes(parser, &isEmpty)) return false;
  // Has to come before ResolveNamespaces and ClearAttributes: the loop needs each attribute still
  // in the vector, with the qname it was entered under.
  ForgetAttributeNames(state);
  if ((parser->flags & kFlagNamespaces) && !ResolveNamespaces(parser, frame)) return false;
  if (parser->onStartElement != nullptr &&
      !Continue(parser, parser->onStartElement(parser->userData, frame->uri, frame->localName, frame->qname,
                                               state->attributes))) {
    return false;
  }
  ClearAttributes(parser);
  if (!isEmpty) return true;
  // The result is held back so that the frame is popped even when the handler aborts. Popping
  // first would take away the names passed to the handler.
  const bool continued =
      parser->onEndElement == nullptr ||
      Continue(parser, parser->onEndElement(parser->userData, frame->uri, frame->localName, frame->qname));
  PopElement(parser);
  return continued;
}

// Expects the read position at "</", hence the offsets of 2. Nothing is consumed until the name
// has been matched, so a mismatch is reported at the start of the tag.
bool ReadEndTag(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  const int nameLength = NameLength(parser, 2);
  if (nameLength == kFailed) return false;
  if (nameLength == 0) {
    Advance(parser, 2);
    return Raise(parser, kErrorExpected, "Name");
  }
  const int after = PeekAt(parser, 2 + nameLength);
  if (after == kFailed) return false;
  if (after != kEnd && after != '>' && !IsWhiteSpace(after)) {
    Advance(parser, 2 + nameLength);
    return Raise(parser, kErrorInvalidName);
  }
  // Points straight into the read buffer, so it is fetched after the look-ahead calls above, which
  // can read more input.
  const char* found = reinterpret_cast<const char*>(ReadPointer(parser)) + 2;
  auto* frame = static_cast<XMLElementFrame*>(XMLVector_Get(state->elements, state->elements->length - 1));
  // Equal leading bytes are not enough: with "abc" open, </ab> agrees in two bytes, but qname[2]
  // is "c" and not the terminator. A null frame means that no element is open.
  if (frame == nullptr || std::strncmp(frame->qname, found, nameLength) != 0 ||
      frame->qname[nameLength] != '\0') {
    // The name in the read buffer has no terminating zero, so the text buffer serves as scratch
    // space to build a string for the message.
    XMLStringbuf* text = &state->text;
    text->len = 0;
    if (!AppendBytes(parser, text, found, nameLength) || XMLStringbuf_ToString(text) == nullptr) {
      return Raise(parser, kErrorOutOfMemory);
    }
    if (frame == nullptr) return Raise(parser, kErrorUnexpectedEndTag, text->str);
    return Raise(parser, kErrorExpectedFound, frame->qname, text->str);
  }
  Advance(parser, 2 + nameLength);
  // Whitespace is allowed between the name and ">", as in </a >, but not before the name.
  if (SkipWhitespace(parser) == kFailed) return false;
  const int close = PeekAt(parser, 0);
  if (close == kFailed) return false;
  if (close != '>') return Raise(parser, kErrorExpected, ">");
  Advance(parser, 1);
  const bool continued =
      parser->onEndElement == nullptr ||
      Continue(parser, parser->onEndElement(parser->userData, frame->uri, frame->localName, frame->qname));
  PopElement(parser);
  return continued;
}

}  // namespace saxparser::detail
