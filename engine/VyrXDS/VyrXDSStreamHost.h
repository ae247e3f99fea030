// VyrXDSStreamHost: connects the data-stream library to the engine: its input and output are a
// VyrStream, its nodes go to a VyrXDSNodeHandler, its errors to the log ("XML Error: %s" on the
// system channel, error type), and its blocks come from malloc, counted while they live.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"

class VyrStream;
class VyrXDSNodeHandler;

class VyrXDSStreamHost : public CxdsHost {
 public:
  // `stream` must outlive the host; `handler` may be null (nodes are then dropped).
  VyrXDSStreamHost(VyrStream& stream, VyrXDSNodeHandler* handler);

  long Read(void* buffer, std::size_t size) override;
  std::size_t Write(const void* data, std::size_t size) override;
  bool WriteAt(std::size_t distance, const void* data, std::size_t size) override;
  bool ProcessNode(uint16_t id, void* data, int size) override;
  void Error(const char* message) override;
  void* Allocate(void* block, std::size_t size) override;
  void Free(void* block) override;

  // Marks the data of the node being delivered as kept by its handler.
  static void KeepCurrentNode();
  // Blocks allocated by the library and not yet released by it (kept node data stays counted).
  static long LiveBlocks();

 private:
  VyrStream& stream_;
  VyrXDSNodeHandler* handler_;
  static bool current_node_kept;
  static std::atomic<long> live_blocks;
};
