// QexSimpleText: line breaking, alignment and glyph quads.
#include "framework/IPhoneApp/ui/QexSimpleText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/VyrGfx/VyrFont.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "engine/VyrGfx/VyrUtf8.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

namespace {

// Turns text into cached glyph quads and draws them. Between Begin and End, DrawStringInsideBounds
// rebuilds a dirty layout: GetLines finds the line starts, SplitLines cuts the text, and
// BuildLines places each line through AddLineData and GetCharacterData. Later draws reuse the
// built lines until SetDirty is called.
bool IsSpace(uint32_t key) { return key == ' ' || key == '\t'; }
// Each of these breaks on its own, so "\r\n" gives two breaks with an empty line between them.
bool IsLineBreak(uint32_t key) { return key == '\r' || key == '\n' || key == '\f'; }

}  // namespace

void QexSimpleText::Begin(VyrFont* font) {
  drawing_ = true;
  font_ = font;
  // Zeroed first, so a null font or missing page leaves no stale size for GetCharacterData to
  // divide by.
  texture_width_ = texture_height_ = 0;
  VyrTextureResource* page = font != nullptr ? font->GetTexture(0) : nullptr;
  if (page == nullptr) return;
  page->Bind();
  texture_width_ = page->GetWidth();
  texture_height_ = page->GetHeight();
}

void QexSimpleText::End() {
  drawing_ = false;
  // With no font a dirty layout is not rebuilt and stays dirty, while lines already built remain
  // drawable.
  font_ = nullptr;
}

void QexSimpleText::SetColour(const VyrColour& colour) {
  colour_ = colour;
  // Outside Begin and End only the stored colour changes; built vertices keep theirs until a
  // rebuild or another call while drawing.
  if (!drawing_) return;
  for (LineData& line : lines_) {
    for (JovVertex& vertex : line.renderable.vertices) {
      vertex.r = colour.r;
      vertex.g = colour.g;
      vertex.b = colour.b;
      vertex.a = colour.a;
    }
  }
}

bool QexSimpleText::IsCharacterFixedWidth(VyrFont* font, const VYR_FONT_CHARACTER* glyph) {
  return glyph != nullptr && font->GetFixedNumberWidth() > 0.0f && glyph->character_key >= '0' &&
         glyph->character_key <= '9';
}

float QexSimpleText::GetGlyphFootprint(VyrFont* font, const VYR_FONT_CHARACTER* glyph, bool fixed) {
  if (glyph == nullptr) return 0.0f;
  if (fixed) return font->GetFixedNumberWidth();
  // The advance is the glyph's width plus its side offsets: left 10, right 18, offsets 1 and 1 at
  // scale 0.5 give (18 + 1 + 1 - 10) * 0.5 = 5.
  return static_cast<float>(glyph->right + glyph->left_offset + glyph->right_offset - glyph->left) *
         font->GetXScale();
}

float QexSimpleText::GetCharacterKerning(VyrFont* font, const VYR_FONT_CHARACTER* glyph, bool fixed) {
  if (fixed) {
    // Half the spare width goes on the left: a digit 8 wide in a cell of 12 starts 2 in.
    return (font->GetFixedNumberWidth() -
            static_cast<float>(glyph->right - glyph->left) * font->GetXScale()) *
           0.5f;
  }
  return static_cast<float>(glyph->left_offset) * font->GetXScale();
}

