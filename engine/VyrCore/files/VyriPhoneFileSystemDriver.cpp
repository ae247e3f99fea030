// VyriPhoneFileSystemDriver: standard I/O and POSIX calls behind the driver interface.
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "platform/plat/files/FileMode.h"
#include "platform/plat/files/OwnFile.h"
#include "platform/plat/files/Paths.h"

namespace {

// Each operation turns the opaque handle back into the FILE* that OpenFile returned and makes one
// standard I/O or POSIX call on it. OpenFile first decides where a name points: a plain read of a
// relative name is answered by the bundle listing and joined to the bundle root, while other names
// go to the path as given. OpenRegular then opens it, by descriptor for modes that write and by
// fopen for reads. Handle calls answer a null handle with a failure value, and a handle must not
// be used after CloseFile.
FILE* Stream(void* handle) { return static_cast<FILE*>(handle); }

bool IsDirectoryStream(FILE* stream) {
  struct stat status {};
  return fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode);
}

// The open(2) flags of a standard-I/O mode that writes ("w", "a", any "+"); 0 for a read.
int WritingFlags(const char* mode) {
  // Plain "r" leaves O_WRONLY here, which the default case turns into 0, the signal for a read.
  // "rb+" also counts as an update, because the '+' is looked for anywhere in the mode.
  const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
  switch (mode[0]) {
    case 'w':
      return access | O_CREAT | O_TRUNC;
    case 'a':
      return access | O_CREAT | O_APPEND;
    default:
      return access == O_RDWR ? O_RDWR : 0;
  }
}

// fopen that refuses directories (which read mode would otherwise open). A write never goes through
// a link, into a FIFO or device, or to a file's second name (plat::openOwnFile).
FILE* OpenRegular(const char* path, const char* mode) {
  if (const int flags = WritingFlags(mode); flags != 0) {
    std::string problem;
    const int descriptor = plat::openOwnFile(path, flags, 0666, problem);
    if (descriptor < 0) return nullptr;
    FILE* stream = ::fdopen(descriptor, mode);
    // On success the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed here, or it would leak.
    if (stream == nullptr) ::close(descriptor);
    return stream;
  }
  FILE* stream = std::fopen(path, mode);
  // The check runs on the stream already opened, so it judges the very file that will be read,
  // even if the path changes meanwhile.
  if (stream != nullptr && IsDirectoryStream(stream)) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace

VyriPhoneFileSystemDriver::VyriPhoneFileSystemDriver() {
  VyrString root(plat::Paths::bundleRoot().string().c_str());
  // The search resumes one past each new space: "/My%20App" matches at index 3, becomes "/My App",
  // and goes on from index 4.
  for (std::size_t found = root.find("%20"); found != VyrString::npos; found = root.find("%20", found + 1)) {
    root.replace(found, 3, " ");
  }
  // InBundle joins by plain concatenation, so the root must end in '/'. The empty test comes first
  // because back() needs a character.
  if (root.empty() || root.back() != '/') root += '/';
  bundle_root_ = root;
  bundle_listing_ = std::make_unique<VyrBundleListing>(bundle_root_);
}

bool VyriPhoneFileSystemDriver::FileExists(const char* path) {
  // An empty name counts as relative and goes to the listing; a null path goes to the base class.
  if (path != nullptr && path[0] != '/') return bundle_listing_->Contains(path);
  return VyrFileSystemDriver::FileExists(path);
}

VyrString VyriPhoneFileSystemDriver::InBundle(const char* path) const {
  if (path[0] == '/') return VyrString();
  return bundle_root_ + path;
}

void* VyriPhoneFileSystemDriver::OpenFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  if (mode[0] == 'r' && path[0] != '/') {
    // A listed name opens in the bundle for "r+" as well as "r". Modes starting with 'w' or 'a'
    // never get here, so they use the path as given even when the bundle has that name.
    if (bundle_listing_->Contains(path)) return OpenRegular(InBundle(path).c_str(), mode);
    // A read of a name the bundle lacks finds nothing; an update goes to the path as given.
    if (std::strchr(mode, '+') == nullptr) return nullptr;
  }
  return OpenRegular(path, mode);
}

int VyriPhoneFileSystemDriver::CloseFile(void* handle) {
  if (handle == nullptr) return EOF;
  // fclose writes out buffered data, so its result can report a failed write that Write did not
  // show. The handle is finished with either way.
  return std::fclose(Stream(handle));
}

uint32_t VyriPhoneFileSystemDriver::Read(void* buffer, uint32_t size, uint32_t count, void* handle) {
  if (handle == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "iPhone Read Error, file == NULL");
    return 0;
  }
  // Counts whole elements: with 22 bytes left, size 4 and count 10 return 5. A short read at the
  // end of the file is not logged; only the stream's error flag is, and that flag stays set until
  // something clears it.
  const std::size_t read = std::fread(buffer, size, count, Stream(handle));
  if (std::ferror(Stream(handle)) != 0)
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "iPhone Read Error (ferror)");
  return static_cast<uint32_t>(read);
}

