// ZDReportMissingOverride: a base class's hook that its subclass should have overridden was called.
// Reported through ZD_ASSERT as "Controller '<class>' forgot to override '<method>'" with the
// object's own (demangled) class name; the caller then returns its default.
#pragma once

#include <typeinfo>

void ZDReportMissingOverride(const std::type_info& type, const char* method);
