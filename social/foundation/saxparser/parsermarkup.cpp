// Readers of comments, CDATA sections, processing instructions and the document type declaration.
#include <cstring>

#include "social/foundation/saxparser/StringCompare.h"
#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

// Each table stops TakePlainRun at the byte that can begin the closing sequence of its markup, so
// the loops below look ahead only there.
constexpr ByteTable kCommentSpecials = MakeSpecials("-");
constexpr ByteTable kCDataSpecials = MakeSpecials("]");
constexpr ByteTable kInstructionSpecials = MakeSpecials("?");

bool RaiseDoctype(tagXMLPARSER* parser) { return Raise(parser, kErrorInvalidDeclaration, "doctype"); }

// Characters allowed in a public identifier.
bool IsPublicIdCharacter(int c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c == ' ' || c == '\r' || c == '\n' || std::strchr("-'()+,./:=?;!*#@$_%", c) != nullptr;
}

// Reads a quoted literal of the document type declaration into the text buffer, zero-terminated, and
// stores where it starts.
bool ReadLiteral(tagXMLPARSER* parser, bool publicId, int* offset) {
  XMLStringbuf* text = &parser->state->text;
  const int quote = PeekAt(parser, 0);
  if (quote == kFailed) return false;
  // The opening quote is kept and only the same one closes the literal, so the other kind may
  // appear inside it.
  if (quote != '"' && quote != '\'') return RaiseDoctype(parser);
  Advance(parser, 1);
  *offset = text->len;
  for (;;) {
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return RaiseDoctype(parser);
    if (c == quote) break;
    if (publicId && !IsPublicIdCharacter(c)) {
      // An illegal control character raises its own error; any other character not allowed here is
      // reported as an invalid declaration.
      if (IsIllegalControl(c) && CheckedCharacterLength(parser) == kFailed) return false;
      return RaiseDoctype(parser);
    }
    const int handled = TakeCommonSpecial(parser, c, text);
    if (handled == kFailed) return false;
    // 0 means an ordinary byte that is still unread, so it is copied and consumed here.
    if (handled == 0) {
      if (!AppendByte(parser, text, static_cast<char>(c))) return false;
      Advance(parser, 1);
    }
  }
  Advance(parser, 1);
  // The terminator lets the next literal follow in the same buffer. With name "x", `PUBLIC "a"
  // "b"` leaves "x\0a\0b\0" and the offsets 2 and 4.
  return AppendByte(parser, text, '\0');
}

// Reads the external identifier after the name: "SYSTEM" literal, or "PUBLIC" literal literal.
bool ReadExternalId(tagXMLPARSER* parser, int* publicAt, int* systemAt) {
  // Both keywords have six characters, so the single Advance below serves either.
  const int isSystem = PeekMatches(parser, "SYSTEM", 6);
  const int isPublic = isSystem == 0 ? PeekMatches(parser, "PUBLIC", 6) : 0;
  if (isSystem == kFailed || isPublic == kFailed) return false;
  if (!isSystem && !isPublic) return Raise(parser, kErrorExpected, "PUBLIC or SYSTEM");
  Advance(parser, 6);
  int whitespace = SkipWhitespace(parser);
  if (whitespace == kFailed) return false;
  if (whitespace == 0) return RaiseDoctype(parser);
  if (isPublic) {
    if (!ReadLiteral(parser, true, publicAt)) return false;
    whitespace = SkipWhitespace(parser);
    if (whitespace == kFailed) return false;
    // White space is required between the two literals, and the system literal is not optional
    // after PUBLIC.
    if (whitespace == 0) return RaiseDoctype(parser);
  }
  return ReadLiteral(parser, false, systemAt);
}

}  // namespace

