// VyrStreamMemory: growth, copy on write and direct writing over a malloc'ed DATASET.
#include "engine/VyrCore/streams/VyrStreamMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Implements a seekable memory stream whose copies share one reference-counted DATASET while each
// keeps its own cursor. Calls that change the bytes first obtain a private buffer, through
// MakePrivate when the capacity suffices and through Reallocate when it must grow. The cursor may
// stand past the length but not past the capacity, and the gap is zeroed once the length grows
// over it. A null dataset_ means that allocation failed or the stream was cleaned up, so the
// public calls test for it.
VyrStreamMemory::VyrStreamMemory(int heap) { Initialise(0, heap); }

VyrStreamMemory::VyrStreamMemory(unsigned long capacity, int heap) { Initialise(capacity, heap); }

VyrStreamMemory::VyrStreamMemory(const VyrStreamMemory& other)
    : VyrStream(other), dataset_(other.dataset_), cursor_(other.cursor_) {
  if (dataset_ != nullptr) ++dataset_->reference_count;
}

VyrStreamMemory& VyrStreamMemory::operator=(const VyrStreamMemory& other) {
  if (this == &other) return *this;
  // Dropping the old reference first cannot free a DATASET that both streams share, because other
  // still holds its own reference. Self-assignment has no such second reference, hence the early
  // return above.
  Cleanup();
  dataset_ = other.dataset_;
  cursor_ = other.cursor_;
  locked_ = false;
  if (dataset_ != nullptr) ++dataset_->reference_count;
  return *this;
}

VyrStreamMemory::~VyrStreamMemory() { Cleanup(); }

void VyrStreamMemory::Initialise(unsigned long capacity, int heap) {
  dataset_ = static_cast<DATASET*>(std::malloc(sizeof(DATASET)));
  if (dataset_ == nullptr) return;
  // A zero or excessive capacity, or a failed allocation, still leaves a usable empty stream with
  // capacity 0; the first write then allocates the buffer.
  char* data = capacity > 0 && capacity <= kMaxCapacity ? static_cast<char*>(std::malloc(capacity)) : nullptr;
  *dataset_ = DATASET{data, data != nullptr ? static_cast<uint32_t>(capacity) : 0u, 0u, 1, heap};
  cursor_ = 0;
  locked_ = false;
}

// Replaces a shared DATASET with a private copy of the given capacity. The source must have at
// least two references, because its count is lowered here without a check for zero. Nothing in the
// stream changes until both allocations have succeeded, so a failure leaves it attached to the
// source.
bool VyrStreamMemory::InitialiseCopy(DATASET* source, unsigned long capacity) {
  if (capacity > kMaxCapacity) return false;
  auto* copy = static_cast<DATASET*>(std::malloc(sizeof(DATASET)));
  if (copy == nullptr) return false;
  char* data = nullptr;
  if (capacity > 0) {
    data = static_cast<char*>(std::malloc(capacity));
    if (data == nullptr) {
      std::free(copy);
      return false;
    }
  }
  const auto length = static_cast<uint32_t>(std::min<unsigned long>(source->length, capacity));
  if (length > 0) std::memcpy(data, source->data, length);
  *copy = DATASET{data, static_cast<uint32_t>(capacity), length, 1, source->heap};
  --source->reference_count;
  dataset_ = copy;
  cursor_ = std::min(cursor_, capacity);
  return true;
}

bool VyrStreamMemory::MakePrivate() {
  if (dataset_->reference_count < 2) return true;
  return InitialiseCopy(dataset_, dataset_->capacity);
}

// Grows to one byte more than asked, which also keeps the allocation size above zero, and never
// below the current length, so no data is cut off. A shared DATASET is copied at the new size
// instead of being resized under its other owners.
bool VyrStreamMemory::Reallocate(unsigned long capacity) {
  if (dataset_ == nullptr || capacity >= kMaxCapacity) return false;
  const unsigned long new_capacity = std::max<unsigned long>(capacity + 1, dataset_->length);
  if (dataset_->reference_count >= 2) return InitialiseCopy(dataset_, new_capacity);

  // With no data to preserve, a fresh allocation avoids the copying that realloc might do. The old
  // buffer is already gone if it fails, so capacity and cursor must drop to 0.
  if (dataset_->length == 0) {
    std::free(dataset_->data);
    dataset_->data = static_cast<char*>(std::malloc(new_capacity));
    if (dataset_->data == nullptr) {
      dataset_->capacity = 0;
      cursor_ = 0;
      return false;
    }
  } else {
    // On failure the old buffer is still valid: the stream keeps its data and its capacity.
    char* grown = static_cast<char*>(std::realloc(dataset_->data, new_capacity));
    if (grown == nullptr) return false;
    dataset_->data = grown;
  }
  dataset_->capacity = static_cast<uint32_t>(new_capacity);
  cursor_ = std::min(cursor_, new_capacity);
  return true;
}

void VyrStreamMemory::Cleanup() {
  if (dataset_ != nullptr && --dataset_->reference_count == 0) {
    std::free(dataset_->data);
    std::free(dataset_);
  }
  dataset_ = nullptr;
  cursor_ = 0;
  locked_ = false;
}

