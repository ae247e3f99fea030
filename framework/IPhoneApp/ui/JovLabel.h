// JovLabel: text in a bitmap font, laid out by QexSimpleText inside the node's box. Texts can be
// expanded through the global translation manager as they are set. The label takes the font of a
// VyrFontResource found by name; a missing resource, or one without a font, keeps the previous
// font (or none), with a log line; without a font the label measures and draws nothing.
// Drawing snaps the label's absolute position to whole units so glyphs land on pixels.
//
// Threads: main thread only.
#pragma once

#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/QexSimpleText.h"

class VyrFont;

class JovLabel : public JovObject {
 public:
  // `size` is not used: the font's own scale decides the size.
  JovLabel(const VyrString& text, const VyrString& font_name, float size, bool translate);

  void DrawDebug() override {}
  void DrawSpecific(JovDrawTraversalState& state) override;

  void SetText(const VyrString& text);
  void SetFont(const VyrString& font_name, float size);
  // (x, y) of the text block inside the box: 0 left/bottom, 0.5 centre, 1 right/top.
  void SetTextAlignment(const VyrVector3& alignment);
  void SetLineSpacing(float spacing) { line_spacing_ = spacing; }
  // Dimensions = the text's size in the font (one line per line feed).
  void SetDimensionsFromText();
  // The size the text takes wrapped inside the box.
  VyrVector3 GetRenderDimensions() const;

  const VyrString& GetText() const { return text_; }
  VyrFont* GetFont() const { return font_; }
  float GetLineSpacing() const { return line_spacing_; }
  const VyrVector3& GetTextAlignment() const { return text_alignment_; }
  const QexSimpleText& GetLayout() const { return layout_; }

 private:
  bool translate_;
  VyrString text_;
  VyrFont* font_ = nullptr;
  VyrVector3 text_alignment_{0.0f, 1.0f, 0.0f};
  float line_spacing_ = 0.0f;
  QexSimpleText layout_;
  bool reported_no_font_ = false;
};
