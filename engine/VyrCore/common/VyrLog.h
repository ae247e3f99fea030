// VyrLog: the engine's single, process-wide log (static members only). A message passes when its
// channel and its type are enabled (0 always passes), is formatted once into at most 2,046
// characters, is handed to the OnLog observers, and then written to the enabled targets: the log
// file (opened through the engine file system, one message per line, flushed after each), standard
// output with a nine-character type prefix (every message, or only warnings and errors), and the
// user callback `log_function`.
//
// Threads: messages may be logged from any thread; the log file's lines are written under a lock so
// that messages from several threads never interleave within a line. The masks, `log_function` and
// the OnLog subscriptions are set up on the main thread before other threads log.
#pragma once

#include "engine/VyrCore/events/VyrEvent.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/strings/VyrString.h"

// Who speaks: one bit per part of the system; LOGCHANNEL_ALL is every channel. Any int is a valid
// value, so masks of several channels are channels too.
enum LOGCHANNEL : int {
  LOGCHANNEL_ALWAYS = 0,
  LOGCHANNEL_DEBUG = 1,
  LOGCHANNEL_GAME = 2,
  LOGCHANNEL_SYSTEM = 4,
  LOGCHANNEL_GFX = 8,
  LOGCHANNEL_SCRIPT = 16,
  LOGCHANNEL_CONTROLLER = 32,
  LOGCHANNEL_FILE = 64,
  LOGCHANNEL_TERRAIN = 128,
  LOGCHANNEL_PARTICLE = 256,
  LOGCHANNEL_SOUND = 512,
  LOGCHANNEL_UI = 1024,
  LOGCHANNEL_TIME = 2048,
  LOGCHANNEL_NETWORK = 4096,
  LOGCHANNEL_CAMERA = 8192,
  LOGCHANNEL_COMMENTARY = 16384,
  LOGCHANNEL_UNIT_TEST = 32768,
  LOGCHANNEL_ALL = -1,
};

// How serious: one bit per level; LOGTYPE_ALL is every type.
enum LOGTYPE : int {
  LOGTYPE_ALWAYS = 0,
  LOGTYPE_DEBUG = 1,
  LOGTYPE_INFO = 2,
  LOGTYPE_WARN = 4,
  LOGTYPE_ERROR = 8,
  LOGTYPE_ALL = -1,
};

class VyrLog {
 public:
  // Bits of the target mask.
  static constexpr unsigned int kTargetFile = 1;
  // Standard output for warnings and errors only (a quiet console beside a complete file).
  static constexpr unsigned int kTargetStdoutWarnings = 2;
  static constexpr unsigned int kTargetStdout = 4;
  static constexpr unsigned int kTargetCallback = 16;

  // Longest message text; longer output is cut.
  static constexpr int kMaxMessageLength = 2046;

  // Arguments: channel name, type name, message text, engine time stamp in microseconds. The texts
  // live only for the call.
  using LogEvent = event_detail::EventType<4>::Create<const char*, const char*, const char*, long long>;

  VyrLog() = delete;

  // Starts logging to `targets` with every channel and type disabled, and logs the start line.
  // With kTargetFile set and a non-empty `path`, the file is created (mode "wt") through the file
  // system, replacing a log file opened before; when it cannot be opened the file target is
  // dropped from the mask without a message. Returns true.
  static bool Initialise(const VyrFilePath& path, unsigned int targets);
  // Closes the log file and stops logging: every later call is a no-op until the next Initialise.
  static void Cleanup();

  static void Msg(LOGCHANNEL channel, LOGTYPE type, const char* format, ...) VYR_PRINTF_FORMAT(3, 4);
  // A message on LOGCHANNEL_DEBUG with type LOGTYPE_INFO.
  static void Debug(const char* format, ...) VYR_PRINTF_FORMAT(1, 2);

  // Replaces the enabled channels with `mask`.
  static void EnableChannels(int mask);
  // Sets or clears the type's bits in the enabled types.
  static void EnableType(LOGTYPE type, bool enable);

  // Names and prefixes come from the lowest set bit (0 gives the ALWAYS row). A bit above the named
  // ones gives the ALL name and the blank prefix.
  static const char* GetLogChannelString(LOGCHANNEL channel);
  static const char* GetLogTypeString(LOGTYPE type);
  static const char* GetLogTypePrefix(LOGTYPE type);

  // Writes an already formatted message to the enabled targets.
  static void OutputMessage(const char* text, LOGTYPE type);

  static bool IsInitialised() { return initialised; }
  static int EnabledChannels() { return enabled_channels; }
  static int EnabledTypes() { return enabled_types; }
  static unsigned int EnabledTargets() { return enabled_targets; }

  // The user callback target (bit kTargetCallback); null for none.
  static void (*log_function)(const char* text);

  // Raised for every message that passes the filters, before the targets are written.
  static LogEvent OnLog;

 private:
  static void CloseLogFile();

  static bool initialised;
  static int enabled_channels;
  static unsigned int enabled_targets;
  static int enabled_types;
};
