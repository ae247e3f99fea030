// VyrFontResource: reading the font file and freeing what the reader handed over.
#include "engine/VyrGfx/VyrFontResource.h"

#include <cstdlib>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"

// Reads a fonts stream and owns the raw blocks it leaves behind. Allocate runs the reader, which
// calls back into ProcessXDSNode with the description array, and only after a successful read is
// the font built over element 0. FreeAllocated undoes both steps and also runs at the start of
// Allocate and from the destructor, so it has to cope with an empty resource.
VyrFontResource::VyrFontResource(int heap, const char* name, const VyrFilePath& path, bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete), path_(path) {}

VyrFontResource::~VyrFontResource() { FreeAllocated(); }

bool VyrFontResource::Allocate(int heap, bool /*flag*/) {
  FreeAllocated();
  const int read =
      VyrXDS::ProcessFile(heap, path_, VyrXDSDefinitions::Fonts(), this, VyrXDS::READ_MODE_DEFAULT);
  if (read == 0) {
    // A stream that stopped part-way is not a font.
    FreeDescriptions();
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "VyrFontResource::Allocate - no font read from '%s'",
                path_.GetPath().c_str());
    return true;
  }
  if (description_count_ > 0) {
    // The font keeps this pointer, so the array must not be freed or replaced while font_ is set.
    font_ = std::make_unique<VyrFont>(&descriptions_[0]);
  } else {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "VyrFontResource::Allocate - '%s' holds no font description",
                path_.GetPath().c_str());
  }
  return true;
}

void VyrFontResource::ProcessXDSNode(unsigned short id, void* data, int size) {
  if (id != VyrXDSDefinitions::kFontsNode || data == nullptr) return;
  // A second matching node replaces the first, which would leak without this. Allocate has already
  // dropped the font, so nothing points into the old array.
  FreeDescriptions();
  VyrXDS::KeepNodeData();
  descriptions_ = static_cast<VYR_FONT_DESCRIPTION*>(data);
  // The size is in bytes; the division drops an incomplete record at the end.
  description_count_ = size / static_cast<int>(sizeof(VYR_FONT_DESCRIPTION));
}

void VyrFontResource::FreeAllocated() {
  font_.reset();
  FreeDescriptions();
}

void VyrFontResource::FreeDescriptions() {
  for (int d = 0; d < description_count_; ++d) {
    VYR_FONT_DESCRIPTION& description = descriptions_[d];
    // A null page array skips the loop whatever its count says; null strings and glyph arrays need
    // no test because std::free ignores null.
    for (int p = 0; description.character_pages != nullptr && p < description.num_character_pages; ++p) {
      VYR_FONT_CHARACTER_PAGE& page = description.character_pages[p];
      std::free(page.characters);
      std::free(page.generation_font_name);
      std::free(page.generation_characters_used);
      std::free(page.generation_texture_name);
    }
    std::free(description.character_pages);
    std::free(description.texture_names);
    std::free(description.texture_path);
  }
  // Outside the loop, so a node too short for one record, with a count of 0, is released too.
  // Clearing both members makes a repeated call harmless.
  std::free(descriptions_);
  descriptions_ = nullptr;
  description_count_ = 0;
}

void VyrFontResource::OnObjectSerialised(VyrNamedValueList& values) {
  VyrResourceBase::OnObjectSerialised(values);
  values.SetValue("path", path_.GetPath());
}
