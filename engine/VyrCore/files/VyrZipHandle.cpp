// ZIP_HANDLE: the read thread, the decompress thread and the caller's side of one open pack entry.
#include "engine/VyrCore/files/VyrZipHandle.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystemDriver.h"
#include "engine/VyrCore/files/VyrPackFile.h"
#include "engine/VyrCore/files/VyrZipFormat.h"

namespace {

constexpr int kReadThreadPriority = 25;
constexpr int kDecompressThreadPriority = 24;
constexpr uint32_t kSeekChunk = 4096;
constexpr int32_t kSeekWarningDistance = 65536;

}  // namespace

ZIP_HANDLE::ZIP_HANDLE(VyrPackFile& pack, Entry entry, int heap)
    : pack_(pack),
      entry_(std::move(entry)),
      next_compressed_offset_(entry_.data_offset),
      compressed_remaining_(entry_.compressed_size),
      read_thread_(heap),
      decompress_thread_(heap) {}

ZIP_HANDLE::~ZIP_HANDLE() {
  stop_.store(true, std::memory_order_release);
  for (READ_BUFFER& buffer : read_buffers_) {
    buffer.free.Signal(1);
    buffer.ready.Signal(1);
  }
  for (DECOMPRESS_BUFFER& block : output_buffers_) block.free.Signal(1);
  decompress_thread_.Wait();
  read_thread_.Wait();
  if (inflate_ready_) inflateEnd(&stream_);
}

bool ZIP_HANDLE::Start() {
  if (entry_.method == VyrZipFormat::kMethodDeflate) {
    // Raw deflate: no zlib header or trailer.
    if (inflateInit2(&stream_, -15) != Z_OK) {
      VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrStreamingPackFileDriver: %s: inflate could not start",
                  entry_.name.c_str());
      return false;
    }
    inflate_ready_ = true;
  }
  return true;
}

void ZIP_HANDLE::ChoosePasses(uint64_t first_read) {
  passes_chosen_ = true;
  // One block at both stages, or the whole entry at once: the threads would only hand blocks over.
  if ((entry_.compressed_size <= kBlockSize && entry_.uncompressed_size <= kBlockSize) ||
      first_read >= entry_.uncompressed_size) {
    return;
  }
  reads_on_caller_ = !read_thread_.Start(ReadThread, this, "Streaming Read Thread", kReadThreadPriority);
  if (reads_on_caller_) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_WARN,
                "VyrStreamingPackFileDriver: %s: read thread did not start; "
                "reading on the caller's thread",
                entry_.name.c_str());
    return;
  }
  decompresses_on_caller_ = !decompress_thread_.Start(DecompressThread, this, "Streaming Decompress Thread",
                                                      kDecompressThreadPriority);
  if (decompresses_on_caller_) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_WARN,
                "VyrStreamingPackFileDriver: %s: decompress thread did not "
                "start; inflating on the caller's thread",
                entry_.name.c_str());
  }
  read_thread_.SetPriority(kReadThreadPriority);
  decompress_thread_.SetPriority(kDecompressThreadPriority);
}

void ZIP_HANDLE::ReadThread(void* handle) {
  auto* self = static_cast<ZIP_HANDLE*>(handle);
  while (self->ReadJob()) {
  }
}

void ZIP_HANDLE::DecompressThread(void* handle) {
  auto* self = static_cast<ZIP_HANDLE*>(handle);
  while (self->DecompressJob()) {
  }
}

bool ZIP_HANDLE::ReadJob() {
  READ_BUFFER& buffer = read_buffers_[static_cast<std::size_t>(read_index_)];
  buffer.free.Wait();
  if (IsStopping()) return false;
  const uint32_t wanted = std::min(compressed_remaining_, kBlockSize);
  const uint32_t got = wanted == 0 ? 0 : pack_.ReadAt(next_compressed_offset_, buffer.data, wanted);
  compressed_remaining_ -= got;
  next_compressed_offset_ += got;
  buffer.valid = got;
  buffer.read_failed = got < wanted;
  buffer.is_last = buffer.read_failed || compressed_remaining_ == 0;
  const bool more = !buffer.is_last;
  buffer.ready.Signal(1);
  read_index_ ^= 1;
  return more;
}

