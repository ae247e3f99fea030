// VyrFontResource: a font read from a fonts data stream on its first reference. The stream's
// "font_descriptions" node is kept whole (VyrXDS::KeepNodeData) and the font is built from its
// first description. A file that is missing or unreadable leaves the resource allocated with no
// font (GetFont gives null); callers must check.
//
// Ownership: the descriptions and every block hanging from them belong to the resource until
// FreeAllocated; the font points into them and goes first.
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrGfx/VyrFont.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"

class VyrFontResource : public VyrResourceBase, public VyrXDSNodeHandler {
  VYR_RUNTIME_TYPE(VyrFontResource, VyrResourceBase)

 public:
  VyrFontResource(int heap, const char* name, const VyrFilePath& path, bool auto_delete);
  ~VyrFontResource() override;

  // Reads the file and builds the font from the first description. Always true; a read failure is
  // logged and leaves no font.
  bool Allocate(int heap, bool flag) override;
  // Deletes the font, then the descriptions with everything hanging from them.
  void FreeAllocated() override;
  // Keeps node "font_descriptions" as the description array; ignores the others.
  void ProcessXDSNode(unsigned short id, void* data, int size) override;
  // The resource's values, then "path".
  void OnObjectSerialised(VyrNamedValueList& values) override;

  // The font, or null while not allocated or when the file gave none.
  VyrFont* GetFont() const { return font_.get(); }
  int GetDescriptionCount() const { return description_count_; }
  const VyrFilePath& GetPath() const { return path_; }

 private:
  void FreeDescriptions();

  VyrFilePath path_;
  std::unique_ptr<VyrFont> font_;
  int description_count_ = 0;
  VYR_FONT_DESCRIPTION* descriptions_ = nullptr;
};
