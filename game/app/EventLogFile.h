// EventLogFile: the file --event-log names, opened once at the start and held to the end of the run,
// so that the end writes the very file the start checked, whatever its name has come to mean by then
// (a descriptor number reused, a link changed). Only a file the game may write is taken
// (plat::openOwnFile, reached through links as the name is spelt): a FIFO or a device could hold the
// game at its start or its end. The start makes it empty; the end writes the lines.
//
// Threads: main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RunInputs;

class EventLogFile {
 public:
  // Opens `file` (making it when absent) and empties it. Null, reported in one line on standard
  // error, for one that cannot be written (no regular file, no permission) or that is one of the
  // run's inputs (the files it reads or holds).
  static std::unique_ptr<EventLogFile> Open(const std::filesystem::path& file, const RunInputs& inputs);
  ~EventLogFile();
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  // Replaces the contents with the lines, each ended by a newline. False, reported, when a write fails.
  bool Write(const std::vector<std::string>& lines);

 private:
  EventLogFile(std::filesystem::path file, int descriptor)
      : file_(std::move(file)), descriptor_(descriptor) {}

  std::filesystem::path file_;
  int descriptor_;
};
