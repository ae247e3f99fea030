// Fuzzes the JSON form of stored values (the user-defaults file and the bundle's information file,
// which may be damaged or edited by hand). Besides memory errors it checks what the store relies
// on: whatever is read can be written again, and what is written reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ns/data/PropertyListJson.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<ns::Value> value = ns::decodePropertyList(text);
  if (!value) return 0;
  std::optional<std::string> written = ns::encodePropertyList(*value);
  Check(written.has_value());
  std::optional<ns::Value> reread = ns::decodePropertyList(*written);
  Check(reread.has_value());
  std::optional<std::string> rewritten = ns::encodePropertyList(*reread);
  Check(rewritten.has_value() && *rewritten == *written);
  return 0;
}
