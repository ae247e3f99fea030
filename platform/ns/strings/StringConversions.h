// Reading numbers and flags from text the way the platform's string class does: a prefix is read and
// the rest ignored, so "42abc" is 42 and "abc" is 0. Never fails and never throws.
//
// Numbers: leading white space is skipped, then an optional sign, then digits up to the first
// non-digit (for doubles also a fraction and an exponent); no digits give 0. Integers saturate at
// the limits of their type.
// Flags (boolValue): after white space, an optional sign and leading zeros, true when the next
// character is Y, y, T, t or a digit 1 to 9; otherwise false ("0.5" and "no" are false).
#pragma once

#include <string_view>

namespace ns {

int intValue(std::string_view text);
// The platform's integer on the 32-bit device: the same as intValue.
int integerValue(std::string_view text);
long long longLongValue(std::string_view text);
double doubleValue(std::string_view text);
float floatValue(std::string_view text);
bool boolValue(std::string_view text);

}  // namespace ns
