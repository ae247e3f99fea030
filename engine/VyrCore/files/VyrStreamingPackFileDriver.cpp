// VyrStreamingPackFileDriver: the pack's index, the local-header scan, and the driver operations
// that forward to an entry's ZIP_HANDLE.
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrPackFile.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "social/foundation/saxparser/StringCompare.h"

using VyrZipFormat::DirectoryHeader;
using VyrZipFormat::EndRecord;
using VyrZipFormat::LocalHeader;
using VyrZipFormat::Zip64EndRecord;
using VyrZipFormat::Zip64Locator;

namespace {

// Finds entries of one ZIP archive and hands out a ZIP_HANDLE for each open one. The constructor
// settles how names are found: through a sorted index of the central directory, or by scanning
// local headers forward. OpenFile and GetFileAttributes share LocateEntry, which also checks that
// the entry can be read. Both ways leave the local header they found in the current_ fields,
// guarded by lookup_mutex_; handles_mutex_ guards the list of open handles. Operations on an open
// entry go straight to its handle.
ZIP_HANDLE* Handle(void* handle) { return static_cast<ZIP_HANDLE*>(handle); }

// The one ordering behind the sort and the searches of the index. Two names count as equal when
// neither is before the other, so names differing only in case are neighbours.
bool IsBefore(const char* a, const char* b) { return saxparser::strcasecmp(a, b) < 0; }

// The index's form of a stored name: slashes only.
VyrString IndexPath(const char* name) {
  VyrString path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

VyrStreamingPackFileDriver::VyrStreamingPackFileDriver(const char* pack_name, int heap, bool indexed)
    : heap_(heap),
      indexed_(indexed),
      pack_name_(pack_name != nullptr ? pack_name : ""),
      pack_(std::make_unique<VyrPackFile>(pack_name_.c_str())),
      index_(heap),
      open_handles_(heap) {
  if (!pack_->IsOpen()) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "Unable to load Packed file %s", pack_name_.c_str());
    return;
  }
  // Kept as the template for every entry's attributes; GetFileAttributes replaces only the size.
  VyrFileSystem::GetFileAttributes(VyrFilePath(pack_name_), pack_attributes_);
  if (indexed_) {
    FindCentralDirectory();
  } else {
    pack_state_ = PackState::Scanning;
    // A null name accepts whatever header stands at offset 0, which gives the forward scan its
    // first current entry and the offset behind it.
    GetCurrentFile(nullptr, 0, false);
  }
}

VyrStreamingPackFileDriver::~VyrStreamingPackFileDriver() {
  if (!open_handles_.empty()) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_WARN,
                "VyrStreamingPackFileDriver: closing %d entries of %s left open",
                static_cast<int>(open_handles_.size()), pack_name_.c_str());
  }
  // Entries read from pack_, so they are closed here while it still exists.
  open_handles_.clear();
}

