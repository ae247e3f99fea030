// UI_ASSERT: the interface's assertion, for a caller's misuse that the platform would stop on (a
// table told of rows that its data source does not count). When the condition is false it logs the
// description, hands it to the assertion handler and evaluates to false, so the caller goes on to its
// defined failure: `if (!UI_ASSERT(ok, "...")) return reload();`. The default handler does nothing
// further; tests install their own to see the reports. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ns/strings/Format.h"

namespace ui {

using AssertionHandler = std::function<void(const std::string& description)>;

// Installs a handler (an empty one restores the default) and returns the one it replaces.
AssertionHandler setAssertionHandler(AssertionHandler handler);

// Logs and reports a failed assertion; UI_ASSERT calls it.
void reportAssertionFailure(const std::string& description);

}  // namespace ui

#define UI_ASSERT(condition, ...) \
  ((condition) ? true : (::ui::reportAssertionFailure(ns::format(__VA_ARGS__)), false))
