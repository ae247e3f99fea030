// CPVRTResourceFile: see CPVRTResourceFile.h.
#include "framework/GameCore3D/scene/CPVRTResourceFile.h"

#include "engine/VyrCore/files/VyrFileSystem.h"

// Loads a file in the constructor and closes its handle there, so the accessors work on memory
// alone.
std::string CPVRTResourceFile::s_ReadPath;

CPVRTResourceFile::CPVRTResourceFile(int /*heap*/, const char* name) {
  const std::string path = s_ReadPath + (name != nullptr ? name : "");
  VyrFile* file = VyrFileSystem::OpenFile(path.c_str(), "rb", true);
  if (file == nullptr) return;
  const uint32_t size = VyrFileSystem::GetFileSize(file);
  data_.assign(static_cast<std::size_t>(size) + 1, '\0');
  // An empty file skips the read and still counts as open, with the buffer holding just the
  // closing zero.
  open_ = size == 0 || VyrFileSystem::Read(data_.data(), size, 1, file) == 1;
  VyrFileSystem::CloseFile(file);
  if (!open_) data_.clear();
}

void CPVRTResourceFile::Close() {
  data_.clear();
  data_.shrink_to_fit();
  open_ = false;
}
