// VyrFileSystem: the driver table, name resolution through the search paths and the name cache, the
// open-file table and the forwarding of file operations to drivers.
#include "engine/VyrCore/files/VyrFileSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrAsyncFileReader.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"

namespace {

// Turns names such as "fs:data/a.txt" into a driver and a path, and hands out records of a fixed
// table that tie an open file to its driver and handle. A name without a colon goes through
// FindFile, which applies the caller's test to remembered results and then to each search path;
// for OpenFile that test is the open itself. One mutex guards the tables and is released while
// drivers work on files, so drivers may call back in. A second mutex guards the background reader,
// which Cleanup stops before it deletes the drivers.
constexpr std::size_t kNameBufferSize = VyrFileSystem::kMaxNameLength + 1;

struct DriverSlot {
  char name[VyrFileSystem::kMaxDriverNameLength + 1] = {};
  std::unique_ptr<VyrFileSystemDriver> driver;
};

// A resolved relative name; free while `resolved` is empty.
struct NameCacheEntry {
  char requested[kNameBufferSize] = {};
  char resolved[kNameBufferSize] = {};
};

struct FileSystemState {
  // Closes what is still open when the process ends without Cleanup.
  ~FileSystemState() { VyrFileSystem::Cleanup(); }

  std::mutex mutex;  // guards the four tables
  std::array<DriverSlot, VyrFileSystem::kMaxDrivers> drivers;
  std::array<VyrFile, VyrFileSystem::kMaxOpenFiles> file_handles;
  std::array<NameCacheEntry, VyrFileSystem::kNameCacheSize> file_cache;
  VyrVector<const char*> search_paths;  // texts of the global string pool

  std::mutex reader_mutex;  // guards `reader` (start-up and shutdown against queued reads)
  std::unique_ptr<VyrAsyncFileReader> reader;
  std::atomic<bool> show_missing_file_error{true};
  std::atomic<VyrFileSystem::FileOpenedCallback> callback_function{nullptr};
};

FileSystemState& State() {
  static FileSystemState state;
  return state;
}

void ClearNameCacheLocked(FileSystemState& state) { state.file_cache.fill(NameCacheEntry{}); }

// Call with the lock held. Shifts the cache down one entry and stores the pair as entry 0.
void RememberNameLocked(FileSystemState& state, const char* requested, const char* resolved) {
  // The last entry drops out. The ranges overlap, so the move runs from the back: A, B, C becomes
  // A, A, B, and entry 0 is then overwritten. Moving from the front would spread A over the whole
  // cache.
  std::move_backward(state.file_cache.begin(), state.file_cache.end() - 1, state.file_cache.end());
  NameCacheEntry& entry = state.file_cache[0];
  VyrStringHelper::Strcpy(entry.requested, kNameBufferSize, requested, VyrFileSystem::kMaxNameLength);
  VyrStringHelper::Strcpy(entry.resolved, kNameBufferSize, resolved, VyrFileSystem::kMaxNameLength);
}

bool IsTableRecord(const FileSystemState& state, const VyrFile* file) {
  return file >= state.file_handles.data() && file < state.file_handles.data() + state.file_handles.size();
}

// The file's driver, or null (with a log line naming the operation) when it is not an open record.
VyrFileSystemDriver* DriverOfOpenFile(const VyrFile* file, const char* operation) {
  // The range test comes before any field is read, so a pointer from outside the table is not
  // dereferenced. A record that OpenFile has reserved but not finished is in use with a null
  // driver, and is refused too.
  if (file == nullptr || !IsTableRecord(State(), file) || !file->in_use || file->driver == nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrFileSystem::%s on a file that is not open", operation);
    return nullptr;
  }
  return file->driver;
}

// Applies `test(driver, path)` to a full name: false when no driver serves its prefix.
template <typename Test>
bool TestFullName(const char* full_name, Test& test) {
  const char* path = nullptr;
  // The state mutex must not be held here: GetDriverAndPath locks it, and a std::mutex cannot be
  // locked twice by one thread.
  VyrFileSystemDriver* driver = VyrFileSystem::GetDriverAndPath(full_name, &path);
  return driver != nullptr && test(driver, path);
}

// Resolves a name: unchanged when it holds a colon, else through the name cache and then each
// search path. On success `resolved` holds the full name that passed the test. Drivers run with the
// lock released.
template <typename Test>
bool FindFile(const char* name, Test test, VyrString& resolved) {
  if (std::strchr(name, ':') != nullptr) {
    if (!TestFullName(name, test)) return false;
    resolved = name;
    return true;
  }
  FileSystemState& state = State();
  VyrVector<VyrString> cached;
  VyrVector<const char*> search_paths;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // Several entries can match one name, because a remembered result that fails its test stays in
    // the cache while the search stores a new one in front. They are collected newest first, and
    // copied because the cache may shift once the lock is released.
    for (const NameCacheEntry& entry : state.file_cache) {
      if (entry.resolved[0] != '\0' && std::strcmp(entry.requested, name) == 0)
        cached.emplace_back(entry.resolved);
    }
    search_paths = state.search_paths;
  }
  for (const VyrString& candidate : cached) {
    if (TestFullName(candidate.c_str(), test)) {
      resolved = candidate;
      return true;
    }
  }
  for (const char* prefix : search_paths) {
    // Prefix and name are joined as they stand: "fs:data/" and "a.txt" give "fs:data/a.txt". A
    // search path must therefore bring its driver name, colon and final slash itself.
    VyrString candidate(prefix);
    candidate += name;
    if (candidate.size() > static_cast<std::size_t>(VyrFileSystem::kMaxNameLength)) {
      candidate.resize(VyrFileSystem::kMaxNameLength);
    }
    if (TestFullName(candidate.c_str(), test)) {
      std::lock_guard<std::mutex> lock(state.mutex);
      RememberNameLocked(state, name, candidate.c_str());
      resolved = candidate;
      return true;
    }
  }
  return false;
}

