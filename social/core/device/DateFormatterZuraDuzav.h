// DateFormatterZuraDuzav: the client's date formatters for the server's date formats, each a new
// formatter in the en_US locale:
//   railsFormatter           "yyyy-MM-dd'T'HH:mm:ss'Z'"        GMT            dates in replies and requests
//   railsLocalDateFormatter  "yyyy-MM-dd"                      system zone    calendar dates
//   httpFormatter            "ccc',' dd LLL yyyy HH:mm:ss ZZ"  GMT            HTTP header dates
//   normalFormatter          "LLL dd',' yyyy hh:mma"           US Pacific     dates shown to the player
// "PST" is US Pacific time with its daylight saving, so summer dates show daylight time.
#pragma once

#include "platform/ns/time/DateFormatter.h"

namespace DateFormatterZuraDuzav {

ns::DateFormatter railsFormatter();
ns::DateFormatter railsLocalDateFormatter();
ns::DateFormatter httpFormatter();
ns::DateFormatter normalFormatter();

}  // namespace DateFormatterZuraDuzav