// Works backwards from the end of the pack: end record, optional ZIP64 records, then the directory
// they point to. It builds index_ and sets pack_state_ on every way out.
void VyrStreamingPackFileDriver::FindCentralDirectory() {
  const uint32_t pack_size = pack_->Size();
  uint8_t end_bytes[EndRecord::kSize];
  EndRecord end;
  // The size test comes first because the unsigned subtraction after it would wrap on a smaller
  // pack.
  if (pack_size < EndRecord::kSize ||
      pack_->ReadAt(pack_size - EndRecord::kSize, end_bytes, EndRecord::kSize) != EndRecord::kSize ||
      !end.Parse(end_bytes)) {
    VyrLog::Msg(
        LOGCHANNEL_FILE, LOGTYPE_WARN,
        "VyrStreamingPackFileDriver: %s does not end with an end record (archive comment?); entries are "
        "found by scanning",
        pack_name_.c_str());
    // An archive comment hides the end record from the fixed position but leaves the archive
    // whole, so it can be scanned; without any end record the pack counts as damaged.
    pack_state_ = EndsWithCommentedEndRecord() ? PackState::Scanning : PackState::Damaged;
    return;
  }
  // The directory lies between its offset and the end record (or the ZIP64 end record in front of it).
  uint64_t total_entries = end.total_entries;
  uint64_t offset = end.directory_offset;
  uint32_t directory_end = pack_size - EndRecord::kSize;
  // May move directory_end back and replace the count and offset with the ZIP64 values.
  if (!ReadZip64End(directory_end, total_entries, offset)) {
    pack_state_ = PackState::Damaged;
    return;
  }
  // The whole directory in one read; an entry that reaches past what arrived cannot be read.
  std::vector<uint8_t> directory(offset < directory_end ? directory_end - offset : 0);
  // An offset beyond directory_end is clamped to it, which goes with an empty buffer and also
  // keeps the cast within 32 bits.
  const uint32_t directory_start = static_cast<uint32_t>(std::min<uint64_t>(offset, directory_end));
  // Shrinks the buffer to what arrived. With offset 900 and directory_end 1000, 100 bytes are
  // requested; if 60 arrive, an entry reaching past byte 60 fails the checks below.
  directory.resize(pack_->ReadAt(directory_start, directory.data(), static_cast<uint32_t>(directory.size())));
  index_.reserve(total_entries);
  std::size_t at = 0;
  for (uint64_t entry = 0; entry < total_entries; ++entry) {
    DirectoryHeader header;
    uint8_t bytes[DirectoryHeader::kSize];
    const bool whole_header = at + DirectoryHeader::kSize <= directory.size();
    if (whole_header) std::memcpy(bytes, directory.data() + at, sizeof(bytes));
    // The fixed part must be whole before it is parsed, and parsed before RecordSize can tell how
    // far the variable parts reach.
    if (!whole_header || !header.Parse(bytes) || at + header.RecordSize() > directory.size()) {
      VyrLog::Msg(
          LOGCHANNEL_FILE, LOGTYPE_ERROR,
          "VyrStreamingPackFileDriver: %s: central directory entry %u cannot be read; entries are found by "
          "scanning",
          pack_name_.c_str(), static_cast<unsigned>(entry));
      // A partial index would make the remaining entries look absent, so none of it is kept.
      index_.clear();
      pack_state_ = PackState::Damaged;
      return;
    }
    const char* stored_name = reinterpret_cast<const char*>(directory.data() + at + DirectoryHeader::kSize);
    // The stored name has no terminator, hence the explicit length. GetCurrentFile cuts
    // local-header names at the same limit, so a long name still matches its own header.
    const VyrString name(stored_name, std::min<uint32_t>(header.name_length, kMaxNameLength));
    // Directories and empty files have size 0 and stay out of the index, so an indexed driver does
    // not find them.
    if (header.uncompressed_size != 0) {
      index_.push_back(FileIndexEntry{IndexPath(name.c_str()), header.uncompressed_size,
                                      header.local_header_offset, header.compressed_size, header.crc32,
                                      header.method, header.flags});
    }
    at += header.RecordSize();
  }
  // Stable, so entries whose names differ only in case keep their directory order, the order in
  // which GetIndexedFile tries them.
  std::stable_sort(index_.begin(), index_.end(), [](const FileIndexEntry& a, const FileIndexEntry& b) {
    return IsBefore(a.path.c_str(), b.path.c_str());
  });
  // An index left empty (a pack of directories and empty files) finds nothing: scan instead.
  pack_state_ = index_.empty() ? PackState::Scanning : PackState::Indexed;
}

bool VyrStreamingPackFileDriver::EndsWithCommentedEndRecord() const {
  constexpr uint32_t kLongestComment = 0xffff;
  const uint32_t pack_size = pack_->Size();
  if (pack_size < EndRecord::kSize) return false;
  // The comment's length field has 16 bits, so the record starts within the last 22 + 65535 bytes.
  // For a pack of 100000 bytes the tail starts at 34443; a pack no longer than that limit is read
  // whole.
  const uint32_t tail_start = pack_size > EndRecord::kSize + kLongestComment
                                  ? pack_size - EndRecord::kSize - kLongestComment
                                  : 0;
  std::vector<uint8_t> tail(pack_size - tail_start);
  if (pack_->ReadAt(tail_start, tail.data(), static_cast<uint32_t>(tail.size())) != tail.size()) return false;
  // The decrement in the condition makes the first position tested size - 22, the last place a
  // record fits, and the last one 0. A tail of exactly 22 bytes is tested once.
  for (std::size_t at = tail.size() - EndRecord::kSize + 1; at-- > 0;) {
    const uint8_t* record = tail.data() + at;
    // The signature may also occur by chance in data, so the comment length at byte 20 must lead
    // exactly to the end of the pack.
    if (VyrEndian::LoadLittle32(record) == EndRecord::kSignature &&
        at + EndRecord::kSize + VyrEndian::LoadLittle16(record + 20) == tail.size()) {
      return true;
    }
  }
  return false;
}

