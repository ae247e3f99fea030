// The content loop: character data and references between markup, and the dispatch to the readers of
// each kind of markup.
#include <cstring>

#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

// Classes of bytes in character data.
constexpr uint8_t kClassWhitespace = 0;  // white space but the line breaks, which are special
constexpr uint8_t kClassPlain = 1;       // copied as they are
constexpr uint8_t kClassSpecial = 2;     // need a closer look

// The specials are tested first, so a byte that is both white space and special, such as a line
// break, gets kClassSpecial and leaves the fast scan.
constexpr ByteTable MakeContentClasses() {
  const ByteTable specials = MakeSpecials("<&]");
  ByteTable table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = specials[c] ? kClassSpecial : IsWhiteSpace(c) ? kClassWhitespace : kClassPlain;
  }
  return table;
}

constexpr ByteTable kContentClasses = MakeContentClasses();

bool IsChunked(const tagXMLPARSER* parser) { return (parser->flags & kFlagChunkedText) != 0; }

// Hands a long text over as one piece of chunked delivery.
bool DeliverChunk(tagXMLPARSER* parser) {
  // Passing false sends the piece to onCharacters even if it holds only white space. Trimming
  // comes afterwards and is possible because the text has already been copied out of the read
  // buffer.
  if (!DeliverText(parser, false)) return false;
  TrimInput(parser);
  return true;
}

// Reads character data inside an element up to the next '<' or the end of input and delivers it.
bool ReadElementText(tagXMLPARSER* parser) {
  BufferedIStream* reader = parser->reader;
  XMLStringbuf* text = &parser->state->text;
  text->len = 0;
  bool whitespaceOnly = true;
  for (;;) {
    // Reloaded on every round, because PeekAt may read more input and TrimInput may discard some,
    // which changes the buffer, the position and the number of bytes available.
    const uint8_t* buf = reader->buf;
    const int available = reader->bytesAvail;
    int end = reader->pos;
    unsigned plainSeen = 0;
    while (end < available) {
      const uint8_t byteClass = kContentClasses[buf[end]];
      if (byteClass == kClassSpecial) break;
      // Works because kClassWhitespace is 0 and kClassPlain is 1: the OR stays 0 only while the
      // whole run is white space.
      plainSeen |= byteClass;
      ++end;
    }
    if (end > reader->pos) {
      if (!AppendBytes(parser, text, buf + reader->pos, end - reader->pos)) return false;
      reader->pos = end;
      whitespaceOnly = whitespaceOnly && plainSeen == 0;
    }
    // Tested once per run and not per byte, so a delivered piece can be longer than the limit by
    // up to the run just added.
    if (IsChunked(parser) && text->len > SAXPARSER_TEXT_CHUNK_LIMIT) {
      if (!DeliverChunk(parser)) return false;
      whitespaceOnly = true;
    }
    const int c = PeekAt(parser, 0);
    if (c == kEnd || c == '<') break;
    if (c == kFailed) return false;
    // The scan stopped at the end of the buffered bytes and PeekAt has since read more. Nothing is
    // consumed here, so the next round picks this byte up as part of a run.
    if (kContentClasses[c] != kClassSpecial) continue;  // more input arrived: scan it as a run
    if (c == '&') {
      if (!ReadReference(parser, text, &whitespaceOnly)) return false;
      continue;
    }
    if (c == ']') {
      const int second = PeekAt(parser, 1);
      // The third byte is looked at only after "]]". Otherwise third repeats second, so the one
      // test below catches a failure of either read.
      const int third = second == ']' ? PeekAt(parser, 2) : second;
      if (third == kFailed) return false;
      if (second == ']' && third == '>') return Raise(parser, kErrorInvalidToken);
      // Only one bracket is taken, so the next one is examined afresh. In "]]]>" the first is
      // appended and the second then begins the forbidden "]]>".
      if (!AppendByte(parser, text, ']')) return false;
      Advance(parser, 1);
      whitespaceOnly = false;
      continue;
    }
    const bool lineBreak = c == '\n' || c == '\r';
    if (TakeCommonSpecial(parser, c, text) == kFailed) return false;
    // Line breaks count as white space, while the other bytes handled here are checked characters
    // and make the text significant.
    whitespaceOnly = whitespaceOnly && lineBreak;
  }
  // Empty text, as between two adjacent tags, calls no handler.
  return DeliverText(parser, whitespaceOnly);
}

