// ObjectList: reading, checking and attribute lookups of object-list files.
#include "framework/GameCore3D/objects/ObjectList.h"

#include <bit>
#include <cstring>
#include <new>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/streams/VyrEndian.h"

namespace {

// The image's file handle, closed on every way out.
class OpenedFile {
 public:
  explicit OpenedFile(const char* path) : file_(VyrFileSystem::OpenFile(path, "rb")) {}
  ~OpenedFile() {
    if (file_ != nullptr) VyrFileSystem::CloseFile(file_);
  }
  // A copy would hold the same handle, and both destructors would close it.
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  VyrFile* get() const { return file_; }

 private:
  VyrFile* file_;
};

// The bytes are first put together as a little-endian integer and the bits then taken as a float,
// so the result does not depend on the host's byte order: 00 00 80 3F becomes 0x3F800000, which is
// 1.0.
float LoadLittleFloat(const uint8_t* bytes) { return std::bit_cast<float>(VyrEndian::LoadLittle32(bytes)); }

VyrVector3 LoadLittleVector(const uint8_t* bytes) {
  return VyrVector3(LoadLittleFloat(bytes), LoadLittleFloat(bytes + 4), LoadLittleFloat(bytes + 8));
}

// Copies a fixed text field; false when it holds no terminating zero.
template <std::size_t N>
bool LoadText(const uint8_t* bytes, char (&field)[N]) {
  // The search stops after N bytes, so it never leaves the field. ObjectDef::HasModel runs strcmp
  // on the copied text and relies on this terminator.
  if (std::memchr(bytes, 0, N) == nullptr) return false;
  std::memcpy(field, bytes, N);
  return true;
}

}  // namespace

std::unique_ptr<ObjectList> ObjectList::load(const char* path) {
  OpenedFile file(path);
  if (file.get() == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "load objectList: %s no such file", path);
    return nullptr;
  }
  const uint32_t size = VyrFileSystem::GetFileSize(file.get());
  std::vector<uint8_t> bytes;
  // The size comes from the file, so an allocation may fail. It then leaves an empty buffer and
  // takes the same exit as an empty file.
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    bytes.clear();
  }
  if (bytes.empty()) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "load objectList: %s failed (1)", path);
    return nullptr;
  }
  if (VyrFileSystem::Read(bytes.data(), 1, size, file.get()) != size) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "load objectList: %s failed (2)", path);
    return nullptr;
  }
  return loadFromBytes(path, std::move(bytes));
}

std::unique_ptr<ObjectList> ObjectList::loadFromBytes(const char* path, std::vector<uint8_t> bytes) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<ObjectList> list(new ObjectList());
  list->image_ = std::move(bytes);
  const char* reason = nullptr;
  if (!list->ReadImage(&reason)) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "load objectList: %s malformed (%s)", path, reason);
    return nullptr;
  }
  return list;
}

