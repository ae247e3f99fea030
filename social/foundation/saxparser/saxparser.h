// Streaming (SAX) XML parser with a plain function interface. The caller creates a parser, fills its
// handler slots and user data, and calls XMLParser_Parse with an input callback that hands over the
// document in blocks; the handlers are called as the document's parts are read, and every error goes
// through onError with a numbered message, a line and a column. Nothing is kept beyond the open
// elements. Texts reach the handlers as zero-terminated UTF-8; pointers handed to a handler are valid
// only during that call.
//
// Supported: UTF-8, ISO-8859-1 and US-ASCII input, XML 1.0, namespaces, a document type declaration
// without internal subset. References to entities other than the five predefined ones are kept in the
// text as written.
//
// Life of a parser: XMLParser_Create -> XMLParser_Parse (any number of documents) -> XMLParser_Free.
// One parser serves one thread at a time; handlers must not parse with or free the parser that called
// them.
#pragma once

#include <cstdint>

#include "social/foundation/saxparser/bistream.h"
#include "social/foundation/saxparser/xmlsbuf.h"
#include "social/foundation/saxparser/xmlvect.h"

namespace saxparser {

struct tagXMLPARSER;
struct XMLParserState;

// Error codes (tagXMLPARSER::errorCode).
enum XMLErrorCode : int32_t {
  kErrorNone = 0,
  kErrorOutOfMemory = 1,             // "Out of memory"
  kErrorFatal = 2,                   // "Fatal error (code: %d)" with a stream result
  kErrorInvalidToken = 3,            // "Invalid token"
  kErrorInvalidName = 4,             // "Invalid name"
  kErrorUnexpectedEndTag = 5,        // "End tag '%s' was not expected here"
  kErrorUndefinedEntity = 6,         // "Reference to undefined entity '%s'" (no entity declarations exist)
  kErrorWhitespaceNotAllowed = 7,    // "Whitespace not allowed here"
  kErrorWhitespaceRequired = 8,      // "Whitespace required"
  kErrorTagNotClosed = 9,            // "Tag '%s' was not closed"
  kErrorExpectedFound = 10,          // "Expected '%s', found '%s'"
  kErrorExpected = 11,               // "Expected '%s'"
  kErrorOneTopLevelElement = 12,     // "Only one top level element is allowed"
  kErrorInvalidAtTopLevel = 13,      // "Invalid at the top level of the document"
  kErrorUndefinedPrefix = 14,        // "Undefined namespace prefix '%s'"
  kErrorDuplicateAttribute = 15,     // "Duplicate attribute '%s'"
  kErrorEncoding = 16,               // "Encoding error"
  kErrorUnsupportedEncoding = 17,    // "Unsupported encoding '%s'"
  kErrorInvalidDeclaration = 18,     // "Invalid %s declaration"
  kErrorInvalidAttributeValue = 19,  // "Invalid value for attribute '%s'"
  kErrorAborted = 20,                // "Parsing aborted"
  kErrorIllegalCharacter = 21,       // "Illegal character"
  kErrorRecursiveEntity = 22,        // "Recursive reference in entity '%s'" (no entity declarations exist)
  kErrorInput = 23,                  // "I/O error"
  kErrorEncodingSwitch = 24,         // "Switch from encoding '%s' to '%s' is not supported"
  // A handler that stores this code (and its own errorString) before aborting keeps them: the abort then
  // only calls onError.
  kErrorUserDefined = 300,
};

// Feature bits (tagXMLPARSER::flags).
enum XMLParserFlags : uint32_t {
  kFlagNamespaces = 0x1,                    // process namespaces (set by default)
  kFlagNamespaceAttributes = 0x2,           // keep namespace declarations in the attribute vector
  kFlagDefault4 = 0x4,                      // set by default; no effect
  kFlagPreserveAttributeWhitespace = 0x20,  // keep tab, LF and CR in attribute values as they are
  kFlagKeepDoctypeBuffer = 0x40,            // no effect: no interface reads the declaration's buffer
  kFlagChunkedText = 0x100,                 // deliver text in pieces of a little over 4090 bytes
  kFlagStopAfterStartDocument = 0x200,      // return success right after onStartDocument
};

constexpr uint32_t kDefaultFlags = kFlagNamespaces | kFlagDefault4;

// One attribute of the tag being reported, read with XMLVector_Get from the onStartElement vector. URI
// and prefix are empty strings when absent. Valid only during the onStartElement call.
struct XMLAttribute {
  const char* qname;
  const char* value;
  const char* uri;
  const char* localName;
  const char* prefix;
  XMLStringbuf nameStorage;   // holds qname, local name and prefix
  XMLStringbuf valueStorage;  // holds value
};

// Handler types. A result of 1 aborts the parse (kErrorAborted); any other value continues.
using XMLDocumentHandler = int (*)(void* userData);
using XMLTextHandler = int (*)(void* userData, const char* bytes, int length);
using XMLEncodingAliasHandler = const char* (*)(void* userData, const char* encodingName);
using XMLStartElementHandler = int (*)(void* userData, const char* uri, const char* localName,
                                       const char* qname, tagXMLVECTOR* attributes);
using XMLEndElementHandler = int (*)(void* userData, const char* uri, const char* localName,
                                     const char* qname);
using XMLProcessingInstructionHandler = int (*)(void* userData, const char* target, const char* data);
using XMLStartDoctypeHandler = int (*)(void* userData, const char* name, const char* publicId,
                                       const char* systemId, int hasInternalSubset);
using XMLXmlDeclarationHandler = int (*)(void* userData, const char* version, const char* encoding,
                                         const char* standalone);
using XMLErrorHandler = void (*)(tagXMLPARSER* parser);

constexpr int kHandlerAbort = 1;

struct tagXMLPARSER {
  BufferedIStream* reader;  // the input stream; its position record lives in state
  XMLParserState* state;    // private parse state
  char* documentElement;    // qualified name of the first top-level element; freed at the next parse
  char errorString[128];    // message of the last error, when onError is set
  int32_t errorCode;        // XMLErrorCode of the last error
  int32_t errorLine;        // 1-based, -1 when none was recorded
  int32_t errorColumn;      // 1-based, in characters, -1 when none was recorded
  void* userData;           // first argument of every handler but onError
  uint32_t flags;           // XMLParserFlags, kDefaultFlags after creation