// Closes the files that `driver` still has open and frees their records.
void CloseFilesOfDriver(FileSystemState& state, const char* driver_name, VyrFileSystemDriver* driver) {
  VyrVector<VyrFile*> left_open;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    for (VyrFile& file : state.file_handles) {
      // The table is a fixed array, so these pointers stay good after the lock is released.
      // Records still being opened have a null driver and are not matched.
      if (file.in_use && file.driver == driver) left_open.push_back(&file);
    }
  }
  if (left_open.empty()) return;
  VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_WARN, "VyrFileSystem: closing %d file(s) of driver '%s' left open",
              static_cast<int>(left_open.size()), driver_name);
  for (VyrFile* file : left_open) {
    // The driver is called without the lock, so that one which itself uses VyrFileSystem to close
    // its file does not deadlock. The record is freed only afterwards, which keeps OpenFile from
    // reusing it in the meantime.
    driver->CloseFile(file->handle);
    std::lock_guard<std::mutex> lock(state.mutex);
    *file = VyrFile{};
  }
}

// Deletes every driver, last slot first, each after closing the files it still has open, so that a
// driver reading through another driver's file (a pack inside "fs") still finds that driver alive.
void ReleaseDrivers(FileSystemState& state) {
  // AddDriver takes the lowest free slot, so in a table filled in order the last slot holds the
  // newest driver, which may depend on earlier ones.
  for (int slot = VyrFileSystem::kMaxDrivers - 1; slot >= 0; --slot) {
    std::unique_ptr<VyrFileSystemDriver> driver;
    char name[VyrFileSystem::kMaxDriverNameLength + 1];
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      // Taking the driver out of its slot under the lock stops new lookups from finding it while
      // its files are closed. The name is copied because the slot is wiped before the log line
      // that may need it.
      driver = std::move(state.drivers[static_cast<std::size_t>(slot)].driver);
      std::memcpy(name, state.drivers[static_cast<std::size_t>(slot)].name, sizeof(name));
      state.drivers[static_cast<std::size_t>(slot)] = DriverSlot{};
    }
    if (driver == nullptr) continue;
    CloseFilesOfDriver(state, name, driver.get());
    driver.reset();
  }
  std::lock_guard<std::mutex> lock(state.mutex);
  state.file_handles.fill(VyrFile{});
  ClearNameCacheLocked(state);
}

}  // namespace

