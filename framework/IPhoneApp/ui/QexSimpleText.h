// QexSimpleText: lays out and draws bitmap-font text inside a box. Text breaks into lines at spaces
// and line breaks to fit the box width (a word wider than the box overflows rather than split),
// the block is aligned vertically and each line horizontally, and each glyph becomes two textured
// triangles; lines below the box are not built. Glyph keys are code points decoded from UTF-8.
// The owner marks the layout dirty when text, font or alignment change; the next draw rebuilds it.
//
// Units: interface points; a line's y is its top edge, glyphs hang below it.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrGfx/VyrFontRecords.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderable.h"

class JovRenderer;
class VyrFont;

class QexSimpleText {
 public:
  // Pen advance of a character the font has no glyph for.
  static constexpr int kMissingGlyphAdvance = 6;

  struct LineData {
    float pen_x = 0.0f;
    float line_height = 0.0f;
    float width = 0.0f;  // the line's measured width
    JovRenderable renderable;
  };

  // Starts drawing with `font`: binds its first texture and takes that texture's size.
  void Begin(VyrFont* font);
  void End();
  // Stores the colour; while drawing, recolours every built vertex.
  void SetColour(const VyrColour& colour);
  void SetDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }

  static bool IsCharacterFixedWidth(VyrFont* font, const VYR_FONT_CHARACTER* glyph);
  static float GetGlyphFootprint(VyrFont* font, const VYR_FONT_CHARACTER* glyph, bool fixed);
  // The glyph's horizontal offset in its cell; fixed-width digits are centred.
  static float GetCharacterKerning(VyrFont* font, const VYR_FONT_CHARACTER* glyph, bool fixed);
  // Byte offsets where the lines of `text` start, the first being 0.
  static VyrVector<int> GetLines(const VyrString& text, VyrFont* font, int max_width);
  // The text of each line (break characters dropped).
  static VyrVector<VyrString> SplitLines(const VyrString& text, const VyrVector<int>& starts);

  // (width, height, 0) of the text as the font measures it.
  static VyrVector3 StringDimensions(const VyrString& text, VyrFont* font);
  // The size the text takes wrapped inside `box` with `line_spacing` between lines.
  static VyrVector3 StringDimensions(const VyrString& text, VyrFont* font, const JovObject::JovBox& box,
                                     float line_spacing);

  // Rebuilds the lines when dirty (needs Begin), then hands them to the renderer.
  void DrawStringInsideBounds(const VyrString& text, const JovObject::JovBox& box,
                              const VyrVector3& alignment, float line_spacing, JovRenderer& renderer,
                              const MatrixState& matrices);
  void DrawLines(JovRenderer& renderer, const MatrixState& matrices);
  // Builds one line's vertices with its top-left pen at (x, y).
  void AddLineData(int x, int y, const VyrString& line);
  void ClearLineData() { lines_.clear(); }

  const VyrVector<LineData>& GetLineData() const { return lines_; }

 private:
  void BuildLines(const VyrString& text, const JovObject::JovBox& box, const VyrVector3& alignment,
                  float line_spacing);
  void GetCharacterData(LineData& line, int pen_x, int pen_y, const VYR_FONT_CHARACTER& glyph);

  VyrColour colour_{1.0f, 1.0f, 1.0f, 1.0f};
  VyrFont* font_ = nullptr;
  bool drawing_ = false;
  bool dirty_ = true;
  int texture_width_ = 0;
  int texture_height_ = 0;
  VyrVector<LineData> lines_{-1};
};
