// ZDClassName: the readable (demangled) name of a C++ type, as a log line names a class; the
// compiler's own name when it cannot be demangled.
#pragma once

#include <string>
#include <typeinfo>

std::string ZDClassName(const std::type_info& type);
