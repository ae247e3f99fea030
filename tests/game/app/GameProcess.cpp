// GameProcess: the test build's command line, its run and its event log.
#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace game_process {

Run Play(const Options& options) {
  const std::filesystem::path work = std::filesystem::path(TEST_BINARY_DIR) / "game_runs" / options.name;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work / "documents");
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
  const bool window = options.window;
  const std::filesystem::path log = work / "events.txt";
  // The display's own libraries (D-Bus, the X driver of Mesa, unloaded at exit) keep allocations
  // LeakSanitizer cannot attribute: a window run leaves leak checks to the headless runs.
  const std::string window_prefix =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" xvfb-run -a -s '-screen 0 640x960x24' ";
  std::string command = std::string(window ? window_prefix : "") + options.launcher + " " +
                        options.executable + (window ? " --window --frame-exact" : " --headless") +
                        " --bundle " GAME_BUNDLE_DIR + " --documents " + (work / "documents").string() +
                        " --seed " + std::to_string(options.seed) + " --frames " +
                        std::to_string(options.frames) + script_argument + " " + options.extraArguments +
                        " --capture " + (work / "frames").string() + " --capture-every 600 --event-log " +
                        log.string() + " > " + (work / "output.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  Run run;
  run.folder = work;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) run.events.push_back(line);
  run.ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && in.eof();
  return run;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> WithoutFrames(const std::vector<std::string>& events) {
  std::vector<std::string> lines;
  for (const std::string& line : events) lines.push_back(line.substr(line.find(' ') + 1));
  return lines;
}

}  // namespace game_process