// Entered with "<!--" at the read position. The body is gathered in the shared text buffer, which
// is free because ReadContent has delivered the text before the markup.
bool ReadComment(tagXMLPARSER* parser) {
  XMLStringbuf* text = &parser->state->text;
  text->len = 0;
  Advance(parser, 4);
  for (;;) {
    if (!TakePlainRun(parser, kCommentSpecials, text)) return false;
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return Raise(parser, kErrorExpected, "-->");
    if (c == '-') {
      const int second = PeekAt(parser, 1);
      if (second == kFailed) return false;
      if (second == '-') {
        const int third = PeekAt(parser, 2);
        if (third == kFailed) return false;
        // Moves past "--" before the third character is judged, so errors are reported at that
        // character. "--" may only be followed by '>': "a -- b" raises the white space error, and
        // "--->" fails because '>' was expected.
        Advance(parser, 2);
        if (third == '>') break;
        if (third == kEnd) return Raise(parser, kErrorExpected, "-->");
        if (IsWhiteSpace(third)) return Raise(parser, kErrorWhitespaceNotAllowed);
        return Raise(parser, kErrorExpected, ">");
      }
      // A single '-' is ordinary text, as in "a-b".
      if (!AppendByte(parser, text, '-')) return false;
      Advance(parser, 1);
      continue;
    }
    // A result of 0 needs no handling: the byte arrived with the last PeekAt, and the next
    // TakePlainRun takes it.
    if (TakeCommonSpecial(parser, c, text) == kFailed) return false;
  }
  Advance(parser, 1);
  const char* comment = XMLStringbuf_ToString(text);
  if (comment == nullptr) return Raise(parser, kErrorOutOfMemory);
  const int length = text->len;
  text->len = 0;
  return parser->onComment == nullptr ||
         Continue(parser, parser->onComment(parser->userData, comment, length));
}

bool ReadCData(tagXMLPARSER* parser) {
  // Character data is only allowed inside an element, so the section is refused before any handler
  // hears of it.
  if (parser->state->elements->length == 0) return Raise(parser, kErrorInvalidAtTopLevel);
  XMLStringbuf* text = &parser->state->text;
  text->len = 0;
  Advance(parser, 9);
  if (parser->onStartCData != nullptr && !Continue(parser, parser->onStartCData(parser->userData)))
    return false;
  for (;;) {
    if (!TakePlainRun(parser, kCDataSpecials, text)) return false;
    // Long sections go out in several onCharacters calls between one onStartCData and one
    // onEndCData. The text is already copied, so the consumed input can be trimmed.
    if ((parser->flags & kFlagChunkedText) && text->len > SAXPARSER_TEXT_CHUNK_LIMIT) {
      if (!DeliverText(parser, false)) return false;
      TrimInput(parser);
    }
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return Raise(parser, kErrorExpected, "]]>");
    if (c == ']') {
      const int closes = PeekMatches(parser, "]]>", 3);
      if (closes == kFailed) return false;
      if (closes) break;
      // Only one bracket is taken when "]]>" does not match here. For "]]]>" the first becomes
      // text and the remaining three close the section.
      if (!AppendByte(parser, text, ']')) return false;
      Advance(parser, 1);
      continue;
    }
    if (TakeCommonSpecial(parser, c, text) == kFailed) return false;
  }
  Advance(parser, 3);
  // An empty section calls no text handler, but the start and end handlers still run. The flag is
  // false, so white space in CDATA goes to onCharacters.
  if (!DeliverText(parser, false)) return false;
  return parser->onEndCData == nullptr || Continue(parser, parser->onEndCData(parser->userData));
}

