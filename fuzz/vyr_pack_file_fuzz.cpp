// Fuzzes VyrStreamingPackFileDriver with an arbitrary archive: the input is the whole pack, served
// from memory by a minimal driver "mem", read by an indexed and by a streaming pack driver. Entry
// names are taken from every central-directory and local-header signature in the input, so the
// lookups, header scans and both threads of each entry get exercised. Besides memory errors and
// hangs it checks what callers rely on: reads never exceed the request, the position counts what
// was delivered, and an entry ends either whole (end of file, size as its header says) or with an
// error, never both.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "fuzz/FuzzInputDriver.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

FuzzInputDriver& Input() {
  static FuzzInputDriver* const driver = [] {
    VyrFileSystem::Initialise();
    auto owned = std::make_unique<FuzzInputDriver>("pack");
    FuzzInputDriver* raw = owned.get();
    if (!VyrFileSystem::AddDriver("mem", std::move(owned))) std::abort();
    return raw;
  }();
  return *driver;
}

uint32_t Little32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Names behind every central-directory (name length at +28, name at +46) and local-header (+26,
// +30) signature, at most eight.
std::vector<std::string> CandidateNames(const uint8_t* data, size_t size) {
  std::vector<std::string> names;
  for (size_t offset = 0; offset + 30 <= size && names.size() < 8; ++offset) {
    const uint32_t signature = Little32(data + offset);
    size_t length_at = 0;
    size_t name_at = 0;
    if (signature == 0x02014b50 && offset + 46 <= size) {
      length_at = offset + 28;
      name_at = offset + 46;
    } else if (signature == 0x04034b50) {
      length_at = offset + 26;
      name_at = offset + 30;
    } else {
      continue;
    }
    const size_t length = data[length_at] | (data[length_at + 1] << 8);
    if (name_at + length > size) continue;
    std::string name(reinterpret_cast<const char*>(data + name_at), length);
    names.push_back(name.c_str());  // as a caller would write it: up to its first NUL
  }
  return names;
}

constexpr uint32_t kMaxBytesPerEntry = 1 << 20;

void ReadEntry(VyrStreamingPackFileDriver& driver, const std::string& name, uint32_t chunk) {
  void* handle = driver.OpenFile(name.c_str(), "rb");
  if (handle == nullptr) return;
  std::vector<char> buffer(chunk);
  // A skip that runs past the end fails, having consumed what there was.
  const int skipped =
      driver.Seek(handle, static_cast<int32_t>(chunk / 3), VyrFileSystemDriver::kSeekFromCurrent);
  auto total = static_cast<uint32_t>(driver.Tell(handle));
  Check(skipped == 0 ? total == chunk / 3 : total < chunk / 3);
  while (total < kMaxBytesPerEntry) {
    const uint32_t got = driver.Read(buffer.data(), 1, chunk, handle);
    Check(got <= chunk);
    total += got;
    Check(driver.Tell(handle) == static_cast<int32_t>(total));
    if (got < chunk) {
      const bool ended = driver.IsEndOfFile(handle);
      const bool failed = driver.GetErrorNumber(handle) != 0;
      Check(!(ended && failed));
      if (ended) Check(total == driver.GetFileSize(handle));
      Check(driver.Read(buffer.data(), 1, chunk, handle) == 0);
      break;
    }
  }
  Check(driver.Seek(handle, -1, VyrFileSystemDriver::kSeekFromCurrent) == -1);
  Check(driver.CloseFile(handle) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input().SetBytes(data, size);
  const std::vector<std::string> names = CandidateNames(data, size);
  for (const bool indexed : {true, false}) {
    VyrStreamingPackFileDriver driver("mem:pack", -1, indexed);
    VyrVector<VyrString> listed;
    Check(driver.GetFilesInDirectory("", listed, nullptr));
    uint32_t chunk = 1000;
    for (const std::string& name : names) {
      VYR_FILE_ATTRIBUTES attributes;
      driver.GetFileAttributes(name.c_str(), attributes);
      ReadEntry(driver, name, chunk);
      chunk = chunk * 7 % 70001 + 1;
    }
  }
  return 0;
}
