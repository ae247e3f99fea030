// CPVRTResourceFile: a whole file read into memory through the engine file system. The name is
// taken after the class-wide read path s_ReadPath (empty by default). The file counts as open only
// when one read delivered its whole size; the buffer then holds size + 1 bytes, the last a zero.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CPVRTResourceFile {
 public:
  // Prefix of every name opened; main thread only.
  static std::string s_ReadPath;

  // `heap` tags the allocation for the caller; the buffer comes from the general heap.
  CPVRTResourceFile(int heap, const char* name);

  bool IsOpen() const { return open_; }
  std::size_t Size() const { return open_ ? data_.size() - 1 : 0; }
  // The bytes followed by a zero, or null while not open.
  const char* StringPtr() const { return open_ ? data_.data() : nullptr; }
  void Close();

 private:
  std::vector<char> data_;
  bool open_ = false;
};