bool ZIP_HANDLE::DecompressJob() {
  if (IsStopping() || !TakeInput()) return false;
  DECOMPRESS_BUFFER& block = output_buffers_[static_cast<std::size_t>(output_index_)];
  block.free.Wait();
  if (IsStopping()) return false;
  // Room for the rest of the entry and one byte more once its end is near, so that data running
  // past the declared size shows in the block that reaches it.
  const uint64_t remaining = produced_ < entry_.uncompressed_size ? entry_.uncompressed_size - produced_ : 0;
  stream_.next_out = block.data;
  stream_.avail_out = remaining > kBlockSize ? kBlockSize : static_cast<uInt>(remaining + 1);
  const bool deflated = entry_.method == VyrZipFormat::kMethodDeflate;
  BlockStatus status = kMore;
  for (;;) {
    status = deflated ? InflateStep() : CopyStoredStep();
    if (input_ != nullptr && stream_.avail_in == 0) ReleaseInput();
    // A deflate block takes input until it is full or the stream ends; a stored block takes one
    // read buffer.
    if (!deflated || status != kMore || stream_.avail_out == 0) break;
    if (!TakeInput()) return false;
  }
  block.valid = static_cast<int32_t>(stream_.next_out - block.data);
  status = CheckBlock(block, status);
  block.status = status;
  block.ready.Signal(1);
  output_index_ ^= 1;
  return status == kMore;
}

bool ZIP_HANDLE::TakeInput() {
  if (input_ != nullptr || input_finished_) return true;
  READ_BUFFER& buffer = read_buffers_[static_cast<std::size_t>(input_index_)];
  // Without a read thread, each buffer is read as it is needed.
  if (reads_on_caller_) ReadJob();
  buffer.ready.Wait();
  if (IsStopping()) return false;
  input_ = &buffer;
  input_is_last_ = buffer.is_last;
  input_short_ = input_short_ || buffer.read_failed;
  stream_.next_in = buffer.data;
  stream_.avail_in = buffer.valid;
  return true;
}

ZIP_HANDLE::BlockStatus ZIP_HANDLE::CheckBlock(DECOMPRESS_BUFFER& block, BlockStatus status) {
  produced_ += static_cast<uint64_t>(block.valid);
  if (status == kFailed) return kFailed;
  if (produced_ > entry_.uncompressed_size) {
    // Bytes past the declared size: none of this block is handed over.
    fault_ = Fault::kWrongSize;
    block.valid = 0;
    return kFailed;
  }
  if (status == kLast && (input_short_ || produced_ != entry_.uncompressed_size)) {
    fault_ = input_short_ ? Fault::kShortPack : Fault::kWrongSize;
    return kFailed;
  }
  return status;
}

void ZIP_HANDLE::CheckLastBlock(DECOMPRESS_BUFFER& block) {
  received_ += static_cast<uint64_t>(block.valid);
  if (last_block_checked_ || block.status == kFailed || received_ != entry_.uncompressed_size) return;
  // Every earlier block has been copied out whole, so crc_ covers everything before this one.
  last_block_checked_ = true;
  if (::crc32(crc_, block.data, static_cast<uInt>(block.valid)) == entry_.crc32) return;
  // The block that completes the entry fails its CRC-32: none of it is handed over.
  crc_failed_ = true;
  block.valid = 0;
  block.status = kFailed;
}

ZIP_HANDLE::BlockStatus ZIP_HANDLE::InflateStep() {
  const int code = inflate(&stream_, Z_NO_FLUSH);
  if (code == Z_OK) return kMore;
  if (code == Z_STREAM_END) return kLast;
  // Z_BUF_ERROR means no progress: with output room, only the end of all input causes it.
  if (code == Z_BUF_ERROR && stream_.avail_in == 0) {
    fault_ = input_short_ ? Fault::kShortPack : Fault::kTruncatedData;
  } else {
    fault_ = Fault::kCorruptData;
  }
  return kFailed;
}

ZIP_HANDLE::BlockStatus ZIP_HANDLE::CopyStoredStep() {
  const uint32_t count = std::min(stream_.avail_in, stream_.avail_out);
  if (count > 0) std::memcpy(stream_.next_out, stream_.next_in, count);
  stream_.next_in += count;
  stream_.avail_in -= count;
  stream_.next_out += count;
  stream_.avail_out -= count;
  // As the stored data ends, a last, empty block follows the last full one.
  return count == 0 && NoMoreInput() ? kLast : kMore;
}

bool ZIP_HANDLE::NoMoreInput() const {
  return input_ == nullptr ? input_finished_ : input_is_last_ && stream_.avail_in == 0;
}

