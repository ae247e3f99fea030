// ui::TextInput: what the keyboard types into (text fields and text views): insert text at the end
// of what is there, delete the character before it, and the return key. Both edits come to the
// input as one replacement of a range, which asks its delegate as the platform's views do; the
// answers say whether the input took the key. The caller keeps the input alive during a call.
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
  // Types the text after what is there.
  bool insertText(const std::string& text);
  // Deletes the last character (false when there is none).
  bool deleteBackward();
  virtual bool returnKeyPressed() = 0;

 protected:
  ~TextInput() = default;
  virtual const std::string& currentText() const = 0;
  // Replaces the range (bytes of the UTF-8 text) when the delegate allows it; false otherwise.
  virtual bool replaceText(TextRange range, const std::string& replacement) = 0;
};

// The byte length of the last UTF-8 character of the text (0 for empty text).
std::size_t lastCharacterLength(const std::string& text);

}  // namespace ui
