// ZIP_HANDLE: one open entry of a pack, the native handle that VyrStreamingPackFileDriver hands
// out. Two threads of its own feed it: the read thread copies the entry's compressed bytes from the
// pack, at most 64 KiB per locked seek-and-read, into two READ_BUFFERs; the decompress thread
// inflates them (raw deflate, method 8) or copies them (stored, method 0) into two
// DECOMPRESS_BUFFERs of 64 KiB, which the caller's Read drains. Each stage alternates between its
// two buffers, so the read of block k+1 overlaps the inflation of block k and the copying of k-1.
// The four buffers make 256 KiB per open entry.
//
// The threads start at the first Read, and only when they can overlap work with the caller: an
// entry whose compressed and uncompressed data each fit one block, or one whose first Read takes
// it whole, starts none. The caller's Read then runs the same read and decompress passes itself,
// one of each as it needs a block, so such a read costs no thread start, hand-over or join.
//
// Hand-over. Every buffer has a free semaphore (count 1: its producer may fill it) and a ready
// semaphore (count 0: its consumer may use it). A buffer belongs to the thread that last came
// through one of its semaphores; no other thread touches its bytes, counts or status meanwhile.
//
//   buffer:  FREE --producer: free.Wait, fill, ready.Signal--> READY
//            READY --consumer: ready.Wait, use it up, free.Signal--> FREE
//
// The threads (each pass is one ReadJob / DecompressJob):
//
//   read thread:        FILLING --free.Wait, ReadAt, ready.Signal--> FILLING
//                       FILLING --buffer holds the last compressed byte, or the pack came up
//                                 short (marked read_failed)--> DONE (body returns)
//   decompress thread:  NEED_INPUT --ready.Wait on the next read buffer--> HAVE_INPUT
//                       HAVE_INPUT --input used up: free.Signal--> NEED_INPUT
//                       each pass: free.Wait on the next output block, fill it (a deflate block
//                       takes input until it is full or the stream ends), ready.Signal with
//                       status kMore, or
//                       --entry complete at its declared size: status kLast--> DONE
//                       --inflate error, input ended before the deflate stream, pack came up
//                         short, or size differs from the header: status kFailed--> DONE (body
//                         returns)
//   caller (Read):      WAITING --ready.Wait, CheckLastBlock--> HOLDING --drained kMore block:
//                       free.Signal, next buffer--> WAITING; a drained kLast block is the end of
//                       the entry (IsEndOfFile), a drained kFailed block an error (GetErrorNumber,
//                       one log line). The last block is kept, so later Reads return 0 without
//                       waiting. Without threads, the caller runs DecompressJob itself just before
//                       ready.Wait, and DecompressJob a ReadJob each time it takes input: no
//                       wait then blocks.
//
//   close (destructor): any --stop flag set; both read buffers' free and ready and both output
//                       buffers' free semaphores signalled once--> each thread sees the flag
//                       after its Wait, before it touches a buffer, and returns; decompress
//                       thread joined, then the read thread.
//
// Checks. The decompress thread hands over a block that holds bytes past the declared size empty,
// with kFailed (each block near the end has one spare byte of room, so the overrun shows in the
// block that reaches the declared size). The caller adds the bytes it copies out to the CRC-32,
// and the block that completes the declared size, checked before any of it is copied, must match
// the entry's CRC-32, else it too becomes empty and kFailed: either way the read that would deliver
// the entry's last bytes comes up short with the error set. (A stored entry's empty last block
// follows that block.) Bytes before an inflate error are delivered up to the error.
//
// Every pass of the decompress thread consumes input, produces output or ends the entry, so a
// corrupt or cut stream ends the read with an error instead of a hand-over loop, and close never
// waits on a thread that could not be woken.
//
// Threads: Read, Seek, Tell, IsEndOfFile, GetErrorNumber, GetFileSize and destruction belong to one
// caller thread at a time.
#pragma once

#include <zlib.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/threads/VyrSemaphore.h"
#include "engine/VyrCore/threads/VyrThread.h"

class VyrPackFile;

class ZIP_HANDLE {
 public:
  // Bytes per buffer at both stages.
  static constexpr uint32_t kBlockSize = 65536;

  // Where an entry's data lies and how to read it; the driver checks it against the pack first.
  struct Entry {
    VyrString name;       // for log lines
    uint16_t method = 0;  // VyrZipFormat::kMethodStored or kMethodDeflate
    uint32_t data_offset = 0;
    uint32_t compressed_size = 0;
    uint32_t uncompressed_size = 0;
    uint32_t crc32 = 0;  // of the uncompressed data
  };

  // `pack` must outlive the handle. The heap id goes to the threads.
  ZIP_HANDLE(VyrPackFile& pack, Entry entry, int heap);
  // Stops and joins both threads (see close above) and ends the inflate stream.
  ~ZIP_HANDLE();

  ZIP_HANDLE(const ZIP_HANDLE&) = delete;
  ZIP_HANDLE& operator=(const ZIP_HANDLE&) = delete;

  // Prepares the inflate stream. False (logged) when it fails; the handle is then only fit to be
  // destroyed. The threads start later (see ChoosePasses).
  bool Start();

