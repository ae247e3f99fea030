// Test helper: parses a document held in memory with the SAX parser, feeding it in blocks of a chosen
// size, and records every handler call as one line of text, with the outcome and the error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "social/foundation/saxparser/saxparser.h"

namespace saxparser_test {

struct ParseOptions {
  int blockSize = 0;               // bytes handed over per input call at most; 0: as many as asked
  const char* encoding = nullptr;  // encoding name given to XMLParser_Parse
  uint32_t flags = saxparser::kDefaultFlags;
  int abortAtEvent = -1;  // the handler of this event (0-based) returns 1
  bool withErrorHandler = true;
  bool withCDataHandlers = true;
  bool failInput = false;  // the input callback reports a failure once the data is delivered
};

struct ParseRecord {
  int result = -1;  // XMLParser_Parse's result
  int code = 0;
  std::string message;
  int line = 0;
  int column = 0;
  int errorHandlerCalls = 0;
  std::string documentElement;
  // One line per handler call, e.g. "start {uri}local qname a={}a=1", "chars:text", "ws:\n".
  std::vector<std::string> events;
};

// Parses document with a fresh parser.
ParseRecord Record(std::string_view document, const ParseOptions& options = {});

// Parses with the given parser, whose handlers are set for recording first.
ParseRecord Record(saxparser::tagXMLPARSER* parser, std::string_view document,
                   const ParseOptions& options = {});

// Input callback over a MemoryInput, delivering at most blockSize bytes per call (when not 0) and
// answering 1 once fewer bytes than asked remained, as the client's reply document does.
struct MemoryInput {
  std::string_view bytes;
  size_t offset = 0;
  int blockSize = 0;
  bool failAtEnd = false;
};
int ReadMemory(uint8_t* buffer, int wanted, int* delivered, void* input);

}  // namespace saxparser_test
