// Creation, the parse of one document from start to end, and release of tagXMLPARSER.
#include "social/foundation/saxparser/saxparser.h"

#include <cstdlib>
#include <cstring>

#include "social/foundation/saxparser/optcfg.h"
#include "social/foundation/saxparser/parserstate.h"

namespace saxparser {

namespace {

using detail::Raise;

// Frees the state and whatever of it was made; no element may be open.
void FreeState(XMLParserState* state) {
  // Also serves a state that CreateState could only partly build. The pool goes after the tables,
  // vectors and buffers, because names and values take their storage from it.
  XMLHTable_Destroy(state->attributeNames, nullptr, 0);
  XMLVector_Free(state->attributes);
  XMLVector_Free(state->elements);
  XMLHTable_Destroy(state->scope, nullptr, 0);
  XMLVector_Free(state->replacedBindings);
  XMLStringbuf_Free(&state->text);
  XMLPool_FreePool(state->pool);
  std::free(state);
}

XMLParserState* CreateState() {
  // Zeroed memory lets every piece be attempted in turn with one check at the end: a piece that
  // failed is simply null when FreeState gets to it.
  auto* state = static_cast<XMLParserState*>(std::calloc(1, sizeof(XMLParserState)));
  if (state == nullptr) return nullptr;
  state->attributeNames = XMLHTable_Create(SAXPARSER_ATTRIBUTE_TABLE_BUCKETS);
  if (state->attributeNames != nullptr) {
    // With keys not copied, entries point at the attributes' own name buffers. With values in the
    // node, inserting a new name returns a slot address, which ReadAttribute can tell apart from
    // its repeat probe.
    state->attributeNames->flags = kHTableKeysNotCopied | kHTableValueInNode;
    // Must be set before the first insertion, as node blocks are laid out by this size. The table
    // rounds it up to pointer alignment: with 8-byte pointers, an offset of 24 gives 28, stored as
    // 32.
    state->attributeNames->nodeSize = state->attributeNames->valueOffset + static_cast<int>(sizeof(int32_t));
  }
  if (XMLVector_Create(&state->attributes, SAXPARSER_VECTOR_STEP, sizeof(XMLAttribute)) != nullptr) {
    state->attributes->capacityIncrement = SAXPARSER_VECTOR_STEP;
  }
  if (XMLVector_Create(&state->elements, SAXPARSER_VECTOR_STEP, sizeof(XMLElementFrame)) != nullptr) {
    state->elements->capacityIncrement = SAXPARSER_VECTOR_STEP;
  }
  // Keeps the default table settings, so unlike attributeNames it makes its own copies of the
  // keys.
  state->scope = XMLHTable_Create(SAXPARSER_SCOPE_TABLE_BUCKETS);
  if (XMLVector_Create(&state->replacedBindings, SAXPARSER_VECTOR_STEP, sizeof(XMLReplacedBinding)) !=
      nullptr) {
    state->replacedBindings->capacityIncrement = SAXPARSER_VECTOR_STEP;
  }
  state->pool = XMLPool_Create(SAXPARSER_POOL_ITEM_SIZE, SAXPARSER_POOL_ITEMS_PER_BLOCK);
  const bool textMade =
      XMLStringbuf_Init(&state->text, SAXPARSER_TEXT_BLOCK_SIZE, SAXPARSER_TEXT_BLOCK_SIZE) != 0;
  if (state->attributeNames == nullptr || state->attributes == nullptr || state->elements == nullptr ||
      state->scope == nullptr || state->replacedBindings == nullptr || state->pool == nullptr || !textMade) {
    FreeState(state);
    return nullptr;
  }
  return state;
}

// Prepares the parser for a new document.
void BeginParse(tagXMLPARSER* parser, XMLInputCallback inputSource, void* inputData) {
  XMLParserState* state = parser->state;
  BufferedIStream* reader = parser->reader;
  BufferedIStream_Init(reader, SAXPARSER_READ_BLOCK_SIZE);
  std::memset(&state->position, 0, sizeof state->position);
  // GetCurrentColumn divides by the unit size only when it is above 1; at 1 it counts UTF-8
  // characters byte by byte.
  state->position.unitSize = 1;
  reader->position = &state->position;
  reader->inputSource = inputSource;
  reader->inputData = inputData;
  state->doctypeSeen = false;
  // Null has to mean "no top-level element yet": a name left from the previous document would make
  // ReadStartTag reject the first element of this one.
  std::free(parser->documentElement);
  parser->documentElement = nullptr;
  parser->errorString[0] = '\0';
  parser->errorLine = -1;
  parser->errorColumn = -1;
  parser->errorCode = kErrorNone;
}

// Checks what the end of the content leaves open and tells the handler.
void FinishContent(tagXMLPARSER* parser) {
  XMLParserState* state = parser->state;
  // An error already recorded is kept; unclosed elements are then just a consequence of it.
  if (parser->errorCode == kErrorNone) {
    // The innermost element is the one named: input ending after <a><b> reports b, not a.
    if (state->elements->length > 0) {
      const auto* innermost =
          static_cast<XMLElementFrame*>(XMLVector_Get(state->elements, state->elements->length - 1));
      Raise(parser, kErrorTagNotClosed, innermost->qname);
    } else if (parser->documentElement == nullptr) {
      Raise(parser, kErrorExpected, "document element");
    }
  }
  // Called after a failed or aborted content read too. Its own abort is recorded only if no
  // earlier error exists, so the first cause survives.
  if (parser->onEndDocument != nullptr) {
    const int result = parser->onEndDocument(parser->userData);
    if (result == kHandlerAbort && parser->errorCode == kErrorNone) Raise(parser, kErrorAborted);
  }
}

// Releases what one parse built, whatever state it ended in.
void EndParse(tagXMLPARSER* parser) {
  // Open frames go first, since FreeState requires an empty element stack and the next parse must
  // start with one.
  XMLParserState* state = parser->state;
  while (state->elements->length > 0) detail::PopElement(parser);
  detail::ClearAttributes(parser);
  // After a tag that failed midway the table may still point at names just freed by
  // ClearAttributes. That is harmless here: keys that are not copied are not read, the chains are
  // just zeroed and the first node block is kept.
  XMLHTable_Destroy(state->attributeNames, nullptr, kHTableDestroyNoEntryWork | kHTableDestroyKeepForReuse);
  XMLStringbuf_SetLength(&state->text, 0);
  // Once the buffer is released, the current line and column read as -1; errorLine and errorColumn
  // keep their values.
  BufferedIStream_Free(parser->reader);
}

}  // namespace

tagXMLPARSER* XMLParser_Create(tagXMLPARSER** parser) {
  auto* created = static_cast<tagXMLPARSER*>(std::calloc(1, sizeof(tagXMLPARSER)));
  if (created != nullptr) {
    created->reader = static_cast<BufferedIStream*>(std::calloc(1, sizeof(BufferedIStream)));
    created->state = CreateState();
    // FreeState reads through its argument and so needs the null check, while std::free accepts a
    // null reader.
    if (created->reader == nullptr || created->state == nullptr) {
      std::free(created->reader);
      if (created->state != nullptr) FreeState(created->state);
      std::free(created);
      created = nullptr;
    } else {
      BufferedIStream_Init(created->reader, SAXPARSER_READ_BLOCK_SIZE);
      // The stream only borrows the position record, which lives inside the state, so the state
      // must last as long as the reader is in use.
      created->reader->position = &created->state->position;
      created->errorLine = -1;
      created->errorColumn = -1;
      created->flags = kDefaultFlags;
    }
  }
  if (parser != nullptr) *parser = created;
  return created;
}

int XMLParser_Parse(tagXMLPARSER* parser, XMLInputCallback inputSource, void* inputData,
                    const char* encodingName) {
  // Returns before BeginParse, so the result and error of an earlier parse stay untouched.
  if (parser == nullptr || inputSource == nullptr) return 0;
  BeginParse(parser, inputSource, inputData);
  // With the stop flag set, a good prolog counts as success: FinishContent is skipped, so neither
  // a missing document element is reported nor onEndDocument called.
  if (detail::ReadProlog(parser, encodingName) && !(parser->flags & kFlagStopAfterStartDocument)) {
    detail::ReadContent(parser);
    FinishContent(parser);
  }
  // Runs on every path past BeginParse, which is what makes the parser reusable after a failure.
  EndParse(parser);
  return parser->errorCode == kErrorNone ? 1 : 0;
}

void XMLParser_Free(tagXMLPARSER* parser) {
  if (parser == nullptr) return;
  if (parser->reader != nullptr) BufferedIStream_Free(parser->reader);
  std::free(parser->reader);
  FreeState(parser->state);
  std::free(parser->documentElement);
  std::free(parser);
}

int XMLParser_GetCurrentLine(tagXMLPARSER* parser) {
  // The buffer exists only while a document is being read. The stored line counts from 0, hence
  // the added 1.
  if (parser == nullptr || parser->reader->buf == nullptr) return -1;
  return parser->state->position.line + 1;
}

int XMLParser_GetCurrentColumn(tagXMLPARSER* parser) {
  if (parser == nullptr || parser->reader->buf == nullptr) return -1;
  const BufferedIStream* reader = parser->reader;
  const XMLReaderPosition& position = parser->state->position;
  // Starts with the columns of this line that have already left the buffer.
  int column = position.discardedColumns;
  // A negative start means the line began before the buffered part, so counting starts at index 0.
  const int from = position.lineStart < 0 ? 0 : position.lineStart;
  // With 2-byte units, a line start of 10 and a read position of 18 give 8 / 2 + 1, column 5.
  if (position.unitSize > 1) return column + (reader->pos - from) / position.unitSize + 1;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing. For "a" followed by the
  // two bytes C3 A9, the count is 2 and the result is column 3.
  for (int i = from; i < reader->pos; ++i) column += (reader->buf[i] & 0xC0) != 0x80;
  return column + 1;
}

}  // namespace saxparser