// Greedy wrapping: glyph widths add up until they pass max_width, then the scan goes back to the
// last break candidate. With glyphs 10 wide and max_width 30, "ab cd" counts 9, 19, 29, 39; the
// last passes 30, so a line starts at byte 3 and "cd" is measured again. Spaces and '~' add no
// width. The font must not be null.
VyrVector<int> QexSimpleText::GetLines(const VyrString& text, VyrFont* font, int max_width) {
  VyrVector<int> starts;
  starts.push_back(0);
  const char* bytes = text.c_str();
  const std::size_t length = std::strlen(bytes);
  int width = -1;
  // No break candidate yet: a first word wider than the box overflows like any other.
  long candidate = -1;
  for (std::size_t offset = 0; offset < length;) {
    const std::size_t at = offset;
    const uint32_t key = VyrUtf8::Next(bytes, length, offset);
    if (IsSpace(key)) {
      candidate = static_cast<long>(at);
    } else if (IsLineBreak(key)) {
      candidate = static_cast<long>(at);
      // Forces the test below to succeed whatever the width so far.
      width = max_width + 1;
    } else if (key != '~') {
      const VYR_FONT_CHARACTER* glyph = font->GetCharacter(key, 0);
      width = static_cast<int>(static_cast<float>(width) +
                               GetGlyphFootprint(font, glyph, IsCharacterFixedWidth(font, glyph)));
    }
    // The candidate is never before the current line's start, so each break moves at least one
    // byte on and the loop ends. Without a candidate, an overlong word runs on to the next space
    // and breaks there.
    if (width > max_width && candidate >= 0) {
      starts.push_back(static_cast<int>(candidate + 1));
      offset = static_cast<std::size_t>(candidate + 1);
      candidate = -1;
      width = 0;
    }
  }
  return starts;
}

VyrVector<VyrString> QexSimpleText::SplitLines(const VyrString& text, const VyrVector<int>& starts) {
  VyrVector<VyrString> lines;
  const std::string whole = text.c_str();
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t begin = static_cast<std::size_t>(starts[k]);
    // A line ends one byte before the next start, dropping the single-byte break character: starts
    // 0 and 3 cut "ab cd" into "ab" and "cd". A text ending in a break gets an empty last line.
    const std::size_t end =
        k + 1 < starts.size() ? static_cast<std::size_t>(starts[k + 1] - 1) : whole.size();
    lines.push_back(
        VyrString(whole.substr(std::min(begin, whole.size()), end > begin ? end - begin : 0).c_str()));
  }
  return lines;
}

VyrVector3 QexSimpleText::StringDimensions(const VyrString& text, VyrFont* font) {
  float width = 0.0f;
  float height = 0.0f;
  font->GetWidthAndHeight(text, 0, &width, &height);
  return {width, height, 0.0f};
}

VyrVector3 QexSimpleText::StringDimensions(const VyrString& text, VyrFont* font, const JovObject::JovBox& box,
                                           float line_spacing) {
  float width = box.Width();
  float height = box.Height();
  const VyrVector<VyrString> lines = SplitLines(text, GetLines(text, font, static_cast<int>(width)));
  // Both sizes are capped by the box: in a box 100 by 50 with spacing 12, two lines at most 60
  // wide give 60 by 24, and five lines give height 50.
  height = std::min(height, line_spacing * static_cast<float>(lines.size()));
  float widest = 0.0f;
  for (const VyrString& line : lines) widest = std::max(widest, font->GetStringWidth(line));
  if (widest < width) width = widest;
  return {width, height, 0.0f};
}

void QexSimpleText::DrawStringInsideBounds(const VyrString& text, const JovObject::JovBox& box,
                                           const VyrVector3& alignment, float line_spacing,
                                           JovRenderer& renderer, const MatrixState& matrices) {
  // Box and spacing are read only here, so changing them also needs SetDirty.
  if (dirty_ && font_ != nullptr) BuildLines(text, box, alignment, line_spacing);
  DrawLines(renderer, matrices);
}

void QexSimpleText::BuildLines(const VyrString& text, const JovObject::JovBox& box,
                               const VyrVector3& alignment, float line_spacing) {
  ClearLineData();
  const float box_width = box.Width();
  const float box_bottom = box.corners[0].y;
  const VyrVector<VyrString> lines = SplitLines(text, GetLines(text, font_, static_cast<int>(box_width)));
  const float block = std::trunc(static_cast<float>(lines.size()) * line_spacing);
  // Alignment.y shares out the spare height, 0 at the bottom and 1 at the top. Three lines of 12
  // make a block of 36; in a box 100 high with its bottom at 0, the first line's top is at 36, 68
  // or 100 for alignment 0, 0.5 or 1.
  float y = block + box_bottom + std::trunc(box.Height() - block) * alignment.y;
  for (const VyrString& line : lines) {
    // Tests the line's top edge, so a line that starts inside the box and hangs below it is still
    // built.
    if (y < box_bottom) break;
    const float x = box.corners[0].x + std::trunc(box_width - font_->GetStringWidth(line)) * alignment.x;
    AddLineData(static_cast<int>(x), static_cast<int>(y), line);
    y -= line_spacing;
  }
  dirty_ = false;
}