// Skips the whitespace allowed between markup outside the document element; anything else there is
// an error.
bool SkipTopLevelText(tagXMLPARSER* parser) {
  for (;;) {
    const int c = PeekAt(parser, 0);
    if (c == kEnd || c == '<') return true;
    if (c == kFailed) return false;
    if (IsWhiteSpace(c)) {
      if (SkipWhitespace(parser) == kFailed) return false;
    } else if (IsIllegalControl(c) || NeedsCharacterCheck(c)) {
      // A character that is illegal anywhere raises its own, more exact error first; a legal one
      // falls through to the top level error.
      if (CheckedCharacterLength(parser) == kFailed) return false;
      return Raise(parser, kErrorInvalidAtTopLevel);
    } else {
      return Raise(parser, kErrorInvalidAtTopLevel);
    }
  }
}

// Returns -1 for anything that is not a digit of the base, which is how ReadCharacterReference
// finds the end of the number.
int DigitValue(int c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Zero, surrogates and values above 0x10FFFF are refused, so EncodeUtf8 needs no checks of its
// own.
bool IsAllowedCharacter(uint32_t value) {
  if (value < 0x20) return value == '\t' || value == '\n' || value == '\r';
  if (value >= 0xD800 && value <= 0xDFFF) return false;
  return value != 0xFFFE && value != 0xFFFF && value <= 0x10FFFF;
}

// Needs room for four bytes in out and a value accepted by IsAllowedCharacter. For example 0x20AC
// takes the three byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
int EncodeUtf8(uint32_t value, char* out) {
  if (value < 0x80) {
    out[0] = static_cast<char>(value);
    return 1;
  }
  if (value < 0x800) {
    out[0] = static_cast<char>(0xC0 | (value >> 6));
    out[1] = static_cast<char>(0x80 | (value & 0x3F));
    return 2;
  }
  if (value < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (value >> 12));
    out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (value & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (value >> 18));
  out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (value & 0x3F));
  return 4;
}

// "&#" decimal or "&#x" hexadecimal digits and ";".
bool ReadCharacterReference(tagXMLPARSER* parser, XMLStringbuf* out, bool* whitespaceOnly) {
  int base = 10;
  // An offset from the '&', which stays at the read position until the reference is complete. In
  // "&#x41;" the digits are at 3 and 4 and the ';' at 5, so at + 1 = 6 bytes are consumed at the
  // end.
  int at = 2;
  const int marker = PeekAt(parser, 2);
  if (marker == kFailed) return false;
  if (marker == 'x') {
    base = 16;
    at = 3;
  }
  uint32_t value = 0;
  int digits = 0;
  int c;
  for (;; ++at, ++digits) {
    c = PeekAt(parser, at);
    if (c == kFailed) return false;
    const int digit = DigitValue(c, base);
    if (digit < 0) break;
    // Accumulation stops once the value is above 0x10FFFF, so long digit strings cannot wrap
    // around to an allowed character. The largest result, 0x10FFFF * 16 + 15 = 0x10FFFFF, fits in
    // 32 bits and is still refused below.
    if (value <= 0x10FFFF) value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (digits == 0) {
    // Moves to the offending character first, because the error records the current position.
    Advance(parser, at);
    return Raise(parser, kErrorInvalidToken);
  }
  if (c != ';') {
    Advance(parser, at);
    return Raise(parser, kErrorExpected, ";");
  }
  // Raised without advancing, so the error position is that of the '&'.
  if (!IsAllowedCharacter(value)) return Raise(parser, kErrorIllegalCharacter);
  char encoded[4];
  if (!AppendBytes(parser, out, encoded, EncodeUtf8(value, encoded))) return false;
  *whitespaceOnly = *whitespaceOnly && IsWhiteSpace(static_cast<int>(value));
  Advance(parser, at + 1);
  return true;
}

// The character a predefined entity stands for, or 0 when the name is not one of them.
char PredefinedEntity(const uint8_t* name, int length) {
  struct Entity {
    const char* name;
    char character;
  };
  static constexpr Entity kEntities[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const Entity& entity : kEntities) {
    // The name points into the input and is not zero-terminated, so lengths must agree before the
    // bytes are compared; "l" or "ltx" does not match "lt".
    if (std::strlen(entity.name) == static_cast<size_t>(length) &&
        std::memcmp(entity.name, name, length) == 0) {
      return entity.character;
    }
  }
  return 0;
}

}  // namespace

