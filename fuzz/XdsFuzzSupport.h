// What the two data-stream fuzz targets share: the abort that reports a broken property, a handler
// that touches every byte it is given, the choice of definition by the input's first byte, and a
// conversion through the inline writer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/VyrXDSInlineWriter.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"

namespace xds_fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

// Touches every byte of every node and remembers ids and sizes of all but opaque blocks (comments),
// which a conversion does not carry.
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

// One of the four compiled-in definitions by `selector`; with `or_none`, a fifth choice is no
// definition at all (the stream then defines its entries inline).
inline const unsigned char* ChooseDefinition(uint8_t selector, bool or_none) {
  switch (selector % (or_none ? 5 : 4)) {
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

// Reads `input` (either form) into `handler` through an inline writer of `form`. True when the
// input was read to its end and written in full; `output` then holds what was written.
inline bool Convert(const std::string& input, const unsigned char* definition, CxdsHandle::Form form,
                    TouchingHandler& handler, std::string& output) {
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
  output = out.Size() == 0 ? std::string() : std::string(out.RawBuffer(), out.Size());
  return read;
}

}  // namespace xds_fuzz