// False means that a locator was found but its end record is unusable. The three arguments are
// replaced only once every check has passed; without a locator they stay as they are.
bool VyrStreamingPackFileDriver::ReadZip64End(uint32_t& directory_end, uint64_t& total_entries,
                                              uint64_t& directory_offset) {
  uint8_t locator_bytes[Zip64Locator::kSize];
  Zip64Locator locator;
  if (directory_end < Zip64Locator::kSize ||
      pack_->ReadAt(directory_end - Zip64Locator::kSize, locator_bytes, Zip64Locator::kSize) != Zip64Locator::kSize ||
      !locator.Parse(locator_bytes)) {
    return true;  // no ZIP64 end records: the end record's counts stand
  }
  uint8_t end_bytes[Zip64EndRecord::kSize];
  Zip64EndRecord end;
  // The record must end before the locator, and the directory must start no later than the record.
  // The count must fit between the two: with directory headers of at least 46 bytes, 4600 bytes
  // admit at most 100 entries.
  if (locator.end_record_offset + Zip64EndRecord::kSize > directory_end - Zip64Locator::kSize ||
      pack_->ReadAt(static_cast<uint32_t>(locator.end_record_offset), end_bytes, Zip64EndRecord::kSize) !=
          Zip64EndRecord::kSize ||
      !end.Parse(end_bytes) || end.directory_offset > locator.end_record_offset ||
      end.total_entries > (locator.end_record_offset - end.directory_offset) / DirectoryHeader::kSize) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                "VyrStreamingPackFileDriver: %s: the ZIP64 end record cannot be read; entries are found by "
                "scanning",
                pack_name_.c_str());
    return false;
  }
  directory_end = static_cast<uint32_t>(locator.end_record_offset);
  total_entries = end.total_entries;
  directory_offset = end.directory_offset;
  return true;
}

const VyrStreamingPackFileDriver::FileIndexEntry* VyrStreamingPackFileDriver::GetFileIndex(
    const char* name) const {
  const auto bound = std::lower_bound(
      index_.begin(), index_.end(), name,
      [](const FileIndexEntry& entry, const char* text) { return IsBefore(entry.path.c_str(), text); });
  // The bound is the first entry not before the name; it matches only if the name is not before it
  // either. Among equal names this yields the first.
  if (bound == index_.end() || IsBefore(name, bound->path.c_str())) return nullptr;
  return &*bound;
}

