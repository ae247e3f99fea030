// VyrFilePath: splitting, the inline or heap file name, and the locked file-path pool.
#include "engine/VyrCore/files/VyrFilePath.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "engine/VyrCore/strings/VyrStringPool.h"

namespace {

// The pool of directory texts. Built on first use, so it outlives every path that used it (paths
// with static storage included).
struct FilePathPool {
  std::mutex mutex;
  std::unique_ptr<VyrStringPool> pool;
};

// Kept apart from PoolLocked so that the mutex can be locked before the string pool exists; the
// language makes the first construction of a local static thread-safe.
FilePathPool& PathPool() {
  static FilePathPool instance;
  return instance;
}

// Call with the pool's lock held.
VyrStringPool& PoolLocked() {
  FilePathPool& state = PathPool();
  if (state.pool == nullptr) {
    state.pool = std::make_unique<VyrStringPool>(VyrFilePath::kDefaultPoolSize, -1, "VyrFilePath");
  }
  return *state.pool;
}

// Scans from the last character down to the second for any of `marks`; the index after the hit.
int IndexAfterLast(const char* text, const char* marks) {
  if (text == nullptr) return -1;
  // In "a/b" the slash at 1 gives 2. An empty text starts at -1, so the loop body does not run.
  for (int index = static_cast<int>(std::strlen(text)) - 1; index >= 1; --index) {
    if (std::strchr(marks, text[index]) != nullptr) return index + 1;
  }
  return -1;
}

}  // namespace

void VyrFilePath::FreeText::operator()(char* text) const { std::free(text); }

VyrFilePath::VyrFilePath() { SetPath(""); }

VyrFilePath::VyrFilePath(const char* text) { SetPath(text); }

VyrFilePath::VyrFilePath(const VyrString& text) { SetPath(text.c_str()); }

// Copying goes through the text, so each object makes its own AddString call to match the
// RemoveString in its destructor. With the copy operations declared there are no implicit moves:
// moving a path copies it.
VyrFilePath::VyrFilePath(const VyrFilePath& other) { SetPath(other.GetPath().c_str()); }

VyrFilePath& VyrFilePath::operator=(const VyrFilePath& other) {
  if (this != &other) SetPath(other.GetPath().c_str());
  return *this;
}

VyrFilePath::~VyrFilePath() { ReleaseDirectory(); }

void VyrFilePath::SetPath(const char* text) {
  // The text may point into this path's own buffers, which the calls below overwrite, so work on a
  // copy.
  VyrString copy(text != nullptr ? text : "");
  for (char& ch : copy) {
    if (ch == '\\') ch = '/';
  }
  const int name_index = GetFilenameIndex(copy.c_str());
  SetFileName(copy.c_str() + name_index);
  copy.resize(static_cast<std::size_t>(name_index));
  SetDirectory(copy.c_str());
}

VyrString VyrFilePath::GetPath() const {
  VyrString path(GetDirectory());
  path += GetFileName();
  return path;
}

const char* VyrFilePath::GetDirectory() const {
  if (directory_ != nullptr) return directory_;
  return unpooled_directory_.c_str();
}

const char* VyrFilePath::GetFileName() const {
  return heap_name_ != nullptr ? heap_name_.get() : inline_name_;
}

void VyrFilePath::SetFileName(const char* name) {
  if (name == nullptr) name = "";
  const std::size_t length = std::strlen(name);
  if (length < static_cast<std::size_t>(kInlineFileNameSize)) {
    // The source may be this path's own name: copy before freeing it.
    std::memmove(inline_name_, name, length + 1);
    heap_name_.reset();
  } else {
    // Duplicate runs before reset frees the old text, so the name may point into the current heap
    // copy.
    heap_name_.reset(VyrStringHelper::Duplicate(name, -1));
  }
}

void VyrFilePath::SetExtension(const char* extension) {
  VyrString name(GetFileName());
  const int extension_index = GetExtensionIndex(name.c_str());
  if (extension_index >= 0) {
    // The cut keeps the dot: "menu.txt" with "dds" is cut at 5 to "menu." and becomes "menu.dds".
    name.resize(static_cast<std::size_t>(extension_index));
  } else {
    name += '.';
  }
  name += extension != nullptr ? extension : "";
  SetFileName(name.c_str());
}

const char* VyrFilePath::GetExtensionRaw() const {
  const char* name = GetFileName();
  const int extension_index = GetExtensionIndex(name);
  // The result points into the stored name and is good only until the name changes.
  return extension_index >= 0 ? name + extension_index : "";
}

int VyrFilePath::GetExtensionIndex(const char* text) { return IndexAfterLast(text, "."); }

int VyrFilePath::GetFilenameIndex(const char* text) {
  const int index = IndexAfterLast(text, "/\\");
  return index >= 0 ? index : 0;
}

void VyrFilePath::ReservePaths(unsigned long size, int heap) {
  std::lock_guard<std::mutex> lock(PathPool().mutex);
  std::unique_ptr<VyrStringPool>& pool = PathPool().pool;
  if (pool == nullptr) {
    pool = std::make_unique<VyrStringPool>(size, heap, "VyrFilePath");
  } else if (size > pool->Capacity()) {
    pool->Reserve(size);
  }
}

void VyrFilePath::SetDirectory(const char* directory) {
  const char* pooled = nullptr;
  {
    std::lock_guard<std::mutex> lock(PathPool().mutex);
    VyrStringPool& pool = PoolLocked();
    // The old text goes back before the new one is added, so `directory` must not be the pooled
    // text itself; SetPath passes its own copy.
    if (directory_ != nullptr) pool.RemoveString(directory_);
    pooled = pool.AddString(directory);
  }
  directory_ = pooled;
  // Only one of the two members holds the directory; GetDirectory chooses by whether the pooled
  // pointer is null.
  unpooled_directory_ = pooled != nullptr ? VyrString() : VyrString(directory);
}

void VyrFilePath::ReleaseDirectory() {
  if (directory_ == nullptr) return;
  std::lock_guard<std::mutex> lock(PathPool().mutex);
  PoolLocked().RemoveString(directory_);
  directory_ = nullptr;
}
