// Differential testing of the SAX parser against libexpat (namespace mode): both parsers turn a
// document into the same canonical log of elements, attributes, text, comments and processing
// instructions, so that the two logs can be compared as strings. Used by the tests and the fuzz targets.
//
// Log lines: "<{uri}local:prefix {uri}local:prefix=value ...", "</{uri}local:prefix", "T:text" (adjacent
// character data, CDATA and whitespace joined), "C:comment", "P:target data". Control bytes and
// backslashes in texts appear as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace xmlcompare {

struct EventLog {
  bool wellFormed = false;
  std::string events;  // meaningful only when wellFormed
};

// Parses with the SAX parser (default flags), feeding blockSize bytes per input call (0: as many as
// asked).
EventLog ParseWithSaxParser(std::string_view document, int blockSize = 0);

// Parses with libexpat in namespace mode, in one call.
EventLog ParseWithExpat(std::string_view document);

}  // namespace xmlcompare