void QexSimpleText::DrawLines(JovRenderer& renderer, const MatrixState& matrices) {
  for (LineData& line : lines_) {
    // BeginRendering is left to the caller, which must have called it before this.
    if (!line.renderable.vertices.empty()) renderer.Render(line.renderable, matrices);
  }
}

void QexSimpleText::AddLineData(int x, int y, const VyrString& line) {
  LineData data;
  data.pen_x = static_cast<float>(x);
  data.line_height = font_->GetFontMaxHeight();
  data.width = font_->GetStringWidth(line);
  const char* bytes = line.c_str();
  const std::size_t length = std::strlen(bytes);
  for (std::size_t offset = 0; offset < length;) {
    const uint32_t key = VyrUtf8::Next(bytes, length, offset);
    if (IsSpace(key)) {
      data.pen_x += font_->GetCharacterFootprint(key, 0);
    } else if (IsLineBreak(key) || key == '~') {
      continue;
    } else if (const VYR_FONT_CHARACTER* glyph = font_->GetCharacter(key, 0)) {
      GetCharacterData(data, static_cast<int>(data.pen_x), y, *glyph);
    } else {
      data.pen_x += static_cast<float>(kMissingGlyphAdvance);
    }
  }
  lines_.push_back(std::move(data));
}

void QexSimpleText::GetCharacterData(LineData& line, int pen_x, int pen_y, const VYR_FONT_CHARACTER& glyph) {
  const bool fixed = IsCharacterFixedWidth(font_, &glyph);
  const float x_scale = font_->GetXScale();
  const float y_scale = font_->GetYScale();
  const float x0 = static_cast<float>(pen_x) + GetCharacterKerning(font_, &glyph, fixed);
  // Texture rows run downwards but y runs up, so the glyph's height is subtracted: pen_y 100,
  // offset -2 and 20 rows at scale 0.5 give top 99 and bottom 89.
  const float top = static_cast<float>(pen_y) + static_cast<float>(glyph.vertical_offset) * y_scale;
  const float bottom = top - static_cast<float>(glyph.bottom - glyph.top) * y_scale;
  const float x1 = x0 + static_cast<float>(glyph.right - glyph.left) * x_scale;
  // A texture that did not load has no size: its glyphs get no texture coordinates.
  const float u_scale = texture_width_ > 0 ? 1.0f / static_cast<float>(texture_width_) : 0.0f;
  const float v_scale = texture_height_ > 0 ? 1.0f / static_cast<float>(texture_height_) : 0.0f;
  const float u_left = glyph.left * u_scale, u_right = glyph.right * u_scale;
  const float v_top = glyph.top * v_scale, v_bottom = glyph.bottom * v_scale;
  const auto vertex = [&](float x, float y, float u, float v) {
    return JovVertex{x, y, 0.0f, colour_.r, colour_.g, colour_.b, colour_.a, u, v};
  };
  VyrVector<JovVertex>& out = line.renderable.vertices;
  // Two triangles sharing the diagonal from bottom left to top right, both wound the same way.
  out.push_back(vertex(x0, top, u_left, v_top));
  out.push_back(vertex(x0, bottom, u_left, v_bottom));
  out.push_back(vertex(x1, top, u_right, v_top));
  out.push_back(vertex(x1, bottom, u_right, v_bottom));
  out.push_back(vertex(x1, top, u_right, v_top));
  out.push_back(vertex(x0, bottom, u_left, v_bottom));
  // Advances from the pen, not from x0, so the kerning shift is not counted twice. Rounding to the
  // nearest whole point (7.4 to 7, 7.5 to 8) keeps fractions from building up along the line.
  line.pen_x = static_cast<float>(pen_x) + std::floor(GetGlyphFootprint(font_, &glyph, fixed) + 0.5f);
}
