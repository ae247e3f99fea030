// Prefix-reading text to number conversions.
#include "platform/ns/strings/StringConversions.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <climits>
#include <string>

#include "platform/ns/strings/AsciiText.h"

namespace ns {
namespace {

// Reads numbers and flags from the start of a text. The integer readers share readInteger and
// differ in the limits they pass, while doubleValue finds the end of the number itself before
// strtod_l sees it, and floatValue narrows that result. Each reader moves a position forward and
// compares it with the size before reading a character, so empty text ends as 0 or false.
size_t skipWhiteSpace(std::string_view text, size_t position) {
  while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
  return position;
}

// Reads [white space][sign]digits, saturating at the given limits.
long long readInteger(std::string_view text, long long lowest, long long highest) {
  size_t position = skipWhiteSpace(text, 0);
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  // Accumulate toward the sign's limit so that the most negative value is reachable.
  long long value = 0;
  for (; position < text.size() && isAsciiDigit(text[position]); ++position) {
    int digit = text[position] - '0';
    if (negative) {
      // The limit is tested before multiplying, so value itself cannot overflow. For int, at
      // -214748364 a digit 8 passes and gives -2147483648, while a digit 9 is compared with
      // -214748363 and saturates.
      if (value < (lowest + digit) / 10) return lowest;
      value = value * 10 - digit;
    } else {
      if (value > (highest - digit) / 10) return highest;
      value = value * 10 + digit;
    }
  }
  return value;
}

size_t skipDigits(std::string_view text, size_t position) {
  while (position < text.size() && isAsciiDigit(text[position])) ++position;
  return position;
}

}  // namespace

int intValue(std::string_view text) { return static_cast<int>(readInteger(text, INT_MIN, INT_MAX)); }

int integerValue(std::string_view text) { return intValue(text); }

long long longLongValue(std::string_view text) { return readInteger(text, LLONG_MIN, LLONG_MAX); }

double doubleValue(std::string_view text) {
  size_t start = skipWhiteSpace(text, 0);
  size_t position = start;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  size_t numberStart = position;
  size_t integerEnd = skipDigits(text, position);
  size_t end = integerEnd;
  bool hasDigits = integerEnd > numberStart;
  if (end < text.size() && text[end] == '.') {
    size_t fractionEnd = skipDigits(text, end + 1);
    // Digits on either side of the point are enough: ".5" and "5." are numbers, "." alone is not.
    hasDigits = hasDigits || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!hasDigits) return 0.0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    size_t exponentEnd = skipDigits(text, exponent);
    if (exponentEnd > exponent) end = exponentEnd;  // an exponent without digits is not part of the number
  }
  // The validated prefix goes to strtod in the C locale, so a decimal point is always "." and
  // overflow reads as infinity and underflow as zero.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  // strtod_l needs null-terminated text, hence the copy. Cutting it to the measured prefix also
  // keeps out forms strtod would accept, such as hexadecimal: "0x10" is passed as "0". The sign is
  // left out here and applied to the result, so "-0" gives negative zero.
  std::string number(text.substr(numberStart, end - numberStart));
  double value = strtod_l(number.c_str(), nullptr, cLocale);
  return negative ? -value : value;
}

float floatValue(std::string_view text) { return static_cast<float>(doubleValue(text)); }

bool boolValue(std::string_view text) {
  size_t position = skipWhiteSpace(text, 0);
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
  while (position < text.size() && text[position] == '0') ++position;
  // The text held nothing after its zeros, as in "", "-" or "000".
  if (position >= text.size()) return false;
  char c = text[position];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace ns