bool ObjectList::ReadImage(const char** reason) {
  const uint64_t size = image_.size();
  if (size < kHeaderSize) {
    *reason = "shorter than its header";
    return false;
  }
  const uint8_t* base = image_.data();
  // Read as signed, so a stored 0xFFFFFFFF becomes -1 and is refused below instead of being used
  // as a huge count.
  const int32_t count = static_cast<int32_t>(VyrEndian::LoadLittle32(base));
  for (int table = 0; table < 4; ++table) table_offsets_[table] = VyrEndian::LoadLittle32(base + 4 + 4 * table);
  if (count < 0) {
    *reason = "negative definition count";
    return false;
  }
  const uint64_t definitions_at = table_offsets_[0];
  // The sum is made in 64 bits so that it cannot wrap. An offset of 0xFFFFFFC0 with one definition
  // would come to 0 in 32 bits and pass; here it is 4294967296 and fails.
  if (definitions_at + static_cast<uint64_t>(count) * kDefinitionSize > size) {
    *reason = "definitions beyond the end of the file";
    return false;
  }
  // The attribute words run from their offset to the end of the file (none when it lies beyond).
  if (table_offsets_[1] < size) attribute_words_.resize(static_cast<std::size_t>((size - table_offsets_[1]) / 4));
  for (std::size_t word = 0; word < attribute_words_.size(); ++word) {
    attribute_words_[word] = VyrEndian::LoadLittle32(base + table_offsets_[1] + 4 * word);
  }
  // Definitions often share a section: each start is walked once.
  std::vector<bool> walked(attribute_words_.size());

  // Sized once, before any element is filled, so pointers to definitions stay valid for the life
  // of the list.
  definitions_.resize(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* record = base + definitions_at + static_cast<uint64_t>(i) * kDefinitionSize;
    ObjectDef& definition = definitions_[static_cast<std::size_t>(i)];
    definition.type = static_cast<int16_t>(VyrEndian::LoadLittle16(record));
    definition.flags = VyrEndian::LoadLittle16(record + 2);
    definition.attribute_start = static_cast<int16_t>(VyrEndian::LoadLittle16(record + 4));
    definition.scale = LoadLittleFloat(record + 8);
    definition.position = LoadLittleVector(record + 12);
    definition.further = LoadLittleVector(record + 24);
    definition.list = this;
    if (!LoadText(record + 36, definition.model_name) || !LoadText(record + 56, definition.name)) {
      *reason = "unterminated name";
      return false;
    }
    if (definition.attribute_start < -1) {
      *reason = "negative attribute start";
      return false;
    }
    if (definition.attribute_start < 0) continue;
    const auto start = static_cast<std::size_t>(definition.attribute_start);
    // The size test comes first because a start may lie beyond the table. Such a start goes on to
    // Walk, which reports it out of bounds, so the write to walked below is always in range.
    if (start < walked.size() && walked[start]) continue;
    // With no key nothing can match, so the walk runs to its natural end and never writes through
    // the null value pointer.
    if (Walk(definition.attribute_start, std::nullopt, nullptr) == WalkResult::kOutOfBounds) {
      *reason = "attributes beyond the end of the file";
      return false;
    }
    walked[start] = true;
  }
  return true;
}

// Steps through the words from start, remembering the last marker seen. For the words 0, K, 5, 1,
// X a lookup of K returns 5; a lookup of another key skips the pair, passes the 1 and stops at X
// with kNotFound. A 0 after the 1 would open reading again.
ObjectList::WalkResult ObjectList::Walk(int start, std::optional<uint32_t> key, uint32_t* value) const {
  constexpr uint32_t kNoMarker = 2;
  uint32_t marker = kNoMarker;
  const std::size_t size = attribute_words_.size();
  // The limit counts table words, values and markers included, not pairs.
  const std::size_t end = static_cast<std::size_t>(start) + kMaxAttributeWalk;
  for (std::size_t at = static_cast<std::size_t>(start); at < end; ++at) {
    if (at >= size) return WalkResult::kOutOfBounds;
    const uint32_t word = attribute_words_[at];
    // The reserved words are tested before the key, so a key equal to 0, 1 or 0xFFFFFFFF can never
    // be found.
    if (word == kTableEnd) return WalkResult::kNotFound;
    if (word == kSectionOpen || word == kSectionClose) {
      marker = word;
      continue;
    }
    // Also ends a walk whose start is not on an opening word, since marker still holds kNoMarker
    // then.
    if (marker != kSectionOpen) return WalkResult::kNotFound;
    // A key: its value follows.
    if (at + 1 >= size) return WalkResult::kOutOfBounds;
    if (key.has_value() && word == *key) {
      *value = attribute_words_[at + 1];
      return WalkResult::kFound;
    }
    // Together with the loop's own step this passes over the value, so a value of 0 or 1 is not
    // taken for a marker.
    ++at;
  }
  return WalkResult::kNotFound;
}

bool ObjectList::LookUp(const ObjectDef* definition, uint32_t key, uint32_t* value) {
  if (definition == nullptr || definition->list == nullptr || definition->attribute_start < 0) return false;
  return definition->list->Walk(definition->attribute_start, key, value) == WalkResult::kFound;
}

// The table does not record a value's type. This method takes the 32 bits as an integer and
// getFloatAttribute takes them as a float, so the caller must know which one the key holds.
bool ObjectList::getIntAttribute(const ObjectDef* definition, uint32_t key, int32_t* out, int32_t default_value) {
  uint32_t value = 0;
  const bool found = LookUp(definition, key, &value);
  *out = found ? static_cast<int32_t>(value) : default_value;
  return found;
}

bool ObjectList::getFloatAttribute(const ObjectDef* definition, uint32_t key, float* out, float default_value) {
  uint32_t value = 0;
  const bool found = LookUp(definition, key, &value);
  *out = found ? std::bit_cast<float>(value) : default_value;
  return found;
}
