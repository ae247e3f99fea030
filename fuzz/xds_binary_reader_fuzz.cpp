// Fuzzes the data-stream reader with binary input. The first byte chooses the definition (the four
// compiled-in ones, or none, so inline definitions are read too); the rest is the stream. Every
// node's data is read in full. A stream that reads to its end is converted to the binary form
// again, and that conversion must read back with the same nodes (opaque blocks aside); nothing may
// stay allocated.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "VyrCore/VyrStreamMemory.h"
#include "VyrXDS/VyrXDS.h"
#include "VyrXDS/VyrXDSDefinitions.h"
#include "VyrXDS/VyrXDSInlineWriter.h"
#include "VyrXDS/XDSLiteAPI/CxdsFormat.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Touches every byte of every node and remembers ids and sizes of all but opaque blocks (which a
// conversion does not carry).
class TouchingHandler : public VyrXDSNodeHandler {
 public:
  void ProcessXDSNode(unsigned short id, void* data, int size) override {
    Check(size >= 0 && (size == 0 || data != nullptr));
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) sum += bytes[i];
    if (id != cxds::kNodeOpaque) nodes.emplace_back(id, size);
  }
  std::vector<std::pair<unsigned short, int>> nodes;
  unsigned sum = 0;
};

const unsigned char* ChooseDefinition(uint8_t selector) {
  switch (selector % 5) {
    case 0:
      return VyrXDSDefinitions::StringTable();
    case 1:
      return VyrXDSDefinitions::GestureTemplates();
    case 2:
      return VyrXDSDefinitions::Credits();
    case 3:
      return VyrXDSDefinitions::Fonts();
    default:
      return nullptr;
  }
}

VyrStreamMemory Stream(const char* data, std::size_t size) {
  VyrStreamMemory stream(-1);
  stream.Write(data, size);
  stream.Reset();
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char* definition = ChooseDefinition(data[0]);
  const long live_before = VyrXDS::LiveBlocks();
  VyrStreamMemory input = Stream(reinterpret_cast<const char*>(data + 1), size - 1);
  VyrStreamMemory converted(-1);
  TouchingHandler first;
  bool read = false;
  {
    VyrXDSInlineWriter writer(&converted, definition, &first);
    read = VyrXDS::ProcessStream(-1, input, definition, &writer) == 1;
    read = writer.Finish() && read;
  }
  Check(VyrXDS::LiveBlocks() == live_before);
  // Without a definition the output cannot hold the inline definitions the input had.
  if (!read || definition == nullptr) return 0;

  converted.Reset();
  TouchingHandler second;
  Check(VyrXDS::ProcessStream(-1, converted, definition, &second) == 1);
  Check(second.nodes == first.nodes);
  Check(VyrXDS::LiveBlocks() == live_before);
  return 0;
}
