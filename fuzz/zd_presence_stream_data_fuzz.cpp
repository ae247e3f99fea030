// Fuzzes the text a piped request's body travels as (ZDPresenceService::stringFromStreamData) on
// any bytes. Besides memory errors it checks that the text is always valid UTF-8, that UTF-8 input
// travels unchanged, and that only empty input gives empty text.
#include <cstdint>
#include <cstdlib>

#include "platform/ns/strings/StringEncoding.h"
#include "social/core/presence/ZDPresenceService.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ns::Data bytes(data, size);
  const std::string text = ZDPresenceService::stringFromStreamData(bytes);
  Check(ns::stringFromData(ns::Data::fromString(text), ns::StringEncoding::UTF8).has_value());
  if (std::optional<std::string> input = ns::stringFromData(bytes, ns::StringEncoding::UTF8)) Check(text == *input);
  Check(text.empty() == (size == 0));
  return 0;
}