bool VyrFileSystem::Initialise() {
  FileSystemState& state = State();
  // This deletes all drivers added so far, so AddDriver calls belong after Initialise. Search
  // paths survive; only the remembered names are dropped.
  ReleaseDrivers(state);
  std::lock_guard<std::mutex> lock(state.reader_mutex);
  // A repeated Initialise keeps the reader it finds and calls Start on it again.
  if (state.reader == nullptr) state.reader = std::make_unique<VyrAsyncFileReader>();
  state.reader->Start();
  return true;
}

void VyrFileSystem::Cleanup() {
  FileSystemState& state = State();
  {
    std::unique_ptr<VyrAsyncFileReader> reader;
    {
      std::lock_guard<std::mutex> lock(state.reader_mutex);
      // Once the pointer is moved out, QueueAsyncRead finds no reader and settles new jobs itself.
      // The reader is destroyed after the lock is released, so other callers do not wait for the
      // thread to be joined.
      reader = std::move(state.reader);
    }
    // The reader's destructor stops and joins the thread and settles what is still queued.
  }
  // The reader thread has been joined by now, so none of its reads is running while the drivers
  // are deleted.
  ReleaseDrivers(state);
  ClearSearchPaths();
}

bool VyrFileSystem::AddDriver(const char* name, std::unique_ptr<VyrFileSystemDriver> driver) {
  if (name == nullptr || driver == nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrFileSystem::AddDriver: a name and a driver are needed");
    return false;
  }
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  DriverSlot* free_slot = nullptr;
  for (DriverSlot& slot : state.drivers) {
    if (slot.driver == nullptr) {
      // The scan goes on past the first free slot, because the same name may sit in a later one.
      // The driver is taken by value, so a refused driver is deleted on return.
      if (free_slot == nullptr) free_slot = &slot;
    } else if (std::strcmp(slot.name, name) == 0) {
      return false;
    }
  }
  if (free_slot == nullptr) return false;
  VyrStringHelper::Strcpy(free_slot->name, sizeof(free_slot->name), name, kMaxDriverNameLength);
  free_slot->driver = std::move(driver);
  return true;
}

void VyrFileSystem::AddSearchPath(const char* path) { InsertSearchPath(-1, path); }

// A negative index appends (AddSearchPath); any index past the end appends as well.
void VyrFileSystem::InsertSearchPath(int index, const char* path) {
  VyrStringPool* pool = VyrGlobalStringPool::GetInstance();
  if (pool == nullptr || path == nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrFileSystem: search path '%s' not added (%s)",
                path != nullptr ? path : "", pool == nullptr ? "no global string pool" : "no path");
    return;
  }
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // A new path can change which file a name resolves to, for example when it is inserted ahead of
  // the one that matched before, so remembered results are dropped.
  ClearNameCacheLocked(state);
  const char* pooled = pool->AddString(path);
  if (pooled == nullptr) return;
  VyrVector<const char*>& paths = state.search_paths;
  // This compares pointers, not text, and relies on the pool giving equal texts the same pointer.
  // For a duplicate the extra AddString is undone, because ClearSearchPaths calls RemoveString
  // once for each listed path.
  if (std::find(paths.begin(), paths.end(), pooled) != paths.end()) {
    pool->RemoveString(pooled);
    return;
  }
  // With three paths, index 1 inserts before the second, while 9 and -1 both give position 3, the
  // end.
  const std::size_t position =
      index < 0 ? paths.size() : std::min(static_cast<std::size_t>(index), paths.size());
  paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(position), pooled);
}

