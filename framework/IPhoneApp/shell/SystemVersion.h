// SystemVersion: numeric comparison of dotted version texts ("4.1" < "4.10" < "5.0"), as the
// platform compares system versions. Missing components count as 0; a component's leading digits
// are its value.
#pragma once

#include <string_view>

class SystemVersion {
 public:
  // Negative, 0 or positive as a is below, equal to or above b.
  static int Compare(std::string_view a, std::string_view b);
  static bool AtLeast(std::string_view version, std::string_view minimum) { return Compare(version, minimum) >= 0; }
};
