// ui::TextView: scrolling, wrapping text that the player may edit (the platform's text view): text,
// font, colour, alignment, editable, return key, and a delegate asked before editing begins or ends
// and before each change. A tap on an editable view makes it the first responder; the return key
// types a line break. The content size follows the text (wrapped to the width, plus the insets,
// kTextMargin around it) after each change and layout; contentInset, contentOffset and contentSize
// stay virtual so that subclasses can adjust them. The text is drawn by a content view of its own,
// the first subview, so that a subview sent to the back lies behind the text. The delegate is not
// retained. Main thread only.
#pragma once

#include <string>

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/ScrollView.h"

namespace ui {

class TextView;

class TextViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  virtual bool textViewShouldEndEditing(TextView&) { return true; }
  virtual void textViewDidEndEditing(TextView&) {}
  virtual bool textViewShouldChangeTextInRange(TextView&, TextRange /*range*/, const std::string& /*text*/) {
    return true;
  }
  virtual void textViewDidChange(TextView&) {}

 protected:
  ~TextViewDelegate() = default;
};

class TextView : public ScrollView, public TextInput {
 public:
  static constexpr double kTextMargin = 8.0;

  explicit TextView(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  Font font() const { return font_; }
  void setFont(Font font);
  Colour textColour() const { return textColour_; }
  void setTextColour(Colour colour);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  TextViewDelegate* delegate() const { return delegate_; }
  void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool returnKeyPressed() override;

  void layoutSubviews() override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  // The text in the content area (for the content view).
  void drawText(Context& context) const;

 protected:
  ~TextView() override = default;
  const std::string& currentText() const override { return text_; }
  bool replaceText(TextRange range, const std::string& replacement) override;

 private:
  // Sets the content size from the text laid out at the width, and the content view's frame.
  void fitContent();

  ns::Ref<View> textContent_;

  std::string text_;
  Font font_ = Font::systemFont(12.0);
  Colour textColour_ = Colour::black();
  TextAlignment alignment_ = TextAlignment::Left;
  bool editable_ = true;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  TextViewDelegate* delegate_ = nullptr;
};

}  // namespace ui
