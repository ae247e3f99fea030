// Fuzzes the client's date readers with any text: the four server formats and the zoned format of
// reply dates. Besides memory errors it checks that a date read from a zone-exact format (rails,
// HTTP, or a text with its own zone) writes out as text that reads back to the same instant.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "social/core/device/DateFormatterZuraDuzav.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckRoundTrip(const ns::DateFormatter& formatter, std::string_view text) {
  std::optional<ns::Date> date = formatter.dateFromString(text);
  if (!date) return;
  std::optional<ns::Date> again = formatter.dateFromString(formatter.stringFromDate(*date));
  Check(again == date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(DateFormatterZuraDuzav::railsFormatter(), text);
  CheckRoundTrip(DateFormatterZuraDuzav::httpFormatter(), text);
  CheckRoundTrip(ns::DateFormatter("yyy-MM-dd HH:mm:ss zzz", ns::TimeZone::gmt()), text);
  // Local formats: a wall-clock time may be skipped or repeated, so only the reading is exercised.
  (void)DateFormatterZuraDuzav::normalFormatter().dateFromString(text);
  (void)DateFormatterZuraDuzav::railsLocalDateFormatter().dateFromString(text);
  return 0;
}
