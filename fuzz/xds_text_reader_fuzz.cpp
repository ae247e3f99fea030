// Fuzzes the data-stream reader with text input. The first byte chooses one of the four compiled-in
// definitions; the rest is the document. A document that reads to its end is converted to the
// binary form and back to text, and both conversions must read back with the same nodes (the
// text writer's comments aside); nothing may stay allocated.
#include <cstdint>
#include <string>

#include "fuzz/XdsFuzzSupport.h"

using xds_fuzz::Check;
using xds_fuzz::TouchingHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char* definition = xds_fuzz::ChooseDefinition(data[0], false);
  const long live_before = VyrXDS::LiveBlocks();
  TouchingHandler from_text;
  std::string binary;
  const bool read = xds_fuzz::Convert(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                      definition, CxdsHandle::Form::kBinary, from_text, binary);
  Check(VyrXDS::LiveBlocks() == live_before);
  if (!read) return 0;

  TouchingHandler from_binary;
  std::string text;
  Check(xds_fuzz::Convert(binary, definition, CxdsHandle::Form::kText, from_binary, text));
  Check(from_binary.nodes == from_text.nodes);
  TouchingHandler from_written_text;
  std::string binary_again;
  Check(xds_fuzz::Convert(text, definition, CxdsHandle::Form::kBinary, from_written_text, binary_again));
  Check(from_written_text.nodes == from_text.nodes);
  Check(VyrXDS::LiveBlocks() == live_before);
  return 0;
}
