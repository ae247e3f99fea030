// Hooks a subclass forgot to override.
#include "social/foundation/common/ZDMissingOverride.h"

#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDClassName.h"

// Reports through an assertion whose condition is constantly false, so reaching this function is
// itself the failure.
void ZDReportMissingOverride(const std::type_info& type, const char* method) {
  ZD_ASSERT(false, "Controller '%s' forgot to override '%s'", ZDClassName(type).c_str(), method);
}
