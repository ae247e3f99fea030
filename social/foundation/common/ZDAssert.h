// ZD_ASSERT: the client's assertion. When the condition is false it logs the description with the
// place, hands the description to the assertion handler, and evaluates to false, so the caller goes
// on to its defined failure: `if (!ZD_ASSERT(store, "Unable to load ...")) return;`. The default
// handler does nothing further (the program goes on); tests install their own to see the reports.
// Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ns/strings/Format.h"

using ZDAssertionHandler = std::function<void(const std::string& description)>;

// Installs a handler (an empty one restores the default) and returns the one it replaces.
ZDAssertionHandler ZDSetAssertionHandler(ZDAssertionHandler handler);

// Logs and reports a failed assertion; ZD_ASSERT calls it.
void ZDReportAssertionFailure(const char* file, int line, const std::string& description);

#define ZD_ASSERT(condition, ...) \
  ((condition) ? true : (ZDReportAssertionFailure(__FILE__, __LINE__, ns::format(__VA_ARGS__)), false))