// With exact_offset only the header at offset is tried; otherwise the search walks forward from
// there. A null name accepts the first header read. Success leaves the entry in the current_
// fields, so callers sharing the driver hold lookup_mutex_ until they have copied them.
bool VyrStreamingPackFileDriver::GetCurrentFile(const char* name, uint32_t offset, bool exact_offset,
                                                bool log_mismatch) {
  // A scan starts behind the current entry, so without this test asking for the same entry twice
  // in a row would pass it by.
  if (name != nullptr && current_name_[0] != '\0' && std::strcmp(name, current_name_) == 0 &&
      (!exact_offset || current_header_offset_ == offset)) {
    return true;
  }
  if (!exact_offset && !next_header_known_) {
    // Behind a data descriptor, or data running past the end of the pack.
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                "VyrStreamingPackFileDriver: can't look past the entry at offset %u of %s, whose end is "
                "unknown; missing %s",
                static_cast<unsigned>(current_header_offset_), pack_name_.c_str(),
                name != nullptr ? name : "");
    return MissCurrentFile(nullptr);
  }
  // 64 bits wide, because adding a header's sizes to an offset can exceed 32 bits.
  uint64_t header_offset = offset;
  for (;;) {
    // The header and the longest name kept, in one read.
    struct {
      uint8_t header[LocalHeader::kSize];
      char name[kMaxNameLength];
    } bytes;
    static_assert(sizeof(bytes) == LocalHeader::kSize + kMaxNameLength);
    const uint32_t got = header_offset > pack_->Size()
                             ? 0
                             : pack_->ReadAt(static_cast<uint32_t>(header_offset), &bytes, sizeof(bytes));
    if (got < LocalHeader::kSize) return MissCurrentFile(name);
    const uint32_t signature = LocalHeader::Signature(bytes.header);
    // The central directory follows the last entry, so reaching it means no local headers are
    // left.
    if (signature == DirectoryHeader::kSignature) return MissCurrentFile(name);
    if (signature != LocalHeader::kSignature) {
      VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                  "VyrStreamingPackFileDriver: no local header at offset %u of %s",
                  static_cast<unsigned>(header_offset), pack_name_.c_str());
      return MissCurrentFile(name);
    }
    LocalHeader header;
    header.Parse(bytes.header);
    const uint32_t kept = std::min<uint32_t>(header.name_length, kMaxNameLength);
    // A short read near the end of the pack is fine as long as the name is whole: a 30-byte header
    // with a 12-byte name needs 42 bytes.
    if (got < LocalHeader::kSize + kept) return MissCurrentFile(name);
    char read_name[kMaxNameLength + 1];
    std::memcpy(read_name, bytes.name, kept);
    read_name[kept] = '\0';
    // The next header follows the data, wherever the name was cut; behind a data descriptor the
    // header's size is no guide.
    const uint64_t next_offset = header_offset + header.DataOffset() + header.compressed_size;
    const bool has_descriptor = (header.flags & VyrZipFormat::kFlagDataDescriptor) != 0;
    // An offset equal to the pack's size is accepted; the next read then yields nothing and ends
    // the scan.
    const bool next_known = !has_descriptor && next_offset <= pack_->Size();
    if (name == nullptr || saxparser::strcasecmp(name, read_name) == 0) {
      // The current_ and next_ fields change only on a match, so a scan that finds nothing leaves
      // the starting point of the next one where it was.
      current_header_ = header;
      std::memcpy(current_name_, read_name, sizeof(current_name_));
      current_header_offset_ = static_cast<uint32_t>(header_offset);
      next_header_known_ = next_known;
      next_header_offset_ = next_known ? static_cast<uint32_t>(next_offset) : 0;
      return true;
    }
    // The header at a given offset is the only candidate, so a different name ends the search. The
    // caller silences the message while it has further candidates.
    if (exact_offset) {
      if (log_mismatch) {
        VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                    "VyrStreamingPackFileDriver: the local header at offset %u names %s, not %s",
                    static_cast<unsigned>(header_offset), read_name, name);
      }
      return MissCurrentFile(nullptr);
    }
    if (has_descriptor) {
      VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                  "VyrStreamingPackFileDriver: can't look past %s, whose sizes follow its data; missing %s",
                  read_name, name);
      return MissCurrentFile(nullptr);
    }
    if (!next_known) return MissCurrentFile(name);
    header_offset = next_offset;
  }
}

// Forgets the current name so that the shortcut in GetCurrentFile cannot match after a miss.
// Callers pass null when the miss is already logged or should stay quiet.
bool VyrStreamingPackFileDriver::MissCurrentFile(const char* name) {
  if (name != nullptr)
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrStreamingPackFileDriver: Missing %s.", name);
  current_name_[0] = '\0';
  return false;
}

const VyrStreamingPackFileDriver::FileIndexEntry* VyrStreamingPackFileDriver::GetIndexedFile(
    const char* name) {
  const FileIndexEntry* first = GetFileIndex(name);
  if (first == nullptr) return nullptr;
  const FileIndexEntry* const end = index_.data() + index_.size();
  // Walks the run of equal names until a local header confirms one. With "a.txt", "A.txt" and
  // "b.txt" indexed, a request for "a.txt" can try the first two; the second is last because
  // "a.txt" sorts before "b.txt". Success also loads current_header_, which LocateEntry needs.
  for (const FileIndexEntry* candidate = first; candidate != end; ++candidate) {
    const FileIndexEntry* next = candidate + 1;
    const bool is_last = next == end || IsBefore(name, next->path.c_str());
    if (GetCurrentFile(name, candidate->local_header_offset, true, is_last)) return candidate;
    if (is_last) break;
  }
  return nullptr;
}

