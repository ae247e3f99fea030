// ui::TextField: a one-line text entry (the platform's text field): text, placeholder, font, colour,
// alignment, border style, secure entry, return key and keyboard type, and a delegate that is asked
// before editing begins or ends, before each change and on the return key. A tap makes the field
// the first responder (the keyboard comes up); typing and return come through the Keyboard.
//
// Control events: editing did begin, changed, did end, and did end on exit (return, when the
// delegate lets the field resign). A secure field draws one dot per character and its text never
// reaches a log line or a picture. The delegate is not retained. Main thread only.
//
//   idle --becomeFirstResponder (delegate: should begin)--> editing (did begin)
//   editing --resignFirstResponder (delegate: should end)--> idle (did end)
#pragma once

#include <string>

#include "platform/ui/controls/Control.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextInput.h"

namespace ui {

class TextField;

// Control events of text entry (the platform's bits).
enum TextControlEvents : unsigned {
  kControlEventEditingDidBegin = 1u << 16,
  kControlEventEditingChanged = 1u << 17,
  kControlEventEditingDidEnd = 1u << 18,
  kControlEventEditingDidEndOnExit = 1u << 19,
};

// How the field's edge is drawn (the platform's numbers).
enum class TextBorderStyle : int { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };

// What a text field asks and tells its owner. The defaults do what an absent delegate method does.
class TextFieldDelegate {
 public:
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange /*range*/,
                                                      const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldReturn(TextField&) { return true; }

 protected:
  ~TextFieldDelegate() = default;
};

class TextField : public Control, public TextInput {
 public:
  static constexpr const char* kSecureDot = "\u2022";

  explicit TextField(Rect frame = {});

  const std::string& text() const { return text_; }
  // Sets the text (no delegate call, no event).
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  Font font() const { return font_; }
  void setFont(Font font);
  Colour textColour() const { return textColour_; }
  void setTextColour(Colour colour);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  TextFieldDelegate* delegate() const { return delegate_; }
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
  bool isEditing() const { return editing_; }

  // What is drawn for the text: the text, or one dot per character (ui::characterCount) for a secure
  // field.
  std::string displayedText() const;

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  bool returnKeyPressed() override;

  void touchesEnded(const std::vector<Touch>& touches) override;
  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~TextField() override = default;
  const std::string& currentText() const override { return text_; }
  bool replaceText(TextRange range, const std::string& replacement) override;

 private:
  std::string text_;
  std::string placeholder_;
  Font font_ = Font::systemFont(17.0);
  Colour textColour_ = Colour::black();
  TextAlignment alignment_ = TextAlignment::Left;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  bool secure_ = false;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  KeyboardType keyboardType_ = KeyboardType::Default;
  TextFieldDelegate* delegate_ = nullptr;
  bool editing_ = false;
};

}  // namespace ui
