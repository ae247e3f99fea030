// Dates in HTTP headers.
#include "platform/ns/net/HTTPDate.h"

#include <ctime>
#include <string>

#include "platform/ns/strings/AsciiText.h"

namespace ns {

std::optional<Date> parseHTTPDate(std::string_view text) {
  const std::string copy(trimBlanks(text));
  for (const char* format : {"%a, %d %b %Y %H:%M:%S", "%a, %d-%b-%Y %H:%M:%S", "%a %b %d %H:%M:%S %Y"}) {
    std::tm parts{};
    const char* end = strptime(copy.c_str(), format, &parts);
    if (end == nullptr) continue;
    const std::string_view rest = trimBlanks(end);
    if (!rest.empty() && !equalsIgnoringCase(rest, "GMT") && !equalsIgnoringCase(rest, "UTC")) continue;
    const int year = parts.tm_year + 1900;
    if (year < 100) parts.tm_year = (year < 70 ? 2000 + year : 1900 + year) - 1900;
    return Date(static_cast<double>(timegm(&parts)));
  }
  return std::nullopt;
}

}  // namespace ns
