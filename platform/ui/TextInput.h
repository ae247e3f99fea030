// ui::TextInput: what the keyboard types into (text fields and text views): insert text at the end
// of what is there, delete the character before it, and the return key. Each asks its delegate as
// the platform's views do; the answers say whether the input took the key.
#pragma once

#include <string>

namespace ui {

// The return key's caption (the platform's numbers).
enum class ReturnKeyType : int {
  Default = 0,
  Go = 1,
  Google = 2,
  Join = 3,
  Next = 4,
  Route = 5,
  Search = 6,
  Send = 7,
  Yahoo = 8,
  Done = 9,
  EmergencyCall = 10,
};

// The keyboard's layout (the platform's numbers); the stand-in types the same for all of them.
enum class KeyboardType : int {
  Default = 0,
  ASCIICapable = 1,
  NumbersAndPunctuation = 2,
  URL = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
};

// A range of text in bytes of its UTF-8 form.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

class TextInput {
 public:
  virtual bool insertText(const std::string& text) = 0;
  virtual bool deleteBackward() = 0;
  virtual bool returnKeyPressed() = 0;

 protected:
  ~TextInput() = default;
};

// The byte length of the last UTF-8 character of the text (0 for empty text).
std::size_t lastCharacterLength(const std::string& text);
// How many characters (code points) the UTF-8 text holds.
std::size_t characterCount(const std::string& text);

}  // namespace ui
