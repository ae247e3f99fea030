// VyrStream: the engine's byte-stream interface, implemented over open files (VyrStreamFile) and
// over growable memory (VyrStreamMemory). Readers and writers of data files take a VyrStream* and
// never care which one they hold.
//
// Threads: streams are not synchronised; one owner uses a stream at a time.
#pragma once

class VyrStream {
 public:
  VyrStream() = default;
  virtual ~VyrStream() = default;

  VyrStream(const VyrStream&) = default;
  VyrStream& operator=(const VyrStream&) = default;

  // Moves the cursor by `offset` from the start (whence 0), the cursor (1) or the end (2).
  // Returns false when the move is refused; the cursor then stays where it was.
  virtual bool Seek(long offset, long whence) = 0;
  // The cursor's offset from the start.
  virtual long Tell() = 0;
  // The length of the data in bytes.
  virtual unsigned long Size() = 0;
  // Copies up to `count` bytes from the cursor into `dest` and advances the cursor past them.
  // Returns the number of bytes copied; 0 at the end of the data or when nothing can be read.
  virtual unsigned long Read(char* dest, unsigned long count) = 0;
  // Writes `count` bytes from `src` at the cursor and advances the cursor past them. Returns the
  // number of bytes written; 0 when nothing could be written.
  virtual unsigned long Write(const char* src, unsigned long count) = 0;
  // Whether a read can deliver data.
  virtual bool IsReadReady() = 0;
  // Whether a write can be made.
  virtual bool IsWriteReady() = 0;
  // Releases what the stream holds open; streams with nothing to release do nothing.
  virtual void Close() {}
};