void ZIP_HANDLE::ReleaseInput() {
  input_->valid = 0;
  input_->free.Signal(1);
  input_ = nullptr;
  input_finished_ = input_is_last_;
  input_index_ ^= 1;
}

uint32_t ZIP_HANDLE::Read(void* buffer, uint32_t size, uint32_t count) {
  if (size == 0 || count == 0) return 0;
  const uint64_t wanted = static_cast<uint64_t>(size) * count;
  if (!passes_chosen_) ChoosePasses(wanted);
  auto* destination = static_cast<uint8_t*>(buffer);
  uint64_t copied = 0;
  while (copied < wanted) {
    DECOMPRESS_BUFFER& block = output_buffers_[static_cast<std::size_t>(caller_index_)];
    if (!caller_holds_block_) {
      AwaitCallerBlock(block);
      caller_holds_block_ = true;
      CheckLastBlock(block);
    }
    const uint32_t available = static_cast<uint32_t>(block.valid) - block.read_position;
    const auto step = static_cast<uint32_t>(std::min<uint64_t>(wanted - copied, available));
    const uint8_t* copy = destination + copied;
    std::memcpy(destination + copied, block.data + block.read_position, step);
    block.read_position += step;
    copied += step;
    position_ += step;
    const bool drained = CallerBlockDrained();
    const BlockStatus status = block.status;
    if (drained && status == kMore) {
      block.read_position = 0;
      block.valid = -1;
      caller_holds_block_ = false;
      block.free.Signal(1);
      caller_index_ ^= 1;
    }
    // After the block went back, so the decompress thread refills it meanwhile.
    if (!last_block_checked_) crc_ = static_cast<uint32_t>(::crc32(crc_, copy, step));
    if (!drained) break;  // the request is met
    if (status != kMore) {
      if (status == kFailed) LogFaultOnce();
      break;
    }
  }
  return static_cast<uint32_t>(copied / size);
}

void ZIP_HANDLE::AwaitCallerBlock(DECOMPRESS_BUFFER& block) {
  // Every semaphore the caller's own passes wait on was signalled on this thread before (the
  // stages run in step, one buffer each): nothing blocks.
  if (decompresses_on_caller_) DecompressJob();
  block.ready.Wait();
}

int ZIP_HANDLE::Seek(int32_t offset, int origin) {
  if (origin != VyrFileSystemDriver::kSeekFromCurrent || offset < 0) return -1;
  if (offset > kSeekWarningDistance) {
    VyrLog::Msg(
        LOGCHANNEL_FILE, LOGTYPE_WARN,
        "VyrPackedFileSystem::Seek: Seeking ahead %ld bytes in packed file. Are you sure you want to be "
        "doing this?",
        static_cast<long>(offset));
  }
  char scratch[kSeekChunk];
  auto remaining = static_cast<uint32_t>(offset);
  while (remaining > 0) {
    const uint32_t chunk = std::min(remaining, kSeekChunk);
    if (Read(scratch, 1, chunk) != chunk) return -1;
    remaining -= chunk;
  }
  return 0;
}

bool ZIP_HANDLE::CallerBlockDrained() const {
  const DECOMPRESS_BUFFER& block = CallerBlock();
  return caller_holds_block_ && block.read_position == static_cast<uint32_t>(block.valid);
}

bool ZIP_HANDLE::IsEndOfFile() const { return CallerBlockDrained() && CallerBlock().status == kLast; }

int ZIP_HANDLE::GetErrorNumber() const {
  return CallerBlockDrained() && CallerBlock().status == kFailed ? 1 : 0;
}

void ZIP_HANDLE::LogFaultOnce() {
  if (fault_logged_) return;
  fault_logged_ = true;
  const char* reason = "corrupt compressed data";
  switch (crc_failed_ ? Fault::kWrongCrc : fault_) {
    case Fault::kTruncatedData:
      reason = "compressed data ends before the entry does";
      break;
    case Fault::kShortPack:
      reason = "the pack ends inside the entry's data";
      break;
    case Fault::kWrongSize:
      reason = "data size differs from the entry's header";
      break;
    case Fault::kWrongCrc:
      reason = "data does not match the entry's CRC-32";
      break;
    case Fault::kNone:
    case Fault::kCorruptData:
      break;
  }
  VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrStreamingPackFileDriver: %s: %s after %u bytes",
              entry_.name.c_str(), reason, static_cast<unsigned>(position_));
}
