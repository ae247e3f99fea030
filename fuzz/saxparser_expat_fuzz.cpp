// Differential fuzz target: on documents of the subset where both agree by design, the SAX parser and
// libexpat (namespace mode) must give the same verdict and, for well-formed documents, the same
// elements, attributes and text. The input is also split into small blocks for the SAX parser.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/social/foundation/saxparser/xmlcompare/SharedSubset.h"
#include "tests/social/foundation/saxparser/xmlcompare/XmlEventLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  if (!xmlcompare::IsInSharedSubset(document)) return 0;
  const xmlcompare::EventLog expat = xmlcompare::ParseWithExpat(document);
  const xmlcompare::EventLog ours = xmlcompare::ParseWithSaxParser(document, static_cast<int>(size % 7));
  if (ours.wellFormed != expat.wellFormed || (expat.wellFormed && ours.events != expat.events)) {
    std::fprintf(stderr, "disagreement: expat %d, saxparser %d\n--- expat\n%s--- saxparser\n%s",
                 expat.wellFormed, ours.wellFormed, expat.events.c_str(), ours.events.c_str());
    std::abort();
  }
  return 0;
}
