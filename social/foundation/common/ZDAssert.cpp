// The assertion report and its replaceable handler.
#include "social/foundation/common/ZDAssert.h"

#include <utility>

#include "social/foundation/common/ZDLog.h"

namespace {

// Logs failed assertions, then passes them to one handler kept in a function-local static, which
// is built on first use.
ZDAssertionHandler& installedHandler() {
  static ZDAssertionHandler handler;
  return handler;
}

}  // namespace

ZDAssertionHandler ZDSetAssertionHandler(ZDAssertionHandler handler) {
  return std::exchange(installedHandler(), std::move(handler));
}

void ZDReportAssertionFailure(const char* file, int line, const std::string& description) {
  ZDLog("assertion failed: %s (%s:%d)", description.c_str(), file, line);
  // Tested first because calling an empty std::function throws.
  if (installedHandler()) installedHandler()(description);
}
