// VyrStreamMemory: a growable in-memory byte buffer with a cursor, behind the VyrStream interface.
//
// The bytes live in a DATASET that copies of a stream share until one of them changes it (copy on
// write): the changing stream drops its reference and carries on with a private copy.
//
// Growth: a write or append that does not fit asks for the bytes it needs plus 16 of slack, and a
// reallocation always allocates one byte more than asked, so a first 10-byte write into an empty
// stream leaves a capacity of 27. Sizes are limited to what a 32-bit capacity holds; a stream that
// cannot grow refuses the write and keeps its data.
//
// Direct writing: make room (Resize or Reserve), Seek, Lock, write at most the room made at the
// returned pointer, then Unlock with the count written.
//
// Bytes that no write has set (a gap left by seeking past the end, or by growing the length with
// Resize) read as zero.
//
// Threads: not synchronised; one owner at a time (copies sharing a dataset included).
#pragma once

#include <cstdint>

#include "engine/VyrCore/streams/VyrStream.h"

class VyrStreamMemory : public VyrStream {
 public:
  // The buffer behind one or more streams; the record and its data are malloc'ed.
  struct DATASET {
    char* data;           // null when the capacity is 0
    uint32_t capacity;    // bytes allocated
    uint32_t length;      // bytes of valid data
    int reference_count;  // 1 for a private buffer, 2 or more when shared
    int heap;             // heap id given at creation; a tag only
  };

  // The largest capacity a dataset can describe.
  static constexpr unsigned long kMaxCapacity = UINT32_MAX;
  // Bytes added to a growth request beyond what the write needs.
  static constexpr unsigned long kGrowthSlack = 16;

  explicit VyrStreamMemory(int heap);
  // Allocates `capacity` bytes up front. When that fails the stream holds an empty dataset.
  VyrStreamMemory(unsigned long capacity, int heap);
  // The copy shares the source's data until either changes it; its cursor is at the same offset.
  VyrStreamMemory(const VyrStreamMemory& other);
  VyrStreamMemory& operator=(const VyrStreamMemory& other);
  ~VyrStreamMemory() override;

  // A target below 0 or beyond the capacity (not the length) is refused.
  bool Seek(long offset, long whence) override;
  long Tell() override;
  // The length of the valid data.
  unsigned long Size() override;
  unsigned long Read(char* dest, unsigned long count) override;
  // Grows the buffer when the write does not fit; the length becomes at least the cursor's new
  // offset. Returns `count`, or 0 when the buffer could not grow (the data is then unchanged).
  unsigned long Write(const char* src, unsigned long count) override;
  // The cursor is before the end of the data.
  bool IsReadReady() override;
  // The stream holds a dataset (false only when even the dataset record could not be allocated).
  bool IsWriteReady() override;

  // The length is 0.
  bool Empty() const;
  // Moves the cursor to the start.
  void Reset();
  // The data, or null when nothing is allocated. Valid until the next call that changes the stream.
  const char* RawBuffer() const;

  // Appends at the end of the data without moving the cursor. False when the buffer could not grow.
  bool PushBack(const void* src, unsigned long count);
  // Makes room for at least `capacity` bytes; never shrinks. False when that failed.
  bool Reserve(unsigned long capacity);
  // Reserves `length` bytes, then sets the length; bytes added read as zero. The cursor stays.
  bool Resize(unsigned long length);

  // Marks the stream locked and returns the cursor for direct writing (null when nothing is
  // allocated or a private copy could not be made).
  char* Lock();
  // Ends direct writing: the length becomes at least the cursor's offset plus `written` (but never
  // more than the capacity). The cursor does not move. Returns the data.
  char* Unlock(unsigned long written);
  bool IsLocked() const { return locked_; }

 private:
  void Initialise(unsigned long capacity, int heap);
  // Replaces the shared `source` by a private copy holding its data up to `capacity` bytes.
  bool InitialiseCopy(DATASET* source, unsigned long capacity);
  // Sets the capacity to max(capacity + 1, length), copying a shared dataset first.
  bool Reallocate(unsigned long capacity);
  // Takes a private copy of a shared dataset; true when the dataset is (now) private.
  bool MakePrivate();
  // Drops this stream's reference; the last one frees the data and the record.
  void Cleanup();
  // Zeroes the bytes between the current length and `offset`.
  void ZeroGapUpTo(unsigned long offset);

  DATASET* dataset_ = nullptr;
  unsigned long cursor_ = 0;  // offset into the data; at most the capacity
  bool locked_ = false;
};
