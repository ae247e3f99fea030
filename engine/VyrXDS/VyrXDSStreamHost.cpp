// VyrXDSStreamHost: the library's seven callbacks over engine streams, handlers, log and malloc.
#include "engine/VyrXDS/VyrXDSStreamHost.h"

#include <cstdlib>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrStream.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"

// Static because KeepCurrentNode is called without a host; it describes the delivery now in
// progress.
bool VyrXDSStreamHost::current_node_kept = false;
std::atomic<long> VyrXDSStreamHost::live_blocks{0};

VyrXDSStreamHost::VyrXDSStreamHost(VyrStream& stream, VyrXDSNodeHandler* handler)
    : stream_(stream), handler_(handler) {}

// Zero bytes at the end of the stream become kEndOfData; zero bytes before it are returned as 0,
// so the library can tell them apart.
long VyrXDSStreamHost::Read(void* buffer, std::size_t size) {
  const unsigned long got = stream_.Read(static_cast<char*>(buffer), size);
  if (got == 0 && stream_.Tell() >= static_cast<long>(stream_.Size())) return kEndOfData;
  return static_cast<long>(got);
}

std::size_t VyrXDSStreamHost::Write(const void* data, std::size_t size) {
  return stream_.Write(static_cast<const char*>(data), size);
}

// Overwrites bytes already written: at position 100 a distance of 4 writes at 96. The position
// returns to the end even after a failed write, so later output still appends.
bool VyrXDSStreamHost::WriteAt(std::size_t distance, const void* data, std::size_t size) {
  const long end = stream_.Tell();
  if (end < 0 || distance > static_cast<std::size_t>(end)) return false;
  if (!stream_.Seek(end - static_cast<long>(distance), 0)) return false;
  const bool written = stream_.Write(static_cast<const char*>(data), size) == size;
  return stream_.Seek(end, 0) && written;
}

// Returning false leaves the data with the caller, which then releases it.
bool VyrXDSStreamHost::ProcessNode(uint16_t id, void* data, int size) {
  if (handler_ == nullptr) return false;
  // Saved and restored, so a handler that reads another stream during the call keeps its answer.
  const bool outer_kept = current_node_kept;
  current_node_kept = false;
  handler_->ProcessXDSNode(id, data, size);
  const bool kept = current_node_kept;
  current_node_kept = outer_kept;
  return kept;
}

void VyrXDSStreamHost::Error(const char* message) {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "XML Error: %s", message);
}

// Only a new block raises the count; resizing one does not. When realloc fails, the old block
// stays valid and counted.
void* VyrXDSStreamHost::Allocate(void* block, std::size_t size) {
  void* resized = std::realloc(block, size);
  if (block == nullptr && resized != nullptr) ++live_blocks;
  return resized;
}

// Data kept by a handler goes to free() directly and never passes here, so it stays counted.
void VyrXDSStreamHost::Free(void* block) {
  if (block == nullptr) return;
  std::free(block);
  --live_blocks;
}

void VyrXDSStreamHost::KeepCurrentNode() { current_node_kept = true; }

long VyrXDSStreamHost::LiveBlocks() { return live_blocks; }
