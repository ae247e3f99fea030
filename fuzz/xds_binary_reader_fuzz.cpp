// Fuzzes the data-stream reader with binary input. The first byte chooses the definition (the four
// compiled-in ones, or none, so inline definitions are read too); the rest is the stream. Every
// node's data is read in full. A stream that reads to its end is converted to the binary form
// again, and that conversion must read back with the same nodes (opaque blocks aside) and convert
// to itself; nothing may stay allocated.
#include <cstdint>
#include <string>

#include "fuzz/XdsFuzzSupport.h"

using xds_fuzz::Check;
using xds_fuzz::TouchingHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char* definition = xds_fuzz::ChooseDefinition(data[0], true);
  const long live_before = VyrXDS::LiveBlocks();
  TouchingHandler first;
  std::string converted;
  const bool read = xds_fuzz::Convert(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                      definition, CxdsHandle::Form::kBinary, first, converted);
  Check(VyrXDS::LiveBlocks() == live_before);
  // Without a definition the output cannot hold the inline definitions the input had.
  if (!read || definition == nullptr) return 0;

  TouchingHandler second;
  std::string again;
  Check(xds_fuzz::Convert(converted, definition, CxdsHandle::Form::kBinary, second, again));
  Check(second.nodes == first.nodes);
  Check(again == converted);
  Check(VyrXDS::LiveBlocks() == live_before);
  return 0;
}
