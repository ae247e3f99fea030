// Private state of tagXMLPARSER and the functions its source files share: reading primitives, error
// raising and the readers of each kind of markup. Not part of the library's interface.
#pragma once

#include <array>
#include <cstdint>

#include "social/foundation/saxparser/WhiteSpace.h"
#include "social/foundation/saxparser/bistream.h"
#include "social/foundation/saxparser/saxparser.h"
#include "social/foundation/saxparser/xmlhash.h"
#include "social/foundation/saxparser/xmlpool.h"
#include "social/foundation/saxparser/xmlsbuf.h"
#include "social/foundation/saxparser/xmlvect.h"

namespace saxparser {

// One open element.
struct XMLElementFrame {
  const char* qname;
  const char* uri;
  const char* localName;
  const char* prefix;
  int replacedBindingsStart;  // replacedBindings from here on were replaced by this element's declarations
  XMLStringbuf nameStorage;   // holds qname and prefix
};

// A namespace binding that a declaration replaced; the declaring element's end puts it back.
struct XMLReplacedBinding {
  char* prefix;       // own copy; "" for the default namespace
  char* previousUri;  // the URI bound before (owned by the element that declared it), or null for none
};

struct XMLParserState {
  XMLReaderPosition position;      // the reader's position record
  XMLHTable* scope;                // namespace bindings in force: prefix ("" for the default) -> URI
  tagXMLVECTOR* replacedBindings;  // XMLReplacedBinding items, outermost declaration first
  XMLHTable* attributeNames;       // names of the attributes of the tag being read (repeats are errors)
  tagXMLVECTOR* attributes;        // XMLAttribute items of the tag being read
  tagXMLVECTOR* elements;          // XMLElementFrame items, outermost first
  XMLStringbuf text;               // text, comments and other markup bodies being collected
  XMLPool* pool;                   // items for short names and values
  bool doctypeSeen;
};

namespace detail {

// PeekAt results beside byte values.
constexpr int kEnd = -1;     // end of input
constexpr int kFailed = -2;  // an error was raised

using ByteTable = std::array<uint8_t, 256>;

// Control characters that XML does not allow anywhere.
constexpr bool IsIllegalControl(int c) { return c >= 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// Lead bytes whose sequences include characters that XML does not allow: surrogates (ED A0-BF),
// U+FFFE and U+FFFF (EF BF BE-BF), values above U+10FFFF (F4 90 and up, F5 and up), and the 5- and
// 6-byte forms.
constexpr bool NeedsCharacterCheck(int lead) { return lead == 0xED || lead == 0xEF || lead >= 0xF4; }

// Bytes in the UTF-8 sequence that starts with lead (the decoded buffer holds whole sequences only).
constexpr int SequenceLength(int lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
}

// True for a whole sequence that encodes a character XML does not allow.
bool IsIllegalSequence(const uint8_t* at);

// Raises kErrorIllegalCharacter when the character at the read position (a control byte or a byte that
// NeedsCharacterCheck) is not allowed; otherwise returns its length in bytes. kFailed after raising.
int CheckedCharacterLength(tagXMLPARSER* parser);

// Records an error (see XMLErrorCode; kErrorFatal goes through RaiseStream) and calls onError; always
// returns false so that readers can `return Raise(...)`.
bool Raise(tagXMLPARSER* parser, int code, const char* first = nullptr, const char* second = nullptr);

// Raises the error that a failed stream result stands for.
bool RaiseStream(tagXMLPARSER* parser, int streamResult);

// Turns a handler's result into kErrorAborted when it asks to stop. False after raising.
bool Continue(tagXMLPARSER* parser, int handlerResult);

int PeekSlow(tagXMLPARSER* parser, int offset);

// The byte at the read position plus offset, reading input as needed; kEnd at the end of input, kFailed
// after raising a reader failure.
inline int PeekAt(tagXMLPARSER* parser, int offset) {
  const BufferedIStream* reader = parser->reader;
  if (reader->pos + offset < reader->bytesAvail) return reader->buf[reader->pos + offset];
  return PeekSlow(parser, offset);
}

// Bytes at the read position (valid until the next read or trim).
inline const uint8_t* ReadPointer(tagXMLPARSER* parser) { return parser->reader->buf + parser->reader->pos; }

// Moves the read position over count bytes that hold no line break.
inline void Advance(tagXMLPARSER* parser, int count) { parser->reader->pos += count; }

// Records a line break that ends just before the read position; the new line has nothing discarded yet.
inline void NewLine(tagXMLPARSER* parser) {
  XMLReaderPosition& position = parser->state->position;
  ++position.line;
  position.lineStart = parser->reader->pos;
  position.discardedColumns = 0;
}

// Whether the bytes at the read position spell literal (length bytes): 1 when they do, 0 when not
// (also at the end of input), kFailed after raising a reader failure.
int PeekMatches(tagXMLPARSER* parser, const char* literal, int length);

// Moves past the line break (LF, CR or CR LF) at the read position and records it. False after raising.
bool TakeLineBreak(tagXMLPARSER* parser);

// Moves past whitespace, recording line breaks. Returns the bytes skipped, or kFailed.
int SkipWhitespace(tagXMLPARSER* parser);

// Moves over count bytes that may hold line breaks, recording them.
void Consume(tagXMLPARSER* parser, int count);

// Length in bytes of the XML name that starts at the read position plus offset; 0 when none starts
// there. Raises kErrorIllegalCharacter (and returns kFailed) when the name ends at a character XML does
// not allow.
int NameLength(tagXMLPARSER* parser, int offset);

// True when the zero-terminated UTF-8 text starts with a character that may start an XML name.
bool StartsWithNameStart(const char* text);

// Appends bytes to a parser buffer; raises kErrorOutOfMemory on failure.
bool AppendBytes(tagXMLPARSER* parser, XMLStringbuf* buffer, const void* bytes, int count);
bool AppendByte(tagXMLPARSER* parser, XMLStringbuf* buffer, char byte);

// Appends to out the run of bytes at the read position that `specials` marks 0, and moves past it.
bool TakePlainRun(tagXMLPARSER* parser, const ByteTable& specials, XMLStringbuf* out);

// Handles the byte c at the read position when it is a line break (appended as LF), a control character
// or a lead byte that needs checking (appended whole). Returns 1 when handled, 0 when c is none of these,
// kFailed after raising.
int TakeCommonSpecial(tagXMLPARSER* parser, int c, XMLStringbuf* out);

// Builds a table that marks with 1 the bytes of the given characters, the line breaks, the control
// characters and the lead bytes that need checking.
template <size_t N>
constexpr ByteTable MakeSpecials(const char (&characters)[N]) {
  ByteTable table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<uint8_t>(c == '\n' || c == '\r' || IsIllegalControl(c) || NeedsCharacterCheck(c));
  }
  for (size_t i = 0; i + 1 < N; ++i) table[static_cast<uint8_t>(characters[i])] = 1;
  return table;
}

// Discards consumed input once the read position is far enough into the buffer.
void TrimInput(tagXMLPARSER* parser);

// Hands collected text to onCharacters, or to onIgnorableWhitespace when whitespaceOnly, and empties
// the buffer. False after raising.
bool DeliverText(tagXMLPARSER* parser, bool whitespaceOnly);

// Readers of the document's parts; each starts at its first byte and returns false after raising.
bool ReadProlog(tagXMLPARSER* parser, const char* encodingName);
bool SelectEncoding(tagXMLPARSER* parser, const char* encodingName);
bool ReadContent(tagXMLPARSER* parser);
bool ReadReference(tagXMLPARSER* parser, XMLStringbuf* out, bool* whitespaceOnly);
bool ReadComment(tagXMLPARSER* parser);
bool ReadCData(tagXMLPARSER* parser);
bool ReadProcessingInstruction(tagXMLPARSER* parser);
bool ReadDoctype(tagXMLPARSER* parser);
bool ReadStartTag(tagXMLPARSER* parser);
bool ReadEndTag(tagXMLPARSER* parser);

// Namespace processing of the tag just read: declarations, then the element's and the attributes' URIs.
bool ResolveNamespaces(tagXMLPARSER* parser, XMLElementFrame* frame);

// Pops the innermost open element, putting back the namespace bindings its declarations replaced.
void PopElement(tagXMLPARSER* parser);

// Frees the storage of the attributes collected so far and empties the vector.
void ClearAttributes(tagXMLPARSER* parser);

}  // namespace detail
}  // namespace saxparser