bool VyrStreamingPackFileDriver::LocateEntry(const char* name, ZIP_HANDLE::Entry& entry) {
  if (name == nullptr || !pack_->IsOpen()) return false;
  // The index does not change after construction, so a name it lacks is turned away without the
  // lock or a read of the pack.
  if (UsesIndex() && GetFileIndex(name) == nullptr) return false;
  uint16_t flags = 0;
  // Held from the search until the fields are copied, since another thread's lookup would
  // overwrite the current entry.
  lookup_mutex_.Lock();
  const FileIndexEntry* indexed = UsesIndex() ? GetIndexedFile(name) : nullptr;
  const bool found = UsesIndex() ? indexed != nullptr : GetCurrentFile(name, next_header_offset_, false);
  if (found) {
    // Indexed mode trusts the central directory for sizes, method and CRC: a data descriptor
    // leaves zeros in the local header.
    flags = indexed != nullptr ? indexed->flags : current_header_.flags;
    entry.method = indexed != nullptr ? indexed->method : current_header_.method;
    entry.crc32 = indexed != nullptr ? indexed->crc32 : current_header_.crc32;
    entry.compressed_size = indexed != nullptr ? indexed->compressed_size : current_header_.compressed_size;
    entry.uncompressed_size =
        indexed != nullptr ? indexed->uncompressed_size : current_header_.uncompressed_size;
    // Taken from the local header in both modes, because its extra field may differ in length from
    // the directory's copy.
    const uint64_t data_offset = static_cast<uint64_t>(current_header_offset_) + current_header_.DataOffset();
    // Clamped rather than wrapped, so an offset past 4 GiB cannot turn into a small one that
    // CheckReadable would accept.
    entry.data_offset = static_cast<uint32_t>(std::min<uint64_t>(data_offset, UINT32_MAX));
  }
  lookup_mutex_.Unlock();
  if (!found) return false;
  entry.name = name;
  return CheckReadable(entry, flags);
}

// Reports the first problem that applies. The last test adds in 64 bits, so a large offset plus a
// large size cannot wrap below the pack's size.
bool VyrStreamingPackFileDriver::CheckReadable(const ZIP_HANDLE::Entry& entry, uint16_t flags) const {
  const char* problem = nullptr;
  if ((flags & VyrZipFormat::kFlagEncrypted) != 0) {
    problem = "it is encrypted";
  } else if (entry.method != VyrZipFormat::kMethodStored && entry.method != VyrZipFormat::kMethodDeflate) {
    problem = "its compression method is neither stored nor deflate";
  } else if (!UsesIndex() && (flags & VyrZipFormat::kFlagDataDescriptor) != 0) {
    problem = "its sizes follow its data (a data descriptor), which only an indexed driver reads";
  } else if (entry.method == VyrZipFormat::kMethodStored &&
             entry.compressed_size != entry.uncompressed_size) {
    problem = "it is stored with two different sizes";
  } else if (static_cast<uint64_t>(entry.data_offset) + entry.compressed_size > pack_->Size()) {
    problem = "its data lies beyond the end of the pack";
  }
  if (problem == nullptr) return true;
  VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "VyrStreamingPackFileDriver: can't read %s: %s",
              entry.name.c_str(), problem);
  return false;
}

bool VyrStreamingPackFileDriver::FileExists(const char* path) {
  // Answered from the index alone, without reading the local header, so a later open can still
  // fail. Without an index the base class opens and closes the entry.
  if (UsesIndex()) return path != nullptr && GetFileIndex(path) != nullptr;
  return VyrFileSystemDriver::FileExists(path);
}

void* VyrStreamingPackFileDriver::OpenFile(const char* path, const char* mode) {
  if (mode != nullptr && std::strchr(mode, 'w') != nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                "VyrStreamingPackFileDriver: Can't write to packed filesystem (%s)",
                path != nullptr ? path : "");
    return nullptr;
  }
  ZIP_HANDLE::Entry entry;
  if (!LocateEntry(path, entry)) return nullptr;
  auto handle = std::make_unique<ZIP_HANDLE>(*pack_, std::move(entry), heap_);
  // On failure the unique_ptr destroys the handle, which never entered the list.
  if (!handle->Start()) return nullptr;
  // Taken before the move below empties handle; the object itself stays at this address while the
  // list owns it.
  ZIP_HANDLE* opened = handle.get();
  handles_mutex_.Lock();
  open_handles_.push_back(std::move(handle));
  handles_mutex_.Unlock();
  return opened;
}

