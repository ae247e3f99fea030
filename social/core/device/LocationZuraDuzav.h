// LocationZuraDuzav: the distance between two positions through the call the running system has
// (the newer name from system 3.2 on, the older one before).
#pragma once

#include "platform/plat/input/Location.h"

namespace LocationZuraDuzav {

// Metres from `from` to `to`.
double ZDdistanceFromLocation(const plat::Location& from, const plat::Location& to);

}  // namespace LocationZuraDuzav
