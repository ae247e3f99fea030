// Component-wise numeric version comparison.
#include "framework/IPhoneApp/shell/SystemVersion.h"

#include <cctype>

namespace {

// The number at the front of `text` and the rest after its next ".".
long NextComponent(std::string_view& text) {
  long value = 0;
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000000) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  const std::size_t dot = text.find('.');
  text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  return value;
}

}  // namespace

int SystemVersion::Compare(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    const long left = NextComponent(a);
    const long right = NextComponent(b);
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}