int VyrStreamingPackFileDriver::CloseFile(void* handle) {
  // Declared outside the locked part so that the destructor, which waits for the entry's threads,
  // runs after the unlock and does not hold up other opens and closes.
  std::unique_ptr<ZIP_HANDLE> closing;
  handles_mutex_.Lock();
  // Compares addresses without following them, so a null, foreign or already closed handle ends in
  // the error below.
  const auto found =
      std::find_if(open_handles_.begin(), open_handles_.end(),
                   [handle](const std::unique_ptr<ZIP_HANDLE>& open) { return open.get() == handle; });
  if (found != open_handles_.end()) {
    closing = std::move(*found);
    open_handles_.erase(found);
  }
  handles_mutex_.Unlock();
  if (closing == nullptr) {
    VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR,
                "VyrStreamingPackFileDriver: CloseFile of a handle it did not open");
    return -1;
  }
  return 0;  // the handle's destructor stops and joins its threads
}

uint32_t VyrStreamingPackFileDriver::Read(void* buffer, uint32_t size, uint32_t count, void* handle) {
  return handle != nullptr ? Handle(handle)->Read(buffer, size, count) : 0;
}

uint32_t VyrStreamingPackFileDriver::Write(const void* /*buffer*/, uint32_t /*size*/, uint32_t /*count*/,
                                           void* /*handle*/) {
  return 0;
}

int VyrStreamingPackFileDriver::Flush(void* /*handle*/) { return 0; }

int32_t VyrStreamingPackFileDriver::Tell(void* handle) {
  return handle != nullptr ? Handle(handle)->Tell() : -1;
}

int VyrStreamingPackFileDriver::Seek(void* handle, int32_t offset, int origin) {
  return handle != nullptr ? Handle(handle)->Seek(offset, origin) : -1;
}

bool VyrStreamingPackFileDriver::IsEndOfFile(void* handle) {
  // A null handle counts as finished, so a loop reading until the end stops.
  return handle == nullptr || Handle(handle)->IsEndOfFile();
}

uint32_t VyrStreamingPackFileDriver::GetFileSize(void* handle) {
  return handle != nullptr ? Handle(handle)->GetFileSize() : 0;
}

bool VyrStreamingPackFileDriver::GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) {
  ZIP_HANDLE::Entry entry;
  if (!LocateEntry(path, entry)) return false;
  // Copied first, then given the entry's own size: the other words, such as times, are those of
  // the pack file. On a failed lookup the caller's struct stays untouched.
  attributes = pack_attributes_;
  attributes.size = entry.uncompressed_size;
  return true;
}

int VyrStreamingPackFileDriver::GetErrorNumber(void* handle) {
  return handle != nullptr ? Handle(handle)->GetErrorNumber() : 0;
}

bool VyrStreamingPackFileDriver::GetFilesInDirectory(const char* path, VyrVector<VyrString>& list,
                                                     const char* /*extension*/) {
  // Without an index there is nothing to list; the call still succeeds and leaves the list as it
  // was.
  if (!UsesIndex()) return true;
  const char* directory = path != nullptr ? path : "";
  for (const FileIndexEntry& entry : index_) {
    // The text may occur anywhere in the stored path, matching case: "tex" selects both
    // "data/tex/a.xds" and "tex.txt". An empty text selects every entry. Bare file names are
    // appended, so the same name from two directories appears twice.
    if (std::strstr(entry.path.c_str(), directory) != nullptr)
      list.emplace_back(entry.path.c_str() + VyrFilePath::GetFilenameIndex(entry.path.c_str()));
  }
  return true;
}

bool VyrStreamingPackFileDriver::EraseFile(const char* /*path*/) { return false; }

bool VyrStreamingPackFileDriver::MakeDirectory(const char* /*path*/) { return false; }

bool VyrStreamingPackFileDriver::RemoveDirectory(const char* /*path*/) { return false; }

VyrString VyrStreamingPackFileDriver::ConvertToNativePath(const char* path) {
  // Entries have no path of their own on the device, so the name comes back unchanged, or empty
  // for null.
  return VyrString(path != nullptr ? path : "");
}
