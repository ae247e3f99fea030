// Hooks a subclass forgot to override.
#include "foundation/common/ZDMissingOverride.h"

#include "foundation/common/ZDAssert.h"
#include "foundation/common/ZDClassName.h"

void ZDReportMissingOverride(const std::type_info& type, const char* method) {
  ZD_ASSERT(false, "Controller '%s' forgot to override '%s'", ZDClassName(type).c_str(), method);
}
