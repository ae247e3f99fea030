// VyrFont: page indexes, measures and the font's textures.
#include "engine/VyrGfx/VyrFont.h"

#include <algorithm>
#include <cstring>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "engine/VyrGfx/VyrUtf8.h"

namespace {

// Glyphs a page really holds: its count, but none for a null array; the 16-bit items of the index
// bound the rest.
unsigned PageGlyphCount(const VYR_FONT_CHARACTER_PAGE& page) {
  if (page.characters == nullptr || page.num_characters <= 0) return 0;
  // A count of 70000 becomes 65534; glyphs beyond that are neither indexed nor counted in the
  // maximum height.
  return static_cast<unsigned>(std::min<int32_t>(page.num_characters, 0xFFFE));
}

unsigned PageCount(const VYR_FONT_DESCRIPTION& description) {
  if (description.character_pages == nullptr || description.num_character_pages <= 0) return 0;
  return static_cast<unsigned>(description.num_character_pages);
}

// The description's comma-separated texture names, in order.
VyrVector<std::string> TextureNames(const VYR_FONT_DESCRIPTION& description) {
  VyrVector<std::string> result;
  if (description.texture_names == nullptr) return result;
  const std::string names = description.texture_names;
  std::size_t start = 0;
  // A missing comma is clamped to the end of the string, which makes the last name end there and
  // the next start lie past the end. "a,,b" gives "a", an empty piece that is dropped, and "b".
  while (start <= names.size()) {
    const std::size_t comma = std::min(names.find(',', start), names.size());
    std::string name = names.substr(start, comma - start);
    start = comma + 1;
    if (!name.empty()) result.push_back(std::move(name));
  }
  return result;
}

}  // namespace

// Builds one glyph index per page, then takes the measures, which need the finished indexes. The
// description is not copied: later lookups read and return records inside it, so it must outlive
// the font.
VyrFont::VyrFont(const VYR_FONT_DESCRIPTION* description)
    : description_(description), texture_names_(TextureNames(*description)) {
  for (unsigned p = 0; p < PageCount(*description_); ++p) {
    const VYR_FONT_CHARACTER_PAGE& page = description_->character_pages[p];
    auto index = std::make_unique<GlyphIndex>(-1, 0);
    if (!index->RebuildIndex(page.characters, PageGlyphCount(page), 0)) {
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "VyrFont '%.32s': page %u has glyphs that cannot be indexed",
                  description_->font_name, page.page_id);
    }
    // Pushed even after a failed rebuild, because GetCharacter pairs pages_[p] with
    // character_pages[p] by position.
    pages_.push_back(std::move(index));
  }
  MeasureDigits();
  MeasureMaxHeight();
}

VyrFont::~VyrFont() {
  pages_.clear();
  // Gives back the references taken in AttachTextures; the list is empty if no texture was ever
  // asked for.
  for (VyrTextureResource* texture : textures_) texture->RemoveRef();
}

// Runs on the first valid GetTexture call. One entry is stored per name, in order, so a texture
// index is also the position of its name.
void VyrFont::AttachTextures() const {
  textures_attached_ = true;
  const std::string prefix = description_->texture_path != nullptr ? description_->texture_path : "";
  for (const std::string& name : texture_names_) {
    // A resource already registered under the bare name is shared; otherwise a file texture is
    // created. The path is joined to the name without a separator, so it must end in its own.
    VyrTextureResource* texture =
        VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(name.c_str()));
    if (texture == nullptr) {
      texture = new VyrTextureResourceFile(-1, name.c_str(), VyrFilePath((prefix + name).c_str()), false,
                                           true, false);
    }
    texture->AddRef(false);
    textures_.push_back(texture);
  }
}

// Stored measures stay unscaled and are multiplied when queried, so a new scale takes effect
// without measuring again.
void VyrFont::SetScale(float x, float y, float z) {
  scale_x_ = x;
  scale_y_ = y;
  scale_z_ = z;
}

// Remembers the last glyph found, which saves the page search when a key repeats. Misses are not
// remembered. `page` is compared with page_id and is not a position in the array.
const VYR_FONT_CHARACTER* VyrFont::GetCharacter(uint32_t key, int page) {
  if (has_cached_ && key == cached_key_ && page == cached_page_) return cached_glyph_;
  for (unsigned p = 0; p < pages_.size(); ++p) {
    const VYR_FONT_CHARACTER_PAGE& record = description_->character_pages[p];
    if (record.page_id != page) continue;
    const int item = pages_[p]->Lookup(static_cast<int>(key));
    // A missing glyph ends the search at the first page with this id; there is no fallback to
    // another page.
    if (item < 0) return nullptr;
    has_cached_ = true;
    cached_key_ = key;
    cached_page_ = page;
    cached_glyph_ = &record.characters[item];
    return cached_glyph_;
  }
  return nullptr;
}

