// GameProcess: the test build's command line, its run and its event log.
#include "tests/game/app/GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace game_process {

Started Start(const Options& options) {
  const std::filesystem::path work = std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / options.name;
  std::filesystem::remove_all(work);
  if (options.documentsThroughLink) {
    std::filesystem::create_directories(work / "documents-target");
    std::filesystem::create_directory_symlink("documents-target", work / "documents");
  } else {
    std::filesystem::create_directories(work / "documents");
  }
  if (!options.documentsLinkedFrom.empty())
    std::filesystem::copy(
        options.documentsLinkedFrom, work / "documents",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
  std::string script_argument;
  if (!options.script.empty()) {
    std::ofstream out(work / "script.touches");
    out << options.script;
    script_argument = " --touch-script " + (work / "script.touches").string();
  }
  if (!options.storedValues.empty()) {
    std::ofstream out(work / "documents" / "UserDefaults.json");
    out << options.storedValues;
  }
  for (const auto& [name, contents] : options.documentFiles) std::ofstream(work / "documents" / name) << contents;
  const bool window = options.window;
  const std::filesystem::path log = work / "events.txt";
  // A display given is used as it is; otherwise the run gets an Xvfb of its own.
  const std::string display = options.display.empty()
                                  ? std::string("xvfb-run -a -s '-screen 0 640x960x24' ")
                                  : "env -u WAYLAND_DISPLAY DISPLAY=" + options.display + " ";
  // The display's own libraries (D-Bus, the X driver of Mesa, unloaded at exit) keep allocations
  // LeakSanitizer cannot attribute: a window run leaves leak checks to the headless runs.
  const std::string window_prefix = "env ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + display;
  // These runs are checked by their events, and their frames against each other's or for a colour,
  // never against a stored picture: llvmpipe may take the nearest texel instead of filtering, which
  // changes no call the game makes and takes a third off a run's time.
  const std::string sampling = "export LP_PERF=no_mipmap,no_linear,no_mip_linear; ";
  // The shell gives way to the command, so a headless run's pid is the build's own.
  const std::string command =
      sampling + "exec " + std::string(window ? window_prefix : "") + options.launcher + " " +
      options.executable +
      (window ? (options.frameExact ? " --window --frame-exact" : " --window") : " --headless") +
      " --bundle " GAME_BUNDLE_DIR + " --documents " + (work / "documents").string() + " --seed " +
      std::to_string(options.seed) +
      (options.frames > 0 ? " --frames " + std::to_string(options.frames) : "") + script_argument + " " +
      options.extraArguments + " --capture " + (work / "frames").string() + " --capture-every " +
      std::to_string(options.captureEvery) + " --event-log " + log.string();
  return Start("/bin/sh", {"-c", command}, work / "output.txt");
}

Started Start(const std::string& executable, const std::vector<std::string>& arguments,
              const std::filesystem::path& output) {
  std::vector<std::string> words{executable};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Started started;
  started.folder = output.parent_path();
  started.output = output;
  started.pid = fork();
  if (started.pid == 0) {
    setpgid(0, 0);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(127);
    // The run gets its outputs as 1 and 2 and no other descriptor of the test's (or of its runner's),
    // as when a player starts it.
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return started;
}

Ended Wait(const Started& started, std::chrono::seconds bound) {
  Ended ended;
  if (started.pid <= 0) return ended;
  const auto give_up = std::chrono::steady_clock::now() + bound;
  while (Running(started) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int status = 0;
  if (Running(started)) {
    // The whole group: a window run's display server and a launcher's child go with it.
    kill(-started.pid, SIGKILL);
    waitpid(started.pid, &status, 0);
  } else {
    ended.ended = waitpid(started.pid, &status, 0) == started.pid;
    if (ended.ended && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    if (ended.ended && WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  }
  ended.output = FileText(started.output);
  return ended;
}

Run Finish(const Started& started, std::chrono::seconds bound) {
  Run run;
  static_cast<Ended&>(run) = Wait(started, bound);
  run.folder = started.folder;
  std::ifstream in(started.folder / "events.txt");
  for (std::string line; std::getline(in, line);) run.events.push_back(line);
  run.ok = run.status == 0 && in.eof();
  return run;
}

Run Play(const Options& options) { return Finish(Start(options)); }

bool Running(const Started& started) {
  siginfo_t info{};
  return started.pid > 0 &&
         waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::pair<std::string, std::string>> StoredFiles(const std::filesystem::path& documents) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"UserDefaults.json", "Keychain.json", "rivez_offline"}) {
    const std::filesystem::path file = documents / name;
    if (std::filesystem::exists(file)) files.emplace_back(name, FileText(file));
  }
  return files;
}

std::vector<std::string> WithoutFrames(const std::vector<std::string>& events) {
  std::vector<std::string> lines;
  for (const std::string& line : events) lines.push_back(line.substr(line.find(' ') + 1));
  return lines;
}

void WaitForFrame(const Started& started, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%05d.png", frame);
  const auto give_up = std::chrono::steady_clock::now() + kRunBound;
  while (!std::filesystem::exists(started.folder / "frames" / name) &&
         std::chrono::steady_clock::now() < give_up && Running(started)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int Occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

}  // namespace game_process
