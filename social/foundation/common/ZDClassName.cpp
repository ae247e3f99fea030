// Demangled type names.
#include "social/foundation/common/ZDClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// Demangles through the C++ ABI into a malloc'd buffer, which unique_ptr frees once the string is
// copied.
std::string ZDClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? demangled.get() : type.name();
}