bool ReadProcessingInstruction(tagXMLPARSER* parser) {
  Advance(parser, 2);
  // Measured but not consumed yet, so the target can be copied from the read position after the
  // following character has been checked.
  const int length = NameLength(parser, 0);
  if (length == kFailed) return false;
  if (length == 0) return Raise(parser, kErrorWhitespaceNotAllowed);
  const int after = PeekAt(parser, length);
  if (after == kFailed) return false;
  if (!IsWhiteSpace(after) && after != '?') {
    Advance(parser, length);
    return after == kEnd ? Raise(parser, kErrorExpected, "?>") : Raise(parser, kErrorInvalidName);
  }
  // Target and data share the text buffer: "target\0data\0".
  XMLStringbuf* text = &parser->state->text;
  text->len = 0;
  if (!AppendBytes(parser, text, ReadPointer(parser), length) || !AppendByte(parser, text, '\0'))
    return false;
  // The terminator just appended makes this comparison possible. The target is refused in any mix
  // of cases, while longer names such as "xml-stylesheet" pass.
  if (length == 3 && strcasecmp(text->str, "xml") == 0) return Raise(parser, kErrorInvalidDeclaration, "xml");
  Advance(parser, length);
  if (after == '?') {
    // No data: the target must be followed by whitespace or "?>" at once.
    const int closes = PeekMatches(parser, "?>", 2);
    if (closes == kFailed) return false;
    if (!closes) return Raise(parser, kErrorExpected, "?>");
  } else if (SkipWhitespace(parser) == kFailed) {
    return false;
  }
  for (;;) {
    if (!TakePlainRun(parser, kInstructionSpecials, text)) return false;
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    if (c == kEnd) return Raise(parser, kErrorExpected, "?>");
    if (c == '?') {
      const int next = PeekAt(parser, 1);
      if (next == kFailed) return false;
      if (next == '>') break;
      if (!AppendByte(parser, text, '?')) return false;
      Advance(parser, 1);
      continue;
    }
    if (TakeCommonSpecial(parser, c, text) == kFailed) return false;
  }
  Advance(parser, 2);
  if (XMLStringbuf_ToString(text) == nullptr) return Raise(parser, kErrorOutOfMemory);
  // The pointers are taken only now, because appending may have moved the buffer. The data starts
  // after the target and its zero: for "go" at offset 3.
  const char* target = text->str;
  const char* data = text->str + length + 1;
  return parser->onProcessingInstruction == nullptr ||
         Continue(parser, parser->onProcessingInstruction(parser->userData, target, data));
}

bool ReadDoctype(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  // Allowed once, and only before the document element.
  if (parser->documentElement != nullptr || state->doctypeSeen) return Raise(parser, kErrorInvalidToken);
  state->doctypeSeen = true;
  Advance(parser, 9);
  int whitespace = SkipWhitespace(parser);
  if (whitespace == kFailed) return false;
  if (whitespace == 0) return RaiseDoctype(parser);
  const int nameLength = NameLength(parser, 0);
  if (nameLength == kFailed) return false;
  if (nameLength == 0) return RaiseDoctype(parser);
  // Name and identifiers share the text buffer, each zero-terminated.
  XMLStringbuf* text = &state->text;
  text->len = 0;
  if (!AppendBytes(parser, text, ReadPointer(parser), nameLength) || !AppendByte(parser, text, '\0'))
    return false;
  Advance(parser, nameLength);
  whitespace = SkipWhitespace(parser);
  if (whitespace == kFailed) return false;
  // Identifiers are kept as offsets because the buffer may move while they are read; -1 marks one
  // that is absent and is passed to the handler as a null pointer.
  int publicAt = -1;
  int systemAt = -1;
  int c = PeekAt(parser, 0);
  if (c != '>' && c != '[') {
    if (c == kFailed) return false;
    // Anything but '>' or '[' after the name must be an external identifier, which has to be
    // separated from the name by white space.
    if (c == kEnd || whitespace == 0) return RaiseDoctype(parser);
    if (!ReadExternalId(parser, &publicAt, &systemAt)) return false;
    if (SkipWhitespace(parser) == kFailed) return false;
    c = PeekAt(parser, 0);
    if (c == kFailed) return false;
    // After the external identifier only the end of the declaration or an internal subset may
    // follow; end of input is refused here as well.
    if (c != '>' && c != '[') return RaiseDoctype(parser);
  }
  Advance(parser, 1);
  const int hasInternalSubset = c == '[' ? 1 : 0;
  if (parser->onStartDoctype != nullptr) {
    const char* name = text->str;
    const char* publicId = publicAt >= 0 ? text->str + publicAt : nullptr;
    const char* systemId = systemAt >= 0 ? text->str + systemAt : nullptr;
    // The strings point into the shared text buffer, which is emptied below and used again by the
    // next reader, so a handler must copy what it wants to keep.
    if (!Continue(parser,
                  parser->onStartDoctype(parser->userData, name, publicId, systemId, hasInternalSubset))) {
      return false;
    }
  }
  text->len = 0;
  // Internal subsets (entity and markup declarations) are not supported.
  if (hasInternalSubset) return RaiseDoctype(parser);
  return parser->onEndDoctype == nullptr || Continue(parser, parser->onEndDoctype(parser->userData));
}

}  // namespace saxparser::detail
