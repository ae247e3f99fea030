// Reading primitives and error raising shared by the parser's readers.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"
#include "social/foundation/saxparser/xmlchars.h"

namespace saxparser::detail {

namespace {

// Indexed by error code, so the entries must stay in the order of the codes. Raise passes only
// strings to these formats; the one with %d is printed by RaiseStream.
constexpr const char* kMessages[] = {
    "",
    "Out of memory",
    "Fatal error (code: %d)",
    "Invalid token",
    "Invalid name",
    "End tag '%s' was not expected here",
    "Reference to undefined entity '%s'",
    "Whitespace not allowed here",
    "Whitespace required",
    "Tag '%s' was not closed",
    "Expected '%s', found '%s'",
    "Expected '%s'",
    "Only one top level element is allowed",
    "Invalid at the top level of the document",
    "Undefined namespace prefix '%s'",
    "Duplicate attribute '%s'",
    "Encoding error",
    "Unsupported encoding '%s'",
    "Invalid %s declaration",
    "Invalid value for attribute '%s'",
    "Parsing aborted",
    "Illegal character",
    "Recursive reference in entity '%s'",
    "I/O error",
    "Switch from encoding '%s' to '%s' is not supported",
};

constexpr bool IsAsciiNameStart(int c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsAsciiNameChar(int c) {
  return IsAsciiNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// For sequences of two or more bytes only: with length 1 the mask would be 0x3F and turn 'A'
// (0x41) into 1. C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
uint32_t DecodeSequence(const uint8_t* at, int length) {
  uint32_t value = at[0] & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) value = (value << 6) | (at[i] & 0x3Fu);
  return value;
}

// Records code as the error: unless a caller-defined error is stored, the code and, when onError is
// set, the message that writeMessage(buffer, size) prints and the current position; then onError.
template <typename WriteMessage>
bool RecordError(tagXMLPARSER* parser, int code, WriteMessage writeMessage) {
  // A caller-defined error survives later ones, such as the kErrorAborted that Continue raises
  // when a handler asks to stop. Any other stored code is overwritten.
  if (parser->errorCode != kErrorUserDefined) {
    parser->errorCode = code;
    if (parser->onError != nullptr) {
      writeMessage(parser->errorString, sizeof parser->errorString);
      parser->errorLine = XMLParser_GetCurrentLine(parser);
      parser->errorColumn = XMLParser_GetCurrentColumn(parser);
    }
  }
  // Called even when a caller-defined error was kept. The constant false result lets readers
  // return the error call directly.
  if (parser->onError != nullptr) parser->onError(parser);
  return false;
}

}  // namespace

// Expects a structurally valid sequence with all its bytes buffered. It refuses surrogates (ED A0
// 80 is U+D800), U+FFFE and U+FFFF (EF BF BE and EF BF BF) and values above U+10FFFF (F4 90 80 80
// is U+110000, and leads from F5 up).
bool IsIllegalSequence(const uint8_t* at) {
  switch (at[0]) {
    case 0xED:
      return at[1] >= 0xA0;
    case 0xEF:
      return at[1] == 0xBF && at[2] >= 0xBE;
    case 0xF4:
      return at[1] >= 0x90;
    default:
      return at[0] >= 0xF5;
  }
}

// The lead byte must already have been peeked, as it is read without a check. Nothing is consumed,
// so callers can still copy the character from the read position.
int CheckedCharacterLength(tagXMLPARSER* parser) {
  const int lead = ReadPointer(parser)[0];
  if (IsIllegalControl(lead)) return Raise(parser, kErrorIllegalCharacter), kFailed;
  const int length = SequenceLength(lead);
  // Peeking at the last byte brings the whole sequence into the buffer, which IsIllegalSequence
  // relies on when it reads the second and third bytes.
  const int last = PeekAt(parser, length - 1);
  if (last == kFailed) return kFailed;
  if (last == kEnd) return RaiseStream(parser, kStreamEncodingFailure), kFailed;
  if (IsIllegalSequence(ReadPointer(parser))) return Raise(parser, kErrorIllegalCharacter), kFailed;
  return length;
}

bool Raise(tagXMLPARSER* parser, int code, const char* first, const char* second) {
  return RecordError(parser, code, [&](char* out, size_t size) {
    // The fatal message has a %d and must not be given the string arguments. That code and any
    // outside the table get an empty message here.
    if (code > 0 && code < static_cast<int>(std::size(kMessages)) && code != kErrorFatal) {
      // These formats take at most two strings; unused ones are ignored. Long names are cut to fit.
      std::snprintf(out, size, kMessages[code], first != nullptr ? first : "",
                    second != nullptr ? second : "");
    } else {
      out[0] = '\0';
    }
  });
}

// Translates a stream result into a parser error; a result without a code of its own becomes
// kErrorFatal with the number in the message.
bool RaiseStream(tagXMLPARSER* parser, int streamResult) {
  switch (streamResult) {
    case kStreamOutOfMemory:
      return Raise(parser, kErrorOutOfMemory);
    case kStreamEncodingFailure:
      return Raise(parser, kErrorEncoding);
    case kStreamInputFailure:
      return Raise(parser, kErrorInput);
    default:
      return RecordError(parser, kErrorFatal, [&](char* out, size_t size) {
        std::snprintf(out, size, kMessages[kErrorFatal], streamResult);
      });
  }
}

// Only kHandlerAbort stops the parser; any other handler result lets it go on.
bool Continue(tagXMLPARSER* parser, int handlerResult) {
  return handlerResult == kHandlerAbort ? Raise(parser, kErrorAborted) : true;
}

// The error is raised here, so a caller that sees kFailed just returns and must not raise another.
// End of input raises nothing, since only the caller knows whether it is allowed there.
int PeekSlow(tagXMLPARSER* parser, int offset) {
  const int result = BufferedIStream_Peek(parser->reader, nullptr, 1, offset);
  if (result == kStreamOk) return parser->reader->buf[parser->reader->pos + offset];
  if (result == kStreamEnd) return kEnd;
  RaiseStream(parser, result);
  return kFailed;
}

// Returns 1, 0 or kFailed and consumes nothing. Test for kFailed before using the result as a
// condition, because it is not 0.
int PeekMatches(tagXMLPARSER* parser, const char* literal, int length) {
  const int result =
      BufferedIStream_Peek(parser->reader, reinterpret_cast<const uint8_t*>(literal), length, 0);
  if (result == kStreamOk) return 1;
  if (result == kStreamEnd) return 0;
  RaiseStream(parser, result);
  return kFailed;
}

bool TakeLineBreak(tagXMLPARSER* parser) {
  const int c = PeekAt(parser, 0);
  Advance(parser, 1);
  if (c == '\r') {
    const int next = PeekAt(parser, 0);
    if (next == kFailed) return false;
    if (next == '\n') Advance(parser, 1);
  }
  // Called once, after the whole break is consumed, so "\r\n" counts as one line.
  NewLine(parser);
  return true;
}

// Returns how many were skipped, with "\r\n" counted as one. Callers compare the count with 0
// where white space is required, and must test for kFailed first.
int SkipWhitespace(tagXMLPARSER* parser) {
  int skipped = 0;
  for (;;) {
    const int c = PeekAt(parser, 0);
    if (c == kFailed) return kFailed;
    if (!IsWhiteSpace(c)) return skipped;
    if (c == '\n' || c == '\r') {
      if (!TakeLineBreak(parser)) return kFailed;
    } else {
      Advance(parser, 1);
    }
    ++skipped;
  }
}

// Reads the buffer directly, so all count bytes must already be buffered. Line breaks among them
// are still counted, and "\r\n" counts once if both bytes lie within the range.
void Consume(tagXMLPARSER* parser, int count) {
  const int end = parser->reader->pos + count;
  while (parser->reader->pos < end) {
    const uint8_t c = parser->reader->buf[parser->reader->pos++];
    const bool crlf =
        c == '\r' && parser->reader->pos < end && parser->reader->buf[parser->reader->pos] == '\n';
    if (crlf) ++parser->reader->pos;
    if (c == '\n' || c == '\r') NewLine(parser);
  }
}

// Measures the name at offset in bytes without consuming it; 0 means that no name starts there.
// Only on an illegal character does the read position move, to that character, so that the error
// is reported at its place.
int NameLength(tagXMLPARSER* parser, int offset) {
  int length = 0;
  for (;;) {
    const int c = PeekAt(parser, offset + length);
    if (c == kFailed) return kFailed;
    if (c == kEnd) return length;
    if (c < 0x80) {
      if (length == 0 ? IsAsciiNameStart(c) : IsAsciiNameChar(c)) {
        ++length;
        continue;
      }
      if (IsIllegalControl(c)) {
        Advance(parser, offset + length);
        return Raise(parser, kErrorIllegalCharacter), kFailed;
      }
      return length;
    }
    const int sequence = SequenceLength(c);
    // Looks at the last byte of the sequence so that all of it is buffered; the pointer is taken
    // only afterwards, because reading more input may move the buffer.
    const int last = PeekAt(parser, offset + length + sequence - 1);
    if (last == kFailed) return kFailed;
    if (last == kEnd) return length;
    const uint8_t* at = ReadPointer(parser) + offset + length;
    if (IsIllegalSequence(at)) {
      Advance(parser, offset + length);
      return Raise(parser, kErrorIllegalCharacter), kFailed;
    }
    const uint32_t codePoint = DecodeSequence(at, sequence);
    if (!(length == 0 ? IsNonAsciiNameStart(codePoint) : IsNonAsciiNameChar(codePoint))) return length;
    length += sequence;
  }
}

bool StartsWithNameStart(const char* text) {
  const auto* at = reinterpret_cast<const uint8_t*>(text);
  if (at[0] < 0x80) return IsAsciiNameStart(at[0]);
  const int length = SequenceLength(at[0]);
  for (int i = 1; i < length; ++i) {
    // The text is zero-terminated, so a sequence cut short by the terminator is refused before
    // DecodeSequence could read beyond it.
    if (at[i] == 0) return false;
  }
  return IsNonAsciiNameStart(DecodeSequence(at, length));
}

bool AppendBytes(tagXMLPARSER* parser, XMLStringbuf* buffer, const void* bytes, int count) {
  if (XMLStringbuf_Append(buffer, static_cast<const char*>(bytes), count) != nullptr) return true;
  return Raise(parser, kErrorOutOfMemory);
}

bool AppendByte(tagXMLPARSER* parser, XMLStringbuf* buffer, char byte) {
  if (XMLStringbuf_AppendCh(buffer, byte) != nullptr) return true;
  return Raise(parser, kErrorOutOfMemory);
}

// Takes only bytes that are already buffered and never reads more, so an empty run is a success.
// The callers then use PeekAt, which fetches input, and come back here in their next round.
bool TakePlainRun(tagXMLPARSER* parser, const ByteTable& specials, XMLStringbuf* out) {
  BufferedIStream* reader = parser->reader;
  const uint8_t* buf = reader->buf;
  int end = reader->pos;
  while (end < reader->bytesAvail && specials[buf[end]] == 0) ++end;
  const int count = end - reader->pos;
  if (count == 0) return true;
  if (!AppendBytes(parser, out, buf + reader->pos, count)) return false;
  reader->pos = end;
  return true;
}

// Returns 1 when the character was consumed, 0 when it needs no special treatment and was left in
// place, or kFailed with the error raised.
int TakeCommonSpecial(tagXMLPARSER* parser, int c, XMLStringbuf* out) {
  if (c == '\n' || c == '\r') {
    // Each kind of line break is stored as a single '\n': "a\r\nb" and "a\rb" both become "a\nb".
    if (!AppendByte(parser, out, '\n') || !TakeLineBreak(parser)) return kFailed;
    return 1;
  }
  if (!IsIllegalControl(c) && !NeedsCharacterCheck(c)) return 0;
  const int length = CheckedCharacterLength(parser);
  if (length == kFailed || !AppendBytes(parser, out, ReadPointer(parser), length)) return kFailed;
  Advance(parser, length);
  return 1;
}

// Call it only where no pointer into the read buffer is held, since the consumed bytes may be
// discarded.
void TrimInput(tagXMLPARSER* parser) {
  BufferedIStream* reader = parser->reader;
  if (reader->pos > SAXPARSER_TRIM_ALL_OFFSET) {
    BufferedIStream_ResetBuf(reader, reader->pos);
  } else if (reader->pos > SAXPARSER_TRIM_TO_LINE_OFFSET && parser->state->position.lineStart > 0) {
    BufferedIStream_ResetBuf(reader, parser->state->position.lineStart);
  }
}

bool DeliverText(tagXMLPARSER* parser, bool whitespaceOnly) {
  XMLStringbuf* text = &parser->state->text;
  if (text->len == 0) return true;
  const char* bytes = XMLStringbuf_ToString(text);
  if (bytes == nullptr) return Raise(parser, kErrorOutOfMemory);
  const XMLTextHandler handler = whitespaceOnly ? parser->onIgnorableWhitespace : parser->onCharacters;
  const int length = text->len;
  // Emptied before the handler runs, so the buffer is ready for new text whatever the handler
  // returns. Only the length changes; the bytes stay in place for the call.
  text->len = 0;
  return handler == nullptr || Continue(parser, handler(parser->userData, bytes, length));
}

}  // namespace saxparser::detail