// Expects '&' at the read position and consumes the reference only on success. It can clear
// whitespaceOnly but never sets it: "&#32;" leaves it as it was, "&lt;" clears it.
bool ReadReference(tagXMLPARSER* parser, XMLStringbuf* out, bool* whitespaceOnly) {
  const int second = PeekAt(parser, 1);
  if (second == kFailed) return false;
  if (second == '#') return ReadCharacterReference(parser, out, whitespaceOnly);
  const int length = NameLength(parser, 1);
  if (length == kFailed) return false;
  if (length == 0) {
    Advance(parser, 1);
    return Raise(parser, kErrorInvalidToken);
  }
  const int end = PeekAt(parser, 1 + length);
  if (end == kFailed) return false;
  if (end != ';') {
    Advance(parser, 1 + length);
    return Raise(parser, kErrorExpected, ";");
  }
  *whitespaceOnly = false;
  // For "&amp;" the length is 3 and 5 bytes are consumed, counting '&' and ';'. An unknown
  // "&nbsp;" has length 4 and its 6 bytes are copied unchanged.
  const char character = PredefinedEntity(ReadPointer(parser) + 1, length);
  // Entities are never declared: any other reference stays in the text as written.
  const bool appended = character != 0 ? AppendByte(parser, out, character)
                                       : AppendBytes(parser, out, ReadPointer(parser), length + 2);
  if (!appended) return false;
  Advance(parser, length + 2);
  return true;
}

// Each round consumes the text up to the next '<', then one piece of markup. The readers expect
// that '<' at the read position and skip their own opening characters. A false result means the
// error has already been raised, so it is only passed on.
bool ReadContent(tagXMLPARSER* parser) {
  for (;;) {
    // Asked again on every round, because start and end tags change the element stack and with it
    // the kind of text allowed next.
    const bool inElement = parser->state->elements->length > 0;
    if (!(inElement ? ReadElementText(parser) : SkipTopLevelText(parser))) return false;
    TrimInput(parser);
    const int c = PeekAt(parser, 0);
    // End of input counts as success here whatever the element stack holds; this loop does not
    // look for unclosed elements.
    if (c == kEnd) return true;
    if (c == kFailed) return false;
    const int next = PeekAt(parser, 1);
    if (next == kFailed) return false;
    bool read;
    if (next == '/') {
      read = ReadEndTag(parser);
    } else if (next == '?') {
      read = ReadProcessingInstruction(parser);
    } else if (next == '!') {
      // "<!" that opens none of these is read as a start tag, which reports the missing name.
      const int comment = PeekMatches(parser, "<!--", 4);
      const int cdata = comment == 0 ? PeekMatches(parser, "<![CDATA[", 9) : 0;
      const int doctype = comment == 0 && cdata == 0 ? PeekMatches(parser, "<!DOCTYPE", 9) : 0;
      // kFailed is not 0, so it has to be ruled out before the results are used as conditions
      // below.
      if (comment == kFailed || cdata == kFailed || doctype == kFailed) return false;
      read = comment   ? ReadComment(parser)
             : cdata   ? ReadCData(parser)
             : doctype ? ReadDoctype(parser)
                       : ReadStartTag(parser);
    } else {
      read = ReadStartTag(parser);
    }
    if (!read) return false;
  }
}

}  // namespace saxparser::detail