  // Copies up to size * count uncompressed bytes, like fread: returns the whole elements copied;
  // short at the end of the entry or after an error. Blocks until the decompress thread delivers.
  uint32_t Read(void* buffer, uint32_t size, uint32_t count);
  // Forward skip only: origin 1 with offset >= 0, read and discarded in chunks of 4 KiB (a warning
  // above 64 KiB). 0 on success; -1 for any other origin, a negative offset, or a skip that runs
  // past the end of the entry's data.
  int Seek(int32_t offset, int origin);
  // Uncompressed bytes delivered so far.
  int32_t Tell() const { return static_cast<int32_t>(position_); }
  // The block in hand is drained and is the entry's last.
  bool IsEndOfFile() const;
  // 1 once the entry has ended with an error, else 0.
  int GetErrorNumber() const;
  uint32_t GetFileSize() const { return entry_.uncompressed_size; }

 private:
  enum BlockStatus : int { kMore = 0, kLast = 1, kFailed = 2 };
  enum class Fault { kNone, kCorruptData, kTruncatedData, kShortPack, kWrongSize, kWrongCrc };

  struct READ_BUFFER {
    uint8_t data[kBlockSize];
    VyrSemaphore free{1, 1};
    VyrSemaphore ready{0, 1};
    uint32_t valid = 0;
    bool is_last = false;      // no compressed bytes follow
    bool read_failed = false;  // the pack gave fewer bytes than asked for
  };

  struct DECOMPRESS_BUFFER {
    uint8_t data[kBlockSize + 1];  // one spare byte: room to see data run past the declared size
    VyrSemaphore free{1, 1};
    VyrSemaphore ready{0, 1};
    int32_t valid = -1;
    uint32_t read_position = 0;  // the caller's
    BlockStatus status = kMore;
  };

  // At the first Read, of `first_read` bytes: starts the threads, unless the entry fits one block
  // at both stages or the read takes it whole, when the caller runs every pass itself. A thread
  // that does not start leaves its stage to the caller (logged).
  void ChoosePasses(uint64_t first_read);
  static void ReadThread(void* handle);
  static void DecompressThread(void* handle);
  // One pass of each thread; false when the thread is to end.
  bool ReadJob();
  bool DecompressJob();
  // Fill the output block at next_out from the input at next_in; the block's status.
  BlockStatus InflateStep();
  BlockStatus CopyStoredStep();
  // Takes the next read buffer as input when none is in hand; false when stopping.
  bool TakeInput();
  // Checks a finished block against the declared size; its final status.
  BlockStatus CheckBlock(DECOMPRESS_BUFFER& block, BlockStatus status);
  // The caller's side, on taking a block: when it completes the entry, checks the CRC-32 of all
  // bytes so far and this block, and fails the block when it differs. Earlier blocks are added to
  // the CRC-32 from the caller's copy, after they went back to the decompress thread.
  void CheckLastBlock(DECOMPRESS_BUFFER& block);
  // Waits for the caller's next block; without threads, produces it first.
  void AwaitCallerBlock(DECOMPRESS_BUFFER& block);
  // The input buffer in hand is used up: hand it back to the read thread.
  void ReleaseInput();
  bool NoMoreInput() const;
  bool IsStopping() const { return stop_.load(std::memory_order_acquire); }
  const DECOMPRESS_BUFFER& CallerBlock() const { return output_buffers_[caller_index_]; }
  bool CallerBlockDrained() const;
  void LogFaultOnce();

  VyrPackFile& pack_;
  const Entry entry_;
  // Set by the first Read (see ChoosePasses): whose thread runs each stage's passes.
  bool passes_chosen_ = false;
  bool reads_on_caller_ = true;
  bool decompresses_on_caller_ = true;
  std::atomic<bool> stop_{false};

  std::array<READ_BUFFER, 2> read_buffers_;
  std::array<DECOMPRESS_BUFFER, 2> output_buffers_;

  // Read thread only.
  int read_index_ = 0;
  uint32_t next_compressed_offset_;
  uint32_t compressed_remaining_;

  // Decompress thread only (before Start and after the join: the owner).
  int input_index_ = 0;
  int output_index_ = 0;
  READ_BUFFER* input_ = nullptr;  // the read buffer in hand
  bool input_is_last_ = false;
  bool input_finished_ = false;  // the last read buffer has been used up
  bool input_short_ = false;
  uint64_t produced_ = 0;
  z_stream stream_{};
  bool inflate_ready_ = false;
  // Written before the kFailed block is signalled ready; read by the caller after taking it.
  Fault fault_ = Fault::kNone;

  // Caller only.
  int caller_index_ = 0;
  bool caller_holds_block_ = false;
  bool fault_logged_ = false;
  uint32_t position_ = 0;
  uint64_t received_ = 0;  // bytes of the blocks taken
  uint32_t crc_ = 0;       // of the bytes copied out, up to the last block
  bool last_block_checked_ = false;
  bool crc_failed_ = false;

  VyrThread read_thread_;
  VyrThread decompress_thread_;
};
