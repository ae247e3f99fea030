// CxdsHost: everything the data-stream library needs from its user, as seven callbacks: reading
// and writing the user's stream, patching bytes already written, delivering nodes, reporting
// errors, and allocating and freeing the blocks handed out with nodes. The library touches nothing
// else of the process.
#pragma once

#include <cstddef>
#include <cstdint>

class CxdsHost {
 public:
  // Result of Read at the end of the data.
  static constexpr long kEndOfData = -1;

  CxdsHost() = default;
  virtual ~CxdsHost() = default;
  CxdsHost(const CxdsHost&) = delete;
  CxdsHost& operator=(const CxdsHost&) = delete;

  // Copies up to `size` bytes of the input; returns the count, or kEndOfData (or 0) when no more
  // will come.
  virtual long Read(void* buffer, std::size_t size) = 0;
  // Appends `size` bytes to the output; returns the count written (0 on failure).
  virtual std::size_t Write(const void* data, std::size_t size) = 0;
  // Overwrites `size` bytes that start `distance` bytes before the end of the output, then returns
  // to the end. False when that failed.
  virtual bool WriteAt(std::size_t distance, const void* data, std::size_t size) = 0;
  // Hands a node to the user: `data` (null for nodes without data) holds `size` bytes. Returns true
  // when the user took ownership of `data` and everything hanging from it; otherwise the library
  // releases it after the call.
  virtual bool ProcessNode(uint16_t id, void* data, int size) = 0;
  // Reports a problem met by the current operation; the operation's result says whether it failed
  // (a few problems, such as a signature that does not match, are only reported).
  virtual void Error(const char* message) = 0;
  // Resizes `block` (null for a new one) to `size` bytes; null when that failed, `block` then
  // being unchanged.
  virtual void* Allocate(void* block, std::size_t size) = 0;
  // Releases a block from Allocate; null is ignored.
  virtual void Free(void* block) = 0;
};
