// Start of a document: byte-order mark, detection of wide units, the XML declaration and the choice of
// the input encoding.
#include <cstring>

#include "social/foundation/saxparser/StringCompare.h"
#include "social/foundation/saxparser/encoding.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser::detail {

namespace {

constexpr char kUtf8Name[] = "UTF-8";

// Reads the XML declaration unit by unit: bytes, or 2- or 4-byte units of a wide encoding (only to
// find out which encoding it declares). index counts the units consumed so far.
struct DeclarationReader {
  tagXMLPARSER* parser;
  int unitSize;
  bool lowByteFirst;
  int index;

  // The unit at index + ahead as a code value, kEnd or kFailed.
  int Unit(int ahead) const {
    if (unitSize == 1) return PeekAt(parser, index + ahead);
    const int first = (index + ahead) * unitSize;
    const int last = PeekAt(parser, first + unitSize - 1);
    if (last < 0) return last;
    const uint8_t* at = ReadPointer(parser) + first;
    uint32_t value = 0;
    for (int i = 0; i < unitSize; ++i) value = (value << 8) | at[lowByteFirst ? unitSize - 1 - i : i];
    return value > 0x7F ? 0x80 : static_cast<int>(value);  // only ASCII matters here
  }

  // True when the units at index spell text (not consumed).
  bool LooksAt(const char* text) const {
    for (int i = 0; text[i] != '\0'; ++i) {
      if (Unit(i) != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
  }

  int SkipWhitespace() {
    int skipped = 0;
    while (IsWhiteSpace(Unit(0))) {
      ++index;
      ++skipped;
    }
    return skipped;
  }
};

constexpr bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An encoding name: a letter followed by letters, digits, '.', '_' and '-'.
bool IsEncodingName(const char* name) {
  if (!IsAsciiLetter(static_cast<uint8_t>(name[0]))) return false;
  for (const char* c = name + 1; *c != '\0'; ++c) {
    const int u = static_cast<uint8_t>(*c);
    if (!IsAsciiLetter(u) && !(u >= '0' && u <= '9') && u != '.' && u != '_' && u != '-') return false;
  }
  return true;
}

// Reads `= "value"` into values (zero-terminated) and stores where it starts. False when malformed.
bool ReadPseudoAttributeValue(DeclarationReader& reader, XMLStringbuf* values, int* offset,
                              bool* outOfMemory) {
  reader.SkipWhitespace();
  if (reader.Unit(0) != '=') return false;
  ++reader.index;
  reader.SkipWhitespace();
  const int quote = reader.Unit(0);
  if (quote != '"' && quote != '\'') return false;
  ++reader.index;
  *offset = values->len;
  for (;;) {
    const int c = reader.Unit(0);
    if (c == quote) break;
    if (c < 0x20 || c > 0x7E || c == '<') return false;  // also the end of input
    if (XMLStringbuf_AppendCh(values, static_cast<char>(c)) == nullptr) return *outOfMemory = true, false;
    ++reader.index;
  }
  ++reader.index;
  if (XMLStringbuf_AppendCh(values, '\0') == nullptr) return *outOfMemory = true, false;
  return true;
}

// Parses the declaration after "<?xml" (the reader stands on the whitespace that follows). Returns
// kErrorNone, or kErrorWhitespaceRequired / kErrorInvalidDeclaration / kErrorOutOfMemory with the
// reader at the fault. Values are kept in values at the offsets given (-1 when absent).
int ParseDeclaration(DeclarationReader& reader, XMLStringbuf* values, int* versionAt, int* encodingAt,
                     int* standaloneAt) {
  bool outOfMemory = false;
  const auto fail = [&] { return outOfMemory ? kErrorOutOfMemory : kErrorInvalidDeclaration; };
  reader.SkipWhitespace();
  if (!reader.LooksAt("version")) return kErrorInvalidDeclaration;
  reader.index += 7;
  if (!ReadPseudoAttributeValue(reader, values, versionAt, &outOfMemory)) return fail();
  if (std::strcmp(values->str + *versionAt, "1.0") != 0) return kErrorInvalidDeclaration;
  int whitespace = reader.SkipWhitespace();
  if (reader.LooksAt("encoding")) {
    if (whitespace == 0) return kErrorWhitespaceRequired;
    reader.index += 8;
    if (!ReadPseudoAttributeValue(reader, values, encodingAt, &outOfMemory)) return fail();
    if (!IsEncodingName(values->str + *encodingAt)) return kErrorInvalidDeclaration;
    whitespace = reader.SkipWhitespace();
  }
  if (reader.LooksAt("standalone")) {
    if (whitespace == 0) return kErrorWhitespaceRequired;
    reader.index += 10;
    if (!ReadPseudoAttributeValue(reader, values, standaloneAt, &outOfMemory)) return fail();
    const char* standalone = values->str + *standaloneAt;
    if (std::strcmp(standalone, "yes") != 0 && std::strcmp(standalone, "no") != 0) {
      return kErrorInvalidDeclaration;
    }
    reader.SkipWhitespace();
  }
  if (!reader.LooksAt("?>")) return kErrorInvalidDeclaration;
  reader.index += 2;
  return kErrorNone;
}

bool RaiseDeclarationFault(tagXMLPARSER* parser, int code) {
  if (code == kErrorInvalidDeclaration) return Raise(parser, code, "XML");
  return Raise(parser, code);
}

// The XML declaration of a byte encoding: chooses the declared encoding and reports the declaration.
bool ReadXmlDeclaration(tagXMLPARSER* parser) {
  XMLStringbuf* values = &parser->state->text;
  values->len = 0;
  DeclarationReader reader{parser, 1, false, 5};
  int versionAt = -1;
  int encodingAt = -1;
  int standaloneAt = -1;
  const int fault = ParseDeclaration(reader, values, &versionAt, &encodingAt, &standaloneAt);
  if (parser->errorCode != kErrorNone) return false;  // the reader failed (already raised)
  Consume(parser, reader.index);
  if (fault != kErrorNone) return RaiseDeclarationFault(parser, fault);
  const char* encoding = encodingAt >= 0 ? values->str + encodingAt : nullptr;
  if (encoding != nullptr && !SelectEncoding(parser, encoding)) return false;
  if (parser->onXmlDeclaration == nullptr) return true;
  return Continue(parser, parser->onXmlDeclaration(parser->userData, values->str + versionAt, encoding,
                                                   standaloneAt >= 0 ? values->str + standaloneAt : nullptr));
}

// A document in 2- or 4-byte units without byte-order mark: only its declared encoding can be named,
// and none of those is supported.
bool ReadWideDeclaration(tagXMLPARSER* parser, int unitSize, bool lowByteFirst) {
  parser->state->position.unitSize = unitSize;
  parser->state->position.unitsLowByteFirst = lowByteFirst;
  DeclarationReader reader{parser, unitSize, lowByteFirst, 0};
  if (!reader.LooksAt("<?xml") || !IsWhiteSpace(reader.Unit(5))) {
    return Raise(parser, kErrorExpected, "EncodingDecl");
  }
  reader.index = 5;
  XMLStringbuf* values = &parser->state->text;
  values->len = 0;
  int versionAt = -1;
  int encodingAt = -1;
  int standaloneAt = -1;
  const int fault = ParseDeclaration(reader, values, &versionAt, &encodingAt, &standaloneAt);
  if (parser->errorCode != kErrorNone) return false;  // the reader failed (already raised)
  Advance(parser, reader.index * unitSize);
  if (fault != kErrorNone) return RaiseDeclarationFault(parser, fault);
  if (encodingAt < 0) return Raise(parser, kErrorExpected, "EncodingDecl");
  return Raise(parser, kErrorUnsupportedEncoding, values->str + encodingAt);
}

// Sets a decoder without consulting the alias handler, as for a UTF-8 byte-order mark or a document
// that declares no encoding.
bool UseDecoder(tagXMLPARSER* parser, XMLDecoder decoder) {
  parser->reader->decoder = decoder;
  const int encoded = BufferedIStream_EncodeBuffer(parser->reader);
  return encoded == kStreamOk || RaiseStream(parser, encoded);
}

}  // namespace

bool SelectEncoding(tagXMLPARSER* parser, const char* encodingName) {
  if (parser->onEncodingAlias != nullptr) {
    if (const char* alias = parser->onEncodingAlias(parser->userData, encodingName)) encodingName = alias;
  }
  XMLReaderPosition* position = &parser->state->position;
  if (parser->reader->decoder != nullptr) {
    const char* current = position->encodingName[0] != '\0' ? position->encodingName : kUtf8Name;
    if (strcasecmp(current, encodingName) == 0) return true;
    return Raise(parser, kErrorEncodingSwitch, current, encodingName);
  }
  if (strcasecmp(encodingName, kUtf8Name) == 0) return UseDecoder(parser, Utf8ToUtf8);
  if (strcasecmp(encodingName, "ISO-8859-1") == 0 || strcasecmp(encodingName, "US-ASCII") == 0) {
    std::strncpy(position->encodingName, encodingName, sizeof position->encodingName - 1);
    position->encodingName[sizeof position->encodingName - 1] = '\0';
    return UseDecoder(parser, Latin1ToUtf8);
  }
  return Raise(parser, kErrorUnsupportedEncoding, encodingName);
}

bool ReadProlog(tagXMLPARSER* parser, const char* encodingName) {
  if (encodingName != nullptr && !SelectEncoding(parser, encodingName)) return false;
  BufferedIStream* reader = parser->reader;
  const int peeked = BufferedIStream_Peek(reader, nullptr, 4, 0);
  if (peeked != kStreamOk && peeked != kStreamEnd) return RaiseStream(parser, peeked);
  const int available = reader->bytesAvail - reader->pos;
  const uint8_t* b = ReadPointer(parser);
  if (available >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    // The mark is not a character of the first line.
    Advance(parser, 3);
    BufferedIStream_ResetBuf(reader, reader->pos);
    parser->state->position.lineStart = 0;
    parser->state->position.discardedColumns = 0;
    if (reader->decoder == nullptr && !UseDecoder(parser, Utf8ToUtf8)) return false;
  } else if (available >= 4 && ((b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) ||
                                (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0))) {
    if (!SelectEncoding(parser, "UCS-4")) return false;
  } else if (available >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
    if (!SelectEncoding(parser, "UTF-16")) return false;
  } else if (available >= 4 && b[0] == '<' && b[1] == 0 && b[2] == 0 && b[3] == 0) {
    return ReadWideDeclaration(parser, 4, true);
  } else if (available >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == '<') {
    return ReadWideDeclaration(parser, 4, false);
  } else if (available >= 2 && b[0] == '<' && b[1] == 0) {
    return ReadWideDeclaration(parser, 2, true);
  } else if (available >= 2 && b[0] == 0 && b[1] == '<') {
    return ReadWideDeclaration(parser, 2, false);
  }
  const int declaration = BufferedIStream_Peek(reader, reinterpret_cast<const uint8_t*>("<?xml"), 5, 0);
  if (declaration == kStreamOk) {
    const int after = PeekAt(parser, 5);
    if (after == kFailed) return false;
    if (IsWhiteSpace(after) && !ReadXmlDeclaration(parser)) return false;
  } else if (declaration != kStreamEnd) {
    return RaiseStream(parser, declaration);
  }
  if (reader->decoder == nullptr && !UseDecoder(parser, Utf8ToUtf8)) return false;
  if (parser->onStartDocument == nullptr) return true;
  return Continue(parser, parser->onStartDocument(parser->userData));
}

}  // namespace saxparser::detail
