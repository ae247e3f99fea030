// Typing into text inputs.
#include "platform/ui/text/TextInput.h"

namespace ui {

bool TextInput::insertText(const std::string& text) {
  return replaceText(TextRange{currentText().size(), 0}, text);
}

bool TextInput::deleteBackward() {
  const std::string& text = currentText();
  if (text.empty()) return false;
  const std::size_t length = lastCharacterLength(text);
  return replaceText(TextRange{text.size() - length, length}, "");
}

std::size_t lastCharacterLength(const std::string& text) {
  std::size_t length = 0;
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    ++length;
    // UTF-8 continuation bytes have 10 as their top two bits, so the scan from the end stops at
    // the lead byte, already counted: text ending in C3 A9 gives 2.
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) break;
  }
  return length;
}

}  // namespace ui
