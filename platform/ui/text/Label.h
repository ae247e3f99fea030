// ui::Label: a view showing one text (the platform's label): the text, its font and colour, a shadow
// colour and offset, the alignment, how many lines (1 by default; 0 as many as fit), the line-break
// mode (tail truncation by default) and, for one line, shrinking the font to fit the width down to
// a minimum size. The text is drawn centred vertically in the bounds. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/View.h"

namespace ui {

class Label : public View {
 public:
  explicit Label(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  Font font() const { return font_; }
  void setFont(Font font);
  Colour textColour() const { return textColour_; }
  void setTextColour(Colour colour);
  // No shadow colour is set until one is given.
  Colour shadowColour() const { return shadowColour_; }
  void setShadowColour(Colour colour);
  // Offset of the shadow from the text, in points; (0, -1) by default.
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return shrinks_; }
  void setAdjustsFontSizeToFitWidth(bool shrinks);
  double minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(double size);

  // The rectangle the text takes within the bounds with at most `lines` lines (0: as many as fit),
  // at the bounds' origin.
  Rect textRectForBounds(const Rect& bounds, int lines) const;
  // The font the text is drawn with in the bounds: shrunk to fit one line when the label shrinks.
  Font fittedFont() const;
  Size sizeThatFits(Size size) const override;
  void drawRect(Context& context, const Rect& rect) override;
  // The shadow's rectangle too.
  Rect drawingArea() const override;
  // Draws the text in the rectangle (shadow first); drawRect calls it with the bounds.
  virtual void drawTextInRect(Context& context, const Rect& rect);

 protected:
  ~Label() override = default;

 private:
  // The font and the text's size in a rectangle of `area`, kept while what decides them stays.
  struct Fitted {
    std::string text;  // as far as it is read (textBound)
    Font font;
    bool shrinks;
    double minimumFontSize;
    int lines;
    LineBreakMode mode;
    double boundsWidth;
    Size area;
    Font fittedFont;
    Size used;
  };
  const Fitted& fittedIn(Size area);

  std::string text_;
  Font font_ = Font::systemFont(17.0);
  Colour textColour_ = Colour::black();
  Colour shadowColour_ = Colour::clear();
  Size shadowOffset_{0.0, -1.0};
  TextAlignment alignment_ = TextAlignment::Left;
  int lines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
  bool shrinks_ = false;
  double minimumFontSize_ = 0.0;
  std::optional<Fitted> fitted_;
  TextBlock textBlock_;
};

}  // namespace ui
