// VyrLog: filtering, formatting and the file, standard-output and callback targets.
#include "engine/VyrCore/common/VyrLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/time/VyrTime.h"

// Filters each message by channel and type, formats it once on the caller's stack, then passes it
// to the observers and to the enabled targets. The masks and the initialised flag are plain
// statics shared by all calls, while the log file sits behind its own mutex. Initialise clears the
// channel and type masks, so enabling calls have to come after it. Cleanup leaves the masks as
// they are and relies on the flag to silence later messages.
bool VyrLog::initialised = false;
int VyrLog::enabled_channels = 0;
unsigned int VyrLog::enabled_targets = 0;
int VyrLog::enabled_types = 0;
void (*VyrLog::log_function)(const char*) = nullptr;
VyrLog::LogEvent VyrLog::OnLog(-1);

namespace {

// Row order is tied to the enum's bit order: row 0 is the value 0 and row n is bit n - 1. A new
// channel needs its name at the matching row.
constexpr const char* kChannelNames[] = {"LOGCHANNEL_ALWAYS",     "LOGCHANNEL_DEBUG",    "LOGCHANNEL_GAME",
                                         "LOGCHANNEL_SYSTEM",     "LOGCHANNEL_GFX",      "LOGCHANNEL_SCRIPT",
                                         "LOGCHANNEL_CONTROLLER", "LOGCHANNEL_FILE",     "LOGCHANNEL_TERRAIN",
                                         "LOGCHANNEL_PARTICLE",   "LOGCHANNEL_SOUND",    "LOGCHANNEL_UI",
                                         "LOGCHANNEL_TIME",       "LOGCHANNEL_NETWORK",  "LOGCHANNEL_CAMERA",
                                         "LOGCHANNEL_COMMENTARY", "LOGCHANNEL_UNIT_TEST"};
constexpr const char* kAllChannelsName = "LOGCHANNEL_ALL";

constexpr const char* kTypeNames[] = {"LOGTYPE_ALWAYS", "LOGTYPE_DEBUG", "LOGTYPE_INFO", "LOGTYPE_WARN",
                                      "LOGTYPE_ERROR"};
constexpr const char* kAllTypesName = "LOGTYPE_ALL";

// Same row order as kTypeNames; all entries are nine characters wide so that console text lines
// up.
constexpr const char* kTypePrefixes[] = {"       : ", "DEBUG  : ", "INFO   : ", "WARNING: ", "ERROR  : "};

// 2,048 bytes: the longest text, its NUL, and one spare byte.
constexpr int kMessageBufferSize = VyrLog::kMaxMessageLength + 2;

// The file target: the open log file and the lock its lines are written under.
struct LogFile {
  std::mutex mutex;
  VyrFile* file = nullptr;
};

// A function-local static is constructed on first use, under the language's thread-safe
// initialisation, so the mutex exists however early the first message comes.
LogFile& TheLogFile() {
  static LogFile log_file;
  return log_file;
}

// Row of a mask in a name table: 0 for the value 0, else the lowest set bit's position plus one.
unsigned RowOf(int mask) {
  // Zero is split off because __builtin_ctz is undefined for it. Mask 4 has its lowest set bit at
  // position 2 and gives row 3; mask 6 gives row 2.
  return mask == 0 ? 0 : static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask))) + 1;
}

// N comes from the table itself, so the bound follows its length. With 17 channel rows, mask 65536
// gives row 17 and falls through to beyond_table.
template <std::size_t N>
const char* NameAt(const char* const (&table)[N], int mask, const char* beyond_table) {
  const unsigned row = RowOf(mask);
  return row < N ? table[row] : beyond_table;
}

// One shared bit is enough for a mask of several bits, so LOGCHANNEL_ALL passes as soon as one
// channel is enabled.
bool Passes(int mask, int enabled) { return mask == 0 || (mask & enabled) != 0; }

// Formats into the buffer, cutting the text at kMaxMessageLength characters.
void FormatMessage(char (&buffer)[kMessageBufferSize], const char* format, va_list args) {
  // The size passed counts the NUL, so at most 2,046 characters are stored.
  std::vsnprintf(buffer, kMessageBufferSize - 1, format, args);
  buffer[kMessageBufferSize - 1] = '\0';
}

}  // namespace

