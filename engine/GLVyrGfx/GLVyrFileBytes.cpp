// GLVyrFileBytes: whole-file reads for the texture loaders.
#include "engine/GLVyrGfx/GLVyrFileBytes.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrStreamFile.h"

// Sizes a buffer from the open stream, fills it with a single read and gives it back only when the
// full count arrived, so no caller sees a partly read file.
std::optional<std::vector<uint8_t>> GLVyrReadFileBytes(const VyrFilePath& path, const char* loader) {
  VyrStreamFile file;
  if (!file.Open(path, "rb")) {
    if (loader != nullptr)
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "%s: cannot open '%s'", loader, path.GetPath().c_str());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(file.Size());
  // An empty file skips the read and returns an empty vector rather than nothing.
  if (!bytes.empty() && file.Read(reinterpret_cast<char*>(bytes.data()), bytes.size()) != bytes.size()) {
    if (loader != nullptr)
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "%s: short read of '%s'", loader, path.GetPath().c_str());
    return std::nullopt;
  }
  return bytes;
}
