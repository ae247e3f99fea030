// VyrFont: a bitmap font built from one font description: glyph pages indexed by character code,
// the textures the glyphs are cut from, scales, and the measures the text drawing needs (string
// size, fixed digit width, tallest glyph). Glyph keys are code points: measured text is decoded
// from UTF-8, so ASCII text measures byte for byte.
//
// Ownership: the description (and every array hanging from it) belongs to the caller and must
// outlive the font. The textures are attached when one is first asked for (GetTexture), not with the
// font: a font that never draws loads no atlas. Each then holds one reference, dropped by the
// destructor; a texture missing from the global resource set is created there (auto-delete).
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrGfx/VyrFontRecords.h"

class VyrTextureResource;

class VyrFont {
 public:
  explicit VyrFont(const VYR_FONT_DESCRIPTION* description);
  VyrFont(const VyrFont&) = delete;
  VyrFont& operator=(const VyrFont&) = delete;
  ~VyrFont();

  void SetScale(float x, float y, float z);
  float GetXScale() const { return scale_x_; }
  float GetYScale() const { return scale_y_; }
  float GetZScale() const { return scale_z_; }

  // The glyph of `key` on the page whose id is `page`, or null. The last hit is cached.
  const VYR_FONT_CHARACTER* GetCharacter(uint32_t key, int page);
  // Advance of the glyph times the x scale; 0 when there is no glyph.
  float GetCharacterFootprint(uint32_t key, int page);
  // Size of the text on page 0 (see GetWidthAndHeight).
  float GetStringWidth(const VyrString& text);
  float GetStringHeight(const VyrString& text);
  // Widest line and (tallest glyph × line count) of the text on `page`; either pointer may be null.
  void GetWidthAndHeight(const VyrString& text, int page, float* width, float* height);
  // The fixed digit advance times the x scale while fixed-width digits are on, else -1.
  float GetFixedNumberWidth() const;
  // The smallest right offset of the digits '0' to '9' on page 0.
  float GetSmallestDigitRightOffset() const { return smallest_digit_right_offset_; }
  void SetFixedWidthDigits(bool fixed) { fixed_width_digits_ = fixed; }
  bool HasFixedWidthDigits() const { return fixed_width_digits_; }
  // The tallest glyph of the first page times the y scale: the font's line height.
  float GetFontMaxHeight() const;

  int GetNumTextures() const { return static_cast<int>(texture_names_.size()); }
  // The texture at `index` (in the description's list order), or null. The first call attaches
  // (and so loads) all of the font's textures.
  VyrTextureResource* GetTexture(int index) const;
  const VYR_FONT_DESCRIPTION& GetDescription() const { return *description_; }

  // Advance and height of a glyph in pixels.
  static float Advance(const VYR_FONT_CHARACTER& glyph);
  static float Height(const VYR_FONT_CHARACTER& glyph);

 private:
  struct KeyOf {
    int operator()(const VYR_FONT_CHARACTER& glyph) const { return static_cast<int>(glyph.character_key); }
  };
  using GlyphIndex = VyrHashIndex<VYR_FONT_CHARACTER, KeyOf, int>;

  void MeasureDigits();
  void MeasureMaxHeight();
  void AttachTextures() const;

  const VYR_FONT_DESCRIPTION* description_;
  VyrVector<std::unique_ptr<GlyphIndex>> pages_;
  VyrVector<std::string> texture_names_;
  // Filled by the first GetTexture; logically const: the font's content does not change.
  mutable VyrVector<VyrTextureResource*> textures_;
  mutable bool textures_attached_ = false;
  float scale_x_ = 1.0f;
  float scale_y_ = 1.0f;
  float scale_z_ = 1.0f;
  float fixed_digit_width_ = 0.0f;
  float smallest_digit_right_offset_ = 0.0f;
  float max_character_height_ = 0.0f;
  bool fixed_width_digits_ = false;
  // The one-entry lookup cache.
  bool has_cached_ = false;
  uint32_t cached_key_ = 0;
  int cached_page_ = 0;
  const VYR_FONT_CHARACTER* cached_glyph_ = nullptr;
};
