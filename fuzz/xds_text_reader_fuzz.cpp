// Fuzzes the data-stream reader with text input. The first byte chooses one of the four compiled-in
// definitions; the rest is the document. A document that reads to its end is converted to the
// binary form and back to text, and both conversions must read back with the same nodes (the
// text writer's comments aside); nothing may stay allocated.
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

// Touches every byte of every node and remembers ids and sizes of all but comments.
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
  switch (selector % 4) {
    case 0:
      return VyrXDSDefinitions::StringTable();
    case 1:
      return VyrXDSDefinitions::GestureTemplates();
    case 2:
      return VyrXDSDefinitions::Credits();
    default:
      return VyrXDSDefinitions::Fonts();
  }
}

// Reads `input` through an inline writer of `form`; the output, or "" when reading failed.
std::string Convert(const std::string& input, const unsigned char* definition, CxdsHandle::Form form,
                    TouchingHandler& handler) {
  VyrStreamMemory in(-1);
  in.Write(input.data(), input.size());
  in.Reset();
  VyrStreamMemory out(-1);
  bool read = false;
  {
    VyrXDSInlineWriter writer(&out, definition, &handler, form);
    read = VyrXDS::ProcessStream(-1, in, definition, &writer) == 1;
    read = writer.Finish() && read;
  }
  return read ? std::string(out.RawBuffer(), out.Size()) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char* definition = ChooseDefinition(data[0]);
  const long live_before = VyrXDS::LiveBlocks();
  TouchingHandler from_text;
  const std::string binary = Convert(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                     definition, CxdsHandle::Form::kBinary, from_text);
  Check(VyrXDS::LiveBlocks() == live_before);
  if (binary.empty()) return 0;

  TouchingHandler from_binary;
  const std::string text = Convert(binary, definition, CxdsHandle::Form::kText, from_binary);
  Check(!text.empty());
  Check(from_binary.nodes == from_text.nodes);
  TouchingHandler from_written_text;
  Check(!Convert(text, definition, CxdsHandle::Form::kBinary, from_written_text).empty());
  Check(from_written_text.nodes == from_text.nodes);
  Check(VyrXDS::LiveBlocks() == live_before);
  return 0;
}
