// plat::isPlaceholderHost: whether a host name lies on the reserved ".example" domain, which the
// default server settings use to mean "no server configured". Such a host is never resolved or
// contacted: the name resolver is off the machine, so even a failed look-up would leave it.
#pragma once

#include <string_view>

namespace plat {

// True for "example" and any name ending in ".example", read as plat::canonicalHost reads a host
// (any case, a final dot, escapes such as "%2E"); text canonicalHost refuses is taken as written.
bool isPlaceholderHost(std::string_view host);

}  // namespace plat