// With left 10, right 22, left offset 1 and right offset -2 the pen moves 12 + 1 - 2 = 11 units,
// before scaling.
float VyrFont::Advance(const VYR_FONT_CHARACTER& glyph) {
  return static_cast<float>(glyph.right - glyph.left + glyph.left_offset + glyph.right_offset);
}

// With top 5, bottom 25 and vertical offset 3 the height is 17 units.
float VyrFont::Height(const VYR_FONT_CHARACTER& glyph) {
  return static_cast<float>(glyph.bottom - glyph.top - glyph.vertical_offset);
}

float VyrFont::GetCharacterFootprint(uint32_t key, int page) {
  const VYR_FONT_CHARACTER* glyph = GetCharacter(key, page);
  return glyph != nullptr ? Advance(*glyph) * scale_x_ : 0.0f;
}

// The width is that of the widest line; the height is the tallest glyph times the number of lines,
// so "A\nB" with a tallest glyph of 20 gives 40. A trailing newline counts as a further line.
// Characters without a glyph add nothing, and an empty text measures 0 by 0.
void VyrFont::GetWidthAndHeight(const VyrString& text, int page, float* width, float* height) {
  int lines = 1;
  float line_width = 0.0f;
  float widest = 0.0f;
  float tallest = 0.0f;
  const char* bytes = text.c_str();
  const std::size_t length = std::strlen(bytes);
  for (std::size_t offset = 0; offset < length;) {
    const uint32_t key = VyrUtf8::Next(bytes, length, offset);
    if (key == '\n') {
      ++lines;
      line_width = 0.0f;
      continue;
    }
    const VYR_FONT_CHARACTER* glyph = GetCharacter(key, page);
    if (glyph == nullptr) continue;
    tallest = std::max(tallest, Height(*glyph) * scale_y_);
    float advance = Advance(*glyph) * scale_x_;
    // Digits take the width of the widest digit on page 0, whatever page is being measured: at
    // width 9 and scale 2, a narrow '1' still advances 18.
    if (fixed_width_digits_ && key >= '0' && key <= '9') {
      advance = fixed_digit_width_ * scale_x_;
    } else if (key < 32) {
      advance = 0.0f;
    }
    line_width += advance;
    widest = std::max(widest, line_width);
  }
  if (width != nullptr) *width = widest;
  if (height != nullptr) *height = tallest * static_cast<float>(lines);
}

float VyrFont::GetStringWidth(const VyrString& text) {
  float width = 0.0f;
  GetWidthAndHeight(text, 0, &width, nullptr);
  return width;
}

float VyrFont::GetStringHeight(const VyrString& text) {
  float height = 0.0f;
  GetWidthAndHeight(text, 0, nullptr, &height);
  return height;
}

// The -1 tells callers that digits are not set to a fixed width.
float VyrFont::GetFixedNumberWidth() const {
  return fixed_width_digits_ ? fixed_digit_width_ * scale_x_ : -1.0f;
}

float VyrFont::GetFontMaxHeight() const { return max_character_height_ * scale_y_; }

VyrTextureResource* VyrFont::GetTexture(int index) const {
  // Checked before attaching, so a bad index does not load the textures.
  if (index < 0 || index >= GetNumTextures()) return nullptr;
  if (!textures_attached_) AttachTextures();
  return textures_[static_cast<std::size_t>(index)];
}

// Looks the digits up on the page with id 0; digits missing there leave the measures as they are.
void VyrFont::MeasureDigits() {
  for (uint32_t digit = '0'; digit <= '9'; ++digit) {
    const VYR_FONT_CHARACTER* glyph = GetCharacter(digit, 0);
    if (glyph == nullptr) continue;
    fixed_digit_width_ = std::max(fixed_digit_width_, Advance(*glyph));
    smallest_digit_right_offset_ =
        std::min(smallest_digit_right_offset_, static_cast<float>(glyph->right_offset));
  }
}

void VyrFont::MeasureMaxHeight() {
  // Also guards the access below, since PageCount gives no pages for a null page array. The page
  // used is the first in the array, whatever its id.
  if (pages_.empty()) return;
  const VYR_FONT_CHARACTER_PAGE& first = description_->character_pages[0];
  for (unsigned g = 0; g < PageGlyphCount(first); ++g) {
    max_character_height_ = std::max(max_character_height_, Height(first.characters[g]));
  }
}
