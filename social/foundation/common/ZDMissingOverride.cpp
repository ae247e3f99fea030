// Hooks a subclass forgot to override.
#include "foundation/common/ZDMissingOverride.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "foundation/common/ZDAssert.h"

void ZDReportMissingOverride(const std::type_info& type, const char* method) {
  const char* mangled = type.name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  ZD_ASSERT(false, "Controller '%s' forgot to override '%s'", status == 0 ? demangled.get() : mangled, method);
}
