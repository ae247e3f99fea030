// Recording handlers over the SAX parser for the tests.
#include "tests/social/foundation/saxparser/ParseRecorder.h"

#include <algorithm>
#include <cstring>

namespace saxparser_test {

namespace {

using saxparser::tagXMLPARSER;
using saxparser::tagXMLVECTOR;
using saxparser::XMLAttribute;

// Turns the handler calls of a parse into lines of text that tests can compare. Record points the
// parser's user data at a Recorder on its stack, installs the handlers and runs the parse over
// ReadMemory; the handlers find the Recorder through the user data and append their line with Add,
// which also decides whether to abort. When the parse is over, Record copies the outcome out of
// the parser, so the returned ParseRecord does not depend on it.
struct Recorder {
  ParseRecord* record;
  const ParseOptions* options;
  tagXMLPARSER* parser;

  // The index of the line just added is the size less one, so abortAtEvent 1 stops at the second
  // event. The event is recorded before the abort is returned. The default of -1 matches no index.
  int Add(std::string event) {
    record->events.push_back(std::move(event));
    return static_cast<int>(record->events.size()) - 1 == options->abortAtEvent ? saxparser::kHandlerAbort
                                                                                : 0;
  }
};

Recorder& Of(void* userData) { return *static_cast<Recorder*>(userData); }

// Keeps an absent value apart from an empty one: null becomes a dash, while an empty string stays
// empty.
std::string OrDash(const char* text) { return text != nullptr ? text : "-"; }

std::string Expanded(const char* uri, const char* localName) {
  return "{" + std::string(uri) + "}" + localName;
}

int OnStartDocument(void* user) { return Of(user).Add("startDocument"); }
int OnEndDocument(void* user) { return Of(user).Add("endDocument"); }
int OnStartCData(void* user) { return Of(user).Add("startCData"); }
int OnEndCData(void* user) { return Of(user).Add("endCData"); }
int OnEndDoctype(void* user) { return Of(user).Add("endDoctype"); }

int OnCharacters(void* user, const char* bytes, int length) {
  // The text must be zero-terminated right after its length.
  const std::string text(bytes, static_cast<size_t>(length));
  // A missing terminator changes the prefix of the line, so a test that expects "chars:" fails
  // visibly.
  return Of(user).Add(std::string(bytes[length] == '\0' ? "chars:" : "unterminated:") + text);
}

int OnWhitespace(void* user, const char* bytes, int length) {
  return Of(user).Add("ws:" + std::string(bytes, static_cast<size_t>(length)));
}

int OnComment(void* user, const char* bytes, int length) {
  return Of(user).Add("comment:" + std::string(bytes, static_cast<size_t>(length)));
}

int OnStartElement(void* user, const char* uri, const char* localName, const char* qname,
                   tagXMLVECTOR* attributes) {
  std::string event = "start " + Expanded(uri, localName) + " " + qname;
  for (int i = 0; i < attributes->length; ++i) {
    const auto* attribute = static_cast<const XMLAttribute*>(saxparser::XMLVector_Get(attributes, i));
    // Each attribute is written as its qualified name, the expanded name, the prefix and the
    // value. With p bound to u, p:b='1' gives " p:b={u}b:p=1".
    event += " " + std::string(attribute->qname) + "=" + Expanded(attribute->uri, attribute->localName) +
             ":" + attribute->prefix + "=" + attribute->value;
  }
  return Of(user).Add(event);
}

int OnEndElement(void* user, const char* uri, const char* localName, const char* qname) {
  return Of(user).Add("end " + Expanded(uri, localName) + " " + qname);
}

int OnProcessingInstruction(void* user, const char* target, const char* data) {
  return Of(user).Add("pi:" + std::string(target) + "|" + data);
}

int OnStartDoctype(void* user, const char* name, const char* publicId, const char* systemId, int hasSubset) {
  return Of(user).Add("doctype " + std::string(name) + " " + OrDash(publicId) + " " + OrDash(systemId) + " " +
                      std::to_string(hasSubset));
}

int OnXmlDeclaration(void* user, const char* version, const char* encoding, const char* standalone) {
  return Of(user).Add("xmldecl " + std::string(version) + " " + OrDash(encoding) + " " + OrDash(standalone));
}

void OnError(tagXMLPARSER* parser) {
  // This handler receives the parser instead of the user data. It appends its line directly rather
  // than through Add, as it has no return value with which to abort, but the line still takes an
  // index in events.
  Recorder& recorder = Of(parser->userData);
  ++recorder.record->errorHandlerCalls;
  recorder.record->events.push_back("error " + std::to_string(parser->errorCode));
}

}  // namespace

int ReadMemory(uint8_t* buffer, int wanted, int* delivered, void* input) {
  auto* memory = static_cast<MemoryInput*>(input);
  const size_t left = memory->bytes.size() - memory->offset;
  // The count is limited by what is left, by what the parser asked for and, if set, by the block
  // size.
  size_t count = std::min(left, static_cast<size_t>(wanted));
  if (memory->blockSize > 0) count = std::min(count, static_cast<size_t>(memory->blockSize));
  std::memcpy(buffer, memory->bytes.data() + memory->offset, count);
  memory->offset += count;
  *delivered = static_cast<int>(count);
  // The failure comes in a call of its own that delivers nothing, after the whole document has
  // been handed over without an end being signalled.
  if (memory->failAtEnd) return count > 0 ? saxparser::kInputMore : saxparser::kInputFailure;
  // The end is reported together with the last bytes, not in a later empty call. Five bytes in
  // blocks of 2 arrive as 2, 2 and 1, the last with the answer 1; an empty document gets 1 at once
  // with no bytes.
  return memory->offset < memory->bytes.size() ? saxparser::kInputMore : 1;
}

// Sets the handlers and flags anew on each call, so one parser can serve several documents with
// different options.
ParseRecord Record(tagXMLPARSER* parser, std::string_view document, const ParseOptions& options) {
  ParseRecord record;
  Recorder recorder{&record, &options, parser};
  parser->userData = &recorder;
  parser->flags = options.flags;
  parser->onStartDocument = OnStartDocument;
  parser->onEndDocument = OnEndDocument;
  // Both CDATA handlers are set or cleared together, so that a reused parser does not keep one
  // from an earlier call.
  parser->onStartCData = options.withCDataHandlers ? OnStartCData : nullptr;
  parser->onEndCData = options.withCDataHandlers ? OnEndCData : nullptr;
  parser->onEndDoctype = OnEndDoctype;
  parser->onCharacters = OnCharacters;
  parser->onIgnorableWhitespace = OnWhitespace;
  parser->onComment = OnComment;
  parser->onStartElement = OnStartElement;
  parser->onEndElement = OnEndElement;
  parser->onProcessingInstruction = OnProcessingInstruction;
  parser->onStartDoctype = OnStartDoctype;
  parser->onXmlDeclaration = OnXmlDeclaration;
  parser->onError = options.withErrorHandler ? OnError : nullptr;
  // The input only views the document, which therefore has to outlive the parse.
  MemoryInput input{document, 0, options.blockSize, options.failInput};
  record.result = saxparser::XMLParser_Parse(parser, ReadMemory, &input, options.encoding);
  record.code = parser->errorCode;
  record.message = parser->errorString;
  record.line = parser->errorLine;
  record.column = parser->errorColumn;
  // A null document element is recorded as empty text, since a std::string must not be assigned
  // from null.
  record.documentElement = parser->documentElement != nullptr ? parser->documentElement : "";
  // The Recorder dies with this call, so the parser must not keep a pointer to it.
  parser->userData = nullptr;
  return record;
}

ParseRecord Record(std::string_view document, const ParseOptions& options) {
  tagXMLPARSER* parser = saxparser::XMLParser_Create(nullptr);
  ParseRecord record = Record(parser, document, options);
  // The record holds its own copies of the texts, so the parser can be freed before it is
  // returned.
  saxparser::XMLParser_Free(parser);
  return record;
}

}  // namespace saxparser_test