bool VyrLog::Initialise(const VyrFilePath& path, unsigned int targets) {
  enabled_channels = 0;
  enabled_types = 0;
  enabled_targets = targets;
  initialised = true;
  const VyrString file_name = path.GetPath();
  if (!file_name.empty() && (targets & kTargetFile) != 0) {
    CloseLogFile();
    // Opened without holding the file lock, since a message logged during the open would take that
    // lock. Such a message finds no file yet and skips the file target.
    VyrFile* file = VyrFileSystem::OpenFile(file_name.c_str(), "wt", true);
    if (file == nullptr) {
      enabled_targets &= ~kTargetFile;
    } else {
      std::lock_guard<std::mutex> lock(TheLogFile().mutex);
      TheLogFile().file = file;
    }
  }
  // Both arguments are 0, which lets this line through although the masks were just cleared.
  Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "======================= LOG INITIALISED =======================");
  return initialised;
}

void VyrLog::Cleanup() {
  CloseLogFile();
  initialised = false;
}

void VyrLog::CloseLogFile() {
  VyrFile* file = nullptr;
  {
    std::lock_guard<std::mutex> lock(TheLogFile().mutex);
    // The pointer is taken out under the lock and closed after it is released. Other threads then
    // see null rather than a closing file, and a message logged by the close can take the mutex.
    std::swap(file, TheLogFile().file);
  }
  if (file != nullptr) VyrFileSystem::CloseFile(file);
}

void VyrLog::Msg(LOGCHANNEL channel, LOGTYPE type, const char* format, ...) {
  // With no target enabled the message stops here, so the OnLog observers do not receive it
  // either.
  if (!initialised || enabled_targets == 0 || !Passes(channel, enabled_channels) ||
      !Passes(type, enabled_types)) {
    return;
  }
  char text[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  FormatMessage(text, format, args);
  va_end(args);

  // ALL has bit 0 set, so the table lookup would name it DEBUG; it is singled out first.
  const char* channel_name = channel == LOGCHANNEL_ALL ? kAllChannelsName : GetLogChannelString(channel);
  const char* type_name = type == LOGTYPE_ALL ? kAllTypesName : GetLogTypeString(type);
  OnLog(channel_name, type_name, text, VyrTime::GetCurrentVyrTime().ToMicroSeconds());
  OutputMessage(text, type);
}

void VyrLog::Debug(const char* format, ...) {
  // Checked here as well as in Msg to avoid formatting text that would be dropped.
  if ((enabled_channels & LOGCHANNEL_DEBUG) == 0 || (enabled_types & LOGTYPE_INFO) == 0) return;
  char text[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  FormatMessage(text, format, args);
  va_end(args);
  // Passed through "%s" so that a percent sign in the finished text is not read as a format again.
  Msg(LOGCHANNEL_DEBUG, LOGTYPE_INFO, "%s", text);
}

void VyrLog::EnableChannels(int mask) { enabled_channels = mask; }

void VyrLog::EnableType(LOGTYPE type, bool enable) {
  if (enable) {
    enabled_types |= type;
  } else {
    // Clearing LOGTYPE_ALWAYS changes nothing, as it has no bits; those messages cannot be
    // switched off by type.
    enabled_types &= ~static_cast<int>(type);
  }
}

const char* VyrLog::GetLogChannelString(LOGCHANNEL channel) {
  return NameAt(kChannelNames, channel, kAllChannelsName);
}

const char* VyrLog::GetLogTypeString(LOGTYPE type) { return NameAt(kTypeNames, type, kAllTypesName); }

const char* VyrLog::GetLogTypePrefix(LOGTYPE type) { return NameAt(kTypePrefixes, type, kTypePrefixes[0]); }

void VyrLog::OutputMessage(const char* text, LOGTYPE type) {
  // A failing write logs through this function again: that message skips the file.
  static thread_local bool writing_file = false;
  if ((enabled_targets & kTargetFile) != 0 && !writing_file) {
    // The mutex is not recursive, so a nested message on this thread must not reach the lock
    // below. The flag is per thread: other threads wait their turn instead of losing their line.
    writing_file = true;
    LogFile& log_file = TheLogFile();
    {
      std::lock_guard<std::mutex> lock(log_file.mutex);
      if (log_file.file != nullptr) {
        VyrFileSystem::Write(text, 1, static_cast<uint32_t>(std::strlen(text)), log_file.file);
        VyrFileSystem::Write("\n", 1, 1, log_file.file);
        VyrFileSystem::Flush(log_file.file);
      }
    }
    writing_file = false;
  }
  const bool console = (enabled_targets & kTargetStdout) != 0 ||
                       ((enabled_targets & kTargetStdoutWarnings) != 0 && (type & (LOGTYPE_WARN | LOGTYPE_ERROR)) != 0);
  // One call writes prefix, text and line end together; the file gets the text without the prefix.
  if (console) std::printf("%s%s\n", GetLogTypePrefix(type), text);
  if ((enabled_targets & kTargetCallback) != 0 && log_function != nullptr) log_function(text);
}