void VyrFileSystem::ClearSearchPaths() {
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  ClearNameCacheLocked(state);
  // Without a global pool there is nothing to give the texts back to; the list is emptied all the
  // same.
  if (VyrStringPool* pool = VyrGlobalStringPool::GetInstance(); pool != nullptr) {
    for (const char* path : state.search_paths) pool->RemoveString(path);
  }
  state.search_paths.clear();
}

VyrVector<VyrString> VyrFileSystem::GetSearchPaths() {
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  VyrVector<VyrString> paths;
  // Callers get copies, which stay good after ClearSearchPaths gives the pooled texts back.
  for (const char* path : state.search_paths) paths.emplace_back(path);
  return paths;
}

VyrFileSystemDriver* VyrFileSystem::GetDriverAndPath(const char* name, const char** path) {
  if (name == nullptr) return nullptr;
  const char* colon = std::strchr(name, ':');
  if (colon == nullptr) return nullptr;
  const std::size_t prefix_length = static_cast<std::size_t>(colon - name);
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  for (const DriverSlot& slot : state.drivers) {
    if (slot.driver != nullptr && std::strncmp(slot.name, name, prefix_length) == 0) {
      // The path points into `name` and lives only as long as that text: "fs:data/a.txt" gives
      // "data/a.txt". When no driver is found, `*path` is left untouched.
      if (path != nullptr) *path = colon + 1;
      return slot.driver.get();
    }
  }
  return nullptr;
}

bool VyrFileSystem::FileExists(const VyrFilePath& path, VyrFilePath* found) {
  // The name is copied out before `found` is written, so both arguments may be the same object.
  const VyrString name = path.GetPath();
  VyrString resolved;
  auto exists = [](VyrFileSystemDriver* driver, const char* driver_path) {
    return driver->FileExists(driver_path);
  };
  if (!FindFile(name.c_str(), exists, resolved)) return false;
  if (found != nullptr) found->SetPath(resolved.c_str());
  return true;
}

bool VyrFileSystem::GetFileAttributes(const VyrFilePath& path, VYR_FILE_ATTRIBUTES& attributes) {
  // FileExists leaves the full name, driver prefix included, in `found`, so the second lookup
  // needs no search.
  VyrFilePath found;
  if (!FileExists(path, &found)) return false;
  const VyrString full_name = found.GetPath();
  const char* driver_path = nullptr;
  VyrFileSystemDriver* driver = GetDriverAndPath(full_name.c_str(), &driver_path);
  return driver != nullptr && driver->GetFileAttributes(driver_path, attributes);
}

VyrFile* VyrFileSystem::OpenFile(const char* name, const char* mode, bool /*flag*/, VyrFilePath* opened) {
  if (name == nullptr || mode == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Unable to open file '%s'", name != nullptr ? name : "");
    return nullptr;
  }
  FileSystemState& state = State();
  VyrFile* record = nullptr;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    for (VyrFile& file : state.file_handles) {
      if (!file.in_use) {
        record = &file;
        // The record is reserved before the lock is released, so that another thread cannot take
        // it while the driver opens the file. Until the open ends its driver stays null, and file
        // operations refuse it.
        record->in_use = true;
        break;
      }
    }
  }
  // A full table fails here before any driver is asked, and without a log line.
  if (record == nullptr) return nullptr;

  VyrFileSystemDriver* opened_driver = nullptr;
  void* handle = nullptr;
  // Opening doubles as the search test, so a name settles on the first candidate that opens in
  // this mode, not the first that exists. The handle is kept from that successful attempt.
  auto opens = [&](VyrFileSystemDriver* driver, const char* driver_path) {
    handle = driver->OpenFile(driver_path, mode);
    opened_driver = handle != nullptr ? driver : nullptr;
    return handle != nullptr;
  };
  VyrString resolved;
  const bool found = FindFile(name, opens, resolved);
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    *record = found ? VyrFile{opened_driver, handle, true} : VyrFile{};
  }
  if (!found) {
    if (state.show_missing_file_error.load()) {
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Unable to open file '%s'", name);
    }
    return nullptr;
  }
  const FileOpenedCallback callback = state.callback_function.load();
  if (opened != nullptr) opened->SetPath(resolved.c_str());
  if (callback != nullptr) {
    // Without a caller's path object the callback gets this temporary, which is gone after the
    // call, so it must copy what it wants to keep. No lock of this file is held, so it may call
    // VyrFileSystem.
    VyrFilePath reported(resolved);
    callback(0, opened != nullptr ? opened : &reported);
  }
  return record;
}