  // Handlers, all null after creation.
  XMLDocumentHandler onStartDocument;  // after the XML declaration and the encoding are settled
  XMLDocumentHandler onEndDocument;    // when the content has ended, at its end or at an error in it
  XMLDocumentHandler onStartCData;
  XMLDocumentHandler onEndCData;
  XMLDocumentHandler onEndDoctype;       // after onStartDoctype, without internal subset
  XMLTextHandler onCharacters;           // character data, references replaced, and CDATA text
  XMLTextHandler onIgnorableWhitespace;  // text inside an element made only of whitespace
  XMLTextHandler onComment;
  XMLEncodingAliasHandler onEncodingAlias;  // a non-null result replaces an encoding name
  XMLStartElementHandler onStartElement;
  XMLEndElementHandler onEndElement;  // also right after onStartElement for an empty element
  XMLProcessingInstructionHandler onProcessingInstruction;  // data is "" when absent
  XMLStartDoctypeHandler onStartDoctype;                    // ids are null when absent
  XMLXmlDeclarationHandler onXmlDeclaration;                // encoding and standalone are null when absent
  XMLErrorHandler onError;                                  // after each error is recorded
};

// Allocates a parser with default flags and no handlers. Stores it in *parser (when not null) and
// returns it; null (stored too) when out of memory.
tagXMLPARSER* XMLParser_Create(tagXMLPARSER** parser);

// Parses one whole document read through inputSource (called with inputData); encodingName, when not
// null, selects the encoding before anything is read. Returns 1 when the document ended without error,
// else 0 with the error recorded in the parser. Handlers and user data stay for the next parse.
int XMLParser_Parse(tagXMLPARSER* parser, XMLInputCallback inputSource, void* inputData,
                    const char* encodingName);

// Frees the parser and everything it owns. Null is allowed.
void XMLParser_Free(tagXMLPARSER* parser);

// Line (1-based) and column (1-based, in characters) of the read position; -1 for a null parser or when
// nothing is buffered (outside a parse).
int XMLParser_GetCurrentLine(tagXMLPARSER* parser);
int XMLParser_GetCurrentColumn(tagXMLPARSER* parser);

}  // namespace saxparser
