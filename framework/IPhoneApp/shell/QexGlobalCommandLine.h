// QexGlobalCommandLine: holds the process's one QexCommandLine. Start-up creates it with
// InitialiseGlobalCommandLine(0, ' '); a second call replaces the first, so there is never more
// than one.
//
// Threads: main thread only.
#pragma once

#include "framework/IPhoneApp/shell/QexCommandLine.h"

class QexGlobalCommandLine {
 public:
  QexGlobalCommandLine() = delete;

  // Deletes the current global command line, if any, then makes a new one with `separator` the
  // global one. `count` is not used.
  static void InitialiseGlobalCommandLine(int count, char separator);
  // The global command line, or null before the first InitialiseGlobalCommandLine and after Cleanup.
  static QexCommandLine* GetGlobalCommandLine();
  // Deletes the global command line.
  static void Cleanup();
};