// Buffers come from malloc uninitialised, so the bytes between the length and offset must be
// cleared before the length covers them. The caller ensures that offset is within the capacity and
// the buffer is private.
void VyrStreamMemory::ZeroGapUpTo(unsigned long offset) {
  if (offset > dataset_->length) std::memset(dataset_->data + dataset_->length, 0, offset - dataset_->length);
}

bool VyrStreamMemory::Seek(long offset, long whence) {
  if (dataset_ == nullptr) return false;
  long base = 0;
  switch (whence) {
    case 0:
      break;
    case 1:
      base = static_cast<long>(cursor_);
      break;
    case 2:
      base = static_cast<long>(dataset_->length);
      break;
    default:
      return false;
  }
  long target = 0;
  if (__builtin_add_overflow(base, offset, &target)) return false;
  // The limit is the capacity, not the length, so a caller can move past the data and write there.
  // From cursor 5, an offset of −6 with whence 1 gives −1 and is refused.
  if (target < 0 || static_cast<unsigned long>(target) > dataset_->capacity) return false;
  cursor_ = static_cast<unsigned long>(target);
  return true;
}

long VyrStreamMemory::Tell() { return static_cast<long>(cursor_); }

unsigned long VyrStreamMemory::Size() { return dataset_ != nullptr ? dataset_->length : 0; }

unsigned long VyrStreamMemory::Read(char* dest, unsigned long count) {
  if (dataset_ == nullptr || cursor_ >= dataset_->length || count == 0) return 0;
  const unsigned long copied = std::min(count, dataset_->length - cursor_);
  std::memcpy(dest, dataset_->data + cursor_, copied);
  cursor_ += copied;
  return copied;
}

unsigned long VyrStreamMemory::Write(const char* src, unsigned long count) {
  // Subtracting on the right keeps the test from wrapping for a huge count; the cursor never
  // exceeds the capacity, nor the capacity kMaxCapacity.
  if (dataset_ == nullptr || count == 0 || count > kMaxCapacity - cursor_) return 0;
  const unsigned long end = cursor_ + count;
  const bool has_room = end <= dataset_->capacity ? MakePrivate() : Reallocate(end + kGrowthSlack);
  if (!has_room) return 0;
  // With length 10 and the cursor at 40, writing 5 bytes clears bytes 10 to 39 and makes the
  // length 45.
  ZeroGapUpTo(cursor_);
  std::memcpy(dataset_->data + cursor_, src, count);
  dataset_->length = static_cast<uint32_t>(std::max<unsigned long>(dataset_->length, end));
  cursor_ = end;
  return count;
}

bool VyrStreamMemory::IsReadReady() { return dataset_ != nullptr && cursor_ < dataset_->length; }

bool VyrStreamMemory::IsWriteReady() { return dataset_ != nullptr; }

bool VyrStreamMemory::Empty() const { return dataset_ == nullptr || dataset_->length == 0; }

void VyrStreamMemory::Reset() { cursor_ = 0; }

const char* VyrStreamMemory::RawBuffer() const { return dataset_ != nullptr ? dataset_->data : nullptr; }

// Appends at the end of the data whatever the cursor's position, and leaves the cursor alone.
bool VyrStreamMemory::PushBack(const void* src, unsigned long count) {
  if (dataset_ == nullptr || count > kMaxCapacity - dataset_->length) return false;
  if (count == 0) return true;
  const unsigned long end = dataset_->length + count;
  const bool has_room = end <= dataset_->capacity ? MakePrivate() : Reallocate(end + kGrowthSlack);
  if (!has_room) return false;
  std::memcpy(dataset_->data + dataset_->length, src, count);
  dataset_->length = static_cast<uint32_t>(end);
  return true;
}

bool VyrStreamMemory::Reserve(unsigned long capacity) {
  if (dataset_ == nullptr) return false;
  return capacity <= dataset_->capacity || Reallocate(capacity);
}

bool VyrStreamMemory::Resize(unsigned long length) {
  // Reserve does not detach a shared buffer that is already large enough, so MakePrivate must
  // follow before the length changes.
  if (!Reserve(length) || !MakePrivate()) return false;
  ZeroGapUpTo(length);
  dataset_->length = static_cast<uint32_t>(length);
  return true;
}

// Returns the address at the cursor for direct writing, with capacity minus cursor bytes
// available. Growing the stream may move the buffer and invalidate the pointer, so reserve the
// space first.
char* VyrStreamMemory::Lock() {
  if (dataset_ == nullptr || !MakePrivate()) return nullptr;
  locked_ = true;
  return dataset_->data != nullptr ? dataset_->data + cursor_ : nullptr;
}

char* VyrStreamMemory::Unlock(unsigned long written) {
  locked_ = false;
  if (dataset_ == nullptr) return nullptr;
  // Clamped to the capacity: with capacity 100 and the cursor at 40, a count of 80 ends at 100.
  // The length can only grow here, and the cursor does not advance.
  const unsigned long end = cursor_ + std::min<unsigned long>(written, dataset_->capacity - cursor_);
  if (end > dataset_->length) {
    ZeroGapUpTo(cursor_);
    dataset_->length = static_cast<uint32_t>(end);
  }
  // This is the start of the buffer, unlike Lock, which returns the address at the cursor.
  return dataset_->data;
}
