// A reply's "Retry-After".
#include "platform/ns/net/RetryAfter.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/ns/net/HTTPDate.h"
#include "platform/ns/strings/AsciiText.h"

namespace ns {

// Reads the wait in either of its two forms: text made only of digits is a count of seconds, and
// anything else is tried as an HTTP date and measured from `now`. So "120" gives 120.0, while "-5"
// goes to the date parser.
std::optional<double> retryAfterSeconds(const URLResponse& response, Date now) {
  const std::optional<std::string> field = response.valueForHTTPHeaderField("Retry-After");
  if (!field) return std::nullopt;
  const std::string_view text = trimBlanks(*field);
  if (!text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit)) {
    // Past what any reply may sensibly ask, the count is read as that much.
    constexpr unsigned long long kLongest = 1ull << 40;
    unsigned long long seconds = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // On overflow from_chars leaves `seconds` at 0, so without the error check a count of thirty
    // digits would come out as no wait at all.
    if (read.ec == std::errc::result_out_of_range || seconds > kLongest) seconds = kLongest;
    return static_cast<double>(seconds);
  }
  const std::optional<Date> date = parseHTTPDate(text);
  if (!date) return std::nullopt;
  return std::max(0.0, date->timeIntervalSinceDate(now));
}

}  // namespace ns
