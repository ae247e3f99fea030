// The server's date formats.
#include "social/core/device/DateFormatterZuraDuzav.h"

namespace DateFormatterZuraDuzav {

// Each function pairs a fixed date pattern with a time zone and returns a new formatter, sharing
// no state.
ns::DateFormatter railsFormatter() {
  // The quoted Z is literal text, not a zone field, so it is true only while the zone passed is
  // GMT.
  static constexpr const char* kFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";
  return ns::DateFormatter(kFormat, ns::TimeZone::gmt());
}

ns::DateFormatter railsLocalDateFormatter() {
  static constexpr const char* kFormat = "yyyy-MM-dd";
  return ns::DateFormatter(kFormat, ns::TimeZone::system());
}

ns::DateFormatter httpFormatter() {
  static constexpr const char* kFormat = "ccc',' dd LLL yyyy HH:mm:ss ZZ";
  return ns::DateFormatter(kFormat, ns::TimeZone::gmt());
}

ns::DateFormatter normalFormatter() {
  static constexpr const char* kFormat = "LLL dd',' yyyy hh:mma";
  return ns::DateFormatter(kFormat, ns::TimeZone::usPacific());
}

}  // namespace DateFormatterZuraDuzav