uint32_t VyriPhoneFileSystemDriver::Write(const void* buffer, uint32_t size, uint32_t count, void* handle) {
  if (handle == nullptr) return 0;
  // The count covers bytes accepted into the stream's buffer; a full disk may only show up at
  // Flush or CloseFile.
  return static_cast<uint32_t>(std::fwrite(buffer, size, count, Stream(handle)));
}

int VyriPhoneFileSystemDriver::Flush(void* handle) {
  if (handle == nullptr) return EOF;
  return std::fflush(Stream(handle));
}

int32_t VyriPhoneFileSystemDriver::Tell(void* handle) {
  if (handle == nullptr) return -1;
  const long position = std::ftell(Stream(handle));
  // Positions above 2147483647 do not fit the return type and give -1, the same as a failed ftell.
  return position >= 0 && position <= INT32_MAX ? static_cast<int32_t>(position) : -1;
}

int VyriPhoneFileSystemDriver::Seek(void* handle, int32_t offset, int origin) {
  // Indexed by origin, so the range check below must come before the lookup, and the order must
  // match the driver's origin constants.
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (handle == nullptr || origin < kSeekFromStart || origin > kSeekFromEnd) return -1;
  return std::fseek(Stream(handle), offset, kWhence[origin]) == 0 ? 0 : -1;
}

int64_t VyriPhoneFileSystemDriver::ReadAt(void* handle, uint64_t offset, void* buffer, uint32_t size) {
  // off_t is signed, so larger offsets could not be passed to pread.
  if (handle == nullptr || offset > static_cast<uint64_t>(INT64_MAX)) return 0;
  const int descriptor = fileno(Stream(handle));
  auto* destination = static_cast<char*>(buffer);
  uint32_t copied = 0;
  // pread may deliver less than asked, so the loop continues where it stopped: if 65536 of 100000
  // bytes arrive, the next call asks for 34464 at offset + 65536.
  while (copied < size) {
    const ssize_t got =
        pread(descriptor, destination + copied, size - copied, static_cast<off_t>(offset + copied));
    // A signal interrupted the call before it read anything; the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "iPhone Read Error (pread: %s)", std::strerror(errno));
    // Zero is the end of the file and ends the loop without a log line; the caller sees either
    // case as a count below size.
    if (got <= 0) break;
    copied += static_cast<uint32_t>(got);
  }
  return copied;
}

bool VyriPhoneFileSystemDriver::IsEndOfFile(void* handle) {
  // True only after a read has run into the end; reading exactly the last byte does not set it. A
  // null handle counts as ended, so a read-until-end loop stops.
  return handle == nullptr || std::feof(Stream(handle)) != 0;
}

uint32_t VyriPhoneFileSystemDriver::GetFileSize(void* handle) {
  if (handle == nullptr) return 0;
  FILE* stream = Stream(handle);
  const long position = std::ftell(stream);
  if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(stream);
  std::fseek(stream, position, SEEK_SET);
  return size > 0 ? static_cast<uint32_t>(size) : 0;
}

bool VyriPhoneFileSystemDriver::GetFileAttributes(const char* path, VYR_FILE_ATTRIBUTES& attributes) {
  if (path == nullptr) return false;
  // The same file a read would open: a relative name's in the bundle.
  struct stat status {};
  const bool relative = path[0] != '/';
  if (relative && !bundle_listing_->Contains(path)) return false;
  // The temporary string from InBundle lives until the whole condition has been evaluated, so its
  // c_str() stays valid during stat.
  if (stat(relative ? InBundle(path).c_str() : path, &status) != 0) return false;
  const auto modified = static_cast<uint32_t>(status.st_mtime);
  attributes.size = static_cast<uint32_t>(status.st_size);
  attributes.driver_defined[0] = 0;
  attributes.driver_defined[1] = modified;
  attributes.driver_defined[2] = 0;
  attributes.driver_defined[3] = modified;
  return true;
}

int VyriPhoneFileSystemDriver::GetErrorNumber(void* handle) {
  if (handle == nullptr) return -1;
  return std::ferror(Stream(handle));
}

bool VyriPhoneFileSystemDriver::GetFilesInDirectory(const char*, VyrVector<VyrString>& list, const char*) {
  // Emptied even though the call fails, so the caller cannot mistake old entries for results.
  list.clear();
  return false;
}

// A relative path here is not looked up in the bundle; it is resolved by the system as given.
bool VyriPhoneFileSystemDriver::EraseFile(const char* path) { return path != nullptr && unlink(path) == 0; }

bool VyriPhoneFileSystemDriver::MakeDirectory(const char* path) {
  // chmod after mkdir gives 0755 exactly without changing the process-wide umask, which other
  // threads' file creation depends on; a file system that keeps no permission bits gives its own.
  return path != nullptr && mkdir(path, 0755) == 0 && plat::setFileMode(path, 0755);
}

bool VyriPhoneFileSystemDriver::RemoveDirectory(const char* path) {
  // rmdir removes only an empty directory; one with contents gives false.
  return path != nullptr && rmdir(path) == 0;
}

bool VyriPhoneFileSystemDriver::DirectoryExists(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  DIR* directory = opendir(path);
  if (directory == nullptr) return false;
  closedir(directory);
  return true;
}

VyrString VyriPhoneFileSystemDriver::ConvertToNativePath(const char* path) {
  return VyrString(path != nullptr ? path : "");
}
