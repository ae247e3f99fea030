// The interface's assertion reports.
#include "platform/ui/core/InterfaceAssert.h"

#include "platform/plat/system/Log.h"

namespace ui {
namespace {
// Keeps one process-wide assertion handler in a function-local static, built empty on first use; a
// failure is logged first and then passed to the handler if one is set.
AssertionHandler& installed() {
  static AssertionHandler handler;
  return handler;
}
}  // namespace

AssertionHandler setAssertionHandler(AssertionHandler handler) {
  AssertionHandler previous = std::move(installed());
  installed() = std::move(handler);
  return previous;
}

void reportAssertionFailure(const std::string& description) {
  plat::Log("ui: assertion failed: %s", description.c_str());
  if (installed()) installed()(description);
}

}  // namespace ui