VyrFile* VyrFileSystem::OpenFile(const VyrFilePath& path, const char* mode, bool flag, VyrFilePath* opened) {
  return OpenFile(path.GetPath().c_str(), mode, flag, opened);
}

bool VyrFileSystem::CloseFile(VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "CloseFile");
  if (driver == nullptr) return false;
  // The driver closes first, while the record is still taken, so the slot cannot be handed out
  // early. The record is freed even when the driver reports an error: false can mean a failed
  // close, but the file is no longer open.
  const int result = driver->CloseFile(file->handle);
  std::lock_guard<std::mutex> lock(State().mutex);
  *file = VyrFile{};
  return result == 0;
}

uint32_t VyrFileSystem::Read(void* buffer, uint32_t size, uint32_t count, VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "Read");
  // A file that is not open also reads as 0, the same as nothing read; only the log line tells
  // them apart.
  return driver != nullptr ? driver->Read(buffer, size, count, file->handle) : 0;
}

uint32_t VyrFileSystem::Write(const void* buffer, uint32_t size, uint32_t count, VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "Write");
  return driver != nullptr ? driver->Write(buffer, size, count, file->handle) : 0;
}

int VyrFileSystem::Seek(VyrFile* file, int32_t offset, int origin) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "Seek");
  return driver != nullptr ? driver->Seek(file->handle, offset, origin) : -1;
}

int64_t VyrFileSystem::ReadAt(VyrFile* file, uint64_t offset, void* buffer, uint32_t size) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "ReadAt");
  return driver != nullptr ? driver->ReadAt(file->handle, offset, buffer, size) : -1;
}

int32_t VyrFileSystem::Tell(VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "Tell");
  return driver != nullptr ? driver->Tell(file->handle) : -1;
}

int VyrFileSystem::Flush(VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "Flush");
  return driver != nullptr ? driver->Flush(file->handle) : -1;
}

uint32_t VyrFileSystem::GetFileSize(VyrFile* file) {
  VyrFileSystemDriver* driver = DriverOfOpenFile(file, "GetFileSize");
  return driver != nullptr ? driver->GetFileSize(file->handle) : 0;
}

bool VyrFileSystem::QueueAsyncRead(VyrAsyncReadJob& job) {
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.reader_mutex);
  if (state.reader == nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrFileSystem: read queued before Initialise");
    // The job is settled here so that a caller waiting on `done` does not wait forever. The count
    // is written before the release store, so a thread that sees `done` through an acquire load
    // also sees the 0.
    job.count = 0;
    job.done.store(true, std::memory_order_release);
    return false;
  }
  return state.reader->Queue(job);
}

bool VyrFileSystem::IsAsyncReadThreadRunning() {
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.reader_mutex);
  return state.reader != nullptr && state.reader->IsRunning();
}

// This silences only OpenFile's message about a name it could not open; null arguments are still
// logged.
void VyrFileSystem::SetShowMissingFileError(bool show) { State().show_missing_file_error.store(show); }

void VyrFileSystem::SetFileOpenedCallback(FileOpenedCallback callback) {
  State().callback_function.store(callback);
}

int VyrFileSystem::CountOpenFiles() {
  FileSystemState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // A record reserved by an OpenFile call still in progress is counted as well.
  return static_cast<int>(std::count_if(state.file_handles.begin(), state.file_handles.end(),
                                        [](const VyrFile& file) { return file.in_use; }));
}
