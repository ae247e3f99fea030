// GameProcess: runs a build of the game as a process (the test build with the fake social client
// linked in, unless another is named), headless or in a window, with a seed, a touch script, a frame
// count and a fresh documents folder, and reads back the event log it wrote. Used by the end-to-end
// scripts; a run may also go on in the background while the test signals it. Every wait for a run is
// bounded: a run that outlives its bound is killed with its process group and reported as not ended,
// so that a run that hangs fails its test instead of the suite.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game_process {

struct Options {
  std::string name;  // of the run's work folder
  std::string executable = GAMETEST_PATH;
  // Empty: none given, so a headless run plays the game's attract script.
  std::string script;
  // 0: none given (a headless run then draws its default count, a window runs until it closes).
  int frames = 0;
  // Every this many frames one is written to the run's frames folder.
  int captureEvery = 600;
  unsigned seed = 0;
  // Opens a window under Xvfb (frame-exact unless told otherwise); otherwise headless.
  bool window = false;
  // The display (":N") a window run opens its window on; empty: an Xvfb of the run's own.
  std::string display;
  // A window run given --frame-exact; false leaves the option out.
  bool frameExact = true;
  // Stored values the run starts with, as the store's JSON; empty: none.
  std::string storedValues;
  // Further files the documents folder starts with: name and contents.
  std::vector<std::pair<std::string, std::string>> documentFiles;
  // A folder whose files the documents folder starts with as second names of them (hard links, as
  // `cp -al` makes a backup); empty: none.
  std::filesystem::path documentsLinkedFrom;
  // The documents folder is reached through a symbolic link (--documents names the link), as a home
  // folder that is one is.
  bool documentsThroughLink = false;
  // Further options of the test build (its fake's), appended to the command line.
  std::string extraArguments;
  // A command put before the build's (a tracer with its options, say; variables through env).
  std::string launcher;
};

// How a run ended.
struct Ended {
  bool ended = false;  // within the bound
  int status = -1;     // the exit status; -1 when it did not exit (killed by a signal, say)
  int signal = 0;      // the signal that ended it; 0 when it exited
  std::string output;  // standard output and error
};

struct Run : Ended {
  bool ok = false;  // exited with 0 and wrote its log
  std::vector<std::string> events;
  std::filesystem::path folder;  // the run's work folder
};

// A run going on in the background.
struct Started {
  // Of the build itself (or of its launcher, when one is given); it leads a process group of its
  // own, which holds the display server of a window run too.
  pid_t pid = -1;
  std::filesystem::path folder;
  std::filesystem::path output;  // both its outputs
};

// Far above the longest run's own time on a loaded machine.
constexpr std::chrono::seconds kRunBound = std::chrono::minutes(5);

// Starts the build as `options` say, in the background; pid -1 when it cannot be started.
Started Start(const Options& options);
// Starts `executable` with the arguments as a process of the test's own (no shell between), in a
// process group of its own, with both its outputs in `output` and no other descriptor of the test's;
// its folder is the output's.
Started Start(const std::string& executable, const std::vector<std::string>& arguments,
              const std::filesystem::path& output);
// Waits for a started run to end, at most `bound`; then its process group is killed.
Ended Wait(const Started& started, std::chrono::seconds bound = kRunBound);
// Waits (as Wait) for a run started from options to end and reads its event log back.
Run Finish(const Started& started, std::chrono::seconds bound = kRunBound);
// Runs the build as `options` say and reads its event log back.
Run Play(const Options& options);

// Whether the run is still going on; it is not waited for, so that Wait still sees how it ended.
bool Running(const Started& started);

// The whole file's bytes; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

// The files the game keeps from run to run (UserDefaults.json, Keychain.json, rivez_offline) that
// the documents folder holds, name and bytes, for another run to start with (Options::documentFiles);
// its locks, log and frames are left out.
std::vector<std::pair<std::string, std::string>> StoredFiles(const std::filesystem::path& documents);

// Lines of `events` without their frame prefix.
std::vector<std::string> WithoutFrames(const std::vector<std::string>& events);

// Waits (up to kRunBound) until the run has captured the frame, or has ended.
void WaitForFrame(const Started& started, int frame);

// How often the part occurs in the text, overlapping occurrences included.
int Occurrences(const std::string& text, const std::string& part);

}  // namespace game_process
