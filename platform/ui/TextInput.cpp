// Counting UTF-8 characters for text inputs.
#include "ui/TextInput.h"

namespace ui {

// Finds character boundaries by skipping continuation bytes (top bits 10), without validating the
// text.
std::size_t lastCharacterLength(const std::string& text) {
  std::size_t length = 0;
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    ++length;
    // For "é" (C3 A9), A9 continues and C3 ends the walk, giving 2.
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) break;
  }
  return length;
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace ui
