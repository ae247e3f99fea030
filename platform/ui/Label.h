// ui::Label: a view showing one text (the platform's label): the text, its font and colour, and a
// shadow colour and offset. State only, nothing is drawn yet. Main thread only.
#pragma once

#include <string>

#include "ui/Font.h"
#include "ui/View.h"

namespace ui {

class Label : public View {
 public:
  explicit Label(Rect frame = {}) : View(frame) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Font font() const { return font_; }
  void setFont(Font font) { font_ = font; }
  Colour textColour() const { return textColour_; }
  void setTextColour(Colour colour) { textColour_ = colour; }
  // No shadow colour is set until one is given.
  Colour shadowColour() const { return shadowColour_; }
  void setShadowColour(Colour colour) { shadowColour_ = colour; }
  // Offset of the shadow from the text, in points; (0, -1) by default.
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset) { shadowOffset_ = offset; }

 protected:
  ~Label() override = default;

 private:
  std::string text_;
  Font font_ = Font::systemFont(17.0);
  Colour textColour_ = Colour::black();
  Colour shadowColour_ = Colour::clear();
  Size shadowOffset_{0.0, -1.0};
};

}  // namespace ui
