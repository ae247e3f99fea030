// StepRuns: the processes of the walk's steps.
#include "tests/social/paths/walk/StepRuns.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/app/config.h"
#include "tests/social/paths/walk/FolderChangeKill.h"
#include "tests/standin/ChildProcess.h"

namespace paths {
namespace {

// Far beyond a run's own time on a loaded machine: the driver gives up by itself after 90 s, and the
// attract game takes under a minute under the sanitizers.
constexpr auto kRunBound = std::chrono::minutes(4);
// The seed the previous release's fixtures were played with: its attract game scores and unlocks.
constexpr const char* kGameSeed = "20261215";
// Past the attract script's classic game and its return to the menu.
constexpr const char* kAttractFrames = "1950";
// The first-run pages a player meets at a server (tests/fixtures/previous-release/make_fixtures.py):
// "Use ZuraDuzav" on the approval page, "Continue" as the account the login found, "Skip" on the
// social networks' page and "Continue" on the game network's; the login runs between the first two.
// Where no page shows, the taps land on the title, which takes none of them.
constexpr const char* kFirstRunPages =
    "200 began 1 160 278\n202 ended 1 160 278\n400 began 2 160 277\n402 ended 2 160 277\n"
    "480 began 3 160 345\n482 ended 3 160 345\n560 began 4 160 345\n562 ended 4 160 345\n";
constexpr const char* kFirstRunFrames = "860";
// The first frame alone is captured: the walk looks at records, not at the screen.
constexpr const char* kCaptureEvery = "100000";

// Reads the child's output lines until it ends, or until a line `until` (empty: none) was read; a
// run outliving the deadline is killed.
void readLines(standin::ChildProcess& child, RunOutcome& outcome,
               std::chrono::steady_clock::time_point deadline, const std::string& until) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.hung = true;
      ::kill(child.pid(), SIGKILL);
      break;
    }
    try {
      outcome.lines.push_back(child.readLine(left));
    } catch (const std::runtime_error&) {
      break;  // the output ended (the process with it), or the time is up
    }
    if (!until.empty() && outcome.lines.back() == until) return;
  }
}

void endRun(standin::ChildProcess& child, RunOutcome& outcome) {
  outcome.status = child.wait();
  outcome.killed = !outcome.hung && outcome.status == 128 + SIGKILL;
}

// Runs the command to its end, reading its output lines; a run outliving the bound is killed. A
// watcher given kills it at its change.
RunOutcome runToEnd(const std::vector<std::string>& command, FolderChangeKill* watcher = nullptr) {
  standin::ChildProcess child(command, standin::ChildProcess::Pipes::StdinAndStdout);
  if (watcher != nullptr) watcher->watch(child.pid());
  RunOutcome outcome;
  readLines(child, outcome, std::chrono::steady_clock::now() + kRunBound, "");
  endRun(child, outcome);
  if (watcher != nullptr) watcher->watch(0);
  return outcome;
}

// One run of the game: headless, the script played (none: the attract game) for that many frames.
RunOutcome playGame(const std::string& executable, const RunSetup& setup, const char* frames,
                    const std::optional<std::filesystem::path>& script, FolderChangeKill* watcher) {
  std::vector<std::string> command = {executable,        "--headless",
                                      "--bundle",        setup.bundle.string(),
                                      "--documents",     setup.documents.string(),
                                      "--seed",          kGameSeed,
                                      "--frames",        frames,
                                      "--capture",       (setup.workFolder / "frames").string(),
                                      "--capture-every", kCaptureEvery};
  if (script) command.insert(command.end(), {"--touch-script", script->string()});
  if (setup.serverUrl)
    command.insert(command.end(), {"--server-url", *setup.serverUrl, "--ca-file", setup.caFile.string()});
  return runToEnd(command, watcher);
}

// The driver's command for a step.
std::vector<std::string> clientCommand(const Programs& programs, const RunSetup& setup, const Step& step,
                                       const std::optional<std::string>& signIn) {
  std::vector<std::string> command;
  // A tight run's documents are the small filesystem's: the script names them, after the others.
  if (step.freeKiB != 0) {
    command = {"/usr/bin/unshare",
               "--map-root-user",
               "--mount",
               "--propagation",
               "private",
               "/bin/sh",
               programs.tightDocuments,
               (setup.workFolder / "tight").string(),
               setup.documents.string(),
               std::to_string(step.freeKiB)};
  }
  command.insert(command.end(),
                 {programs.driver, "--bundle", setup.bundle.string(), "--product-key", ZUB_PRODUCT_KEY,
                  "--product-secret", ZUB_PRODUCT_SECRET, "--answer", step.approves ? "yes" : "no"});
  if (step.freeKiB == 0) command.insert(command.end(), {"--documents", setup.documents.string()});
  if (setup.serverUrl)
    command.insert(command.end(), {"--server-url", *setup.serverUrl, "--ca-file", setup.caFile.string()});
  switch (step.account) {
    case AccountStep::None:
      break;
    case AccountStep::Logout:
      command.insert(command.end(), {"--account", "logout"});
      break;
    case AccountStep::NewAccount:
      command.insert(command.end(), {"--account", "new"});
      break;
    case AccountStep::SignIn:
      if (signIn) command.insert(command.end(), {"--account", "sign-in:" + *signIn});
      break;
  }
  for (const Made& made : step.records) {
    command.insert(command.end(), {made.isScore ? "--score" : "--unlock", made.id + ":" + made.value});
  }
  if (step.staysForAPoll) command.insert(command.end(), {"--poll", "yes"});
  if (step.killAtStatement != 0)
    command.insert(command.end(), {"--kill-at-statement", std::to_string(step.killAtStatement)});
  return command;
}

}  // namespace

bool RunOutcome::said(const std::string& line) const {
  for (const std::string& each : lines) {
    if (each == line) return true;
  }
  return false;
}

std::vector<std::string> RunOutcome::saidStarting(const std::string& start) const {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(start)) found.push_back(line);
  }
  return found;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> found;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) found.push_back(word);
  return found;
}

RunOutcomes runClient(const Programs& programs, const RunSetup& setup, const Step& step,
                      const std::optional<std::string>& signIn, const std::optional<Step>& second) {
  if (!second) return {runToEnd(clientCommand(programs, setup, step, signIn)), std::nullopt};
  const auto deadline = std::chrono::steady_clock::now() + kRunBound;
  standin::ChildProcess first(clientCommand(programs, setup, step, signIn),
                              standin::ChildProcess::Pipes::StdinAndStdout);
  RunOutcomes outcomes;
  readLines(first, outcomes.first, deadline, "started");
  outcomes.second = runToEnd(clientCommand(programs, setup, *second, std::nullopt));
  readLines(first, outcomes.first, deadline, "");
  endRun(first, outcomes.first);
  return outcomes;
}

RunOutcome runGame(const std::string& executable, const RunSetup& setup, long killAtChange) {
  const std::filesystem::path script = setup.workFolder / "first_run_pages.touches";
  std::ofstream(script) << kFirstRunPages;
  std::optional<FolderChangeKill> watcher;
  if (killAtChange != 0) watcher.emplace(setup.documents, killAtChange);
  FolderChangeKill* kill = watcher ? &*watcher : nullptr;
  RunOutcome pages = playGame(executable, setup, kFirstRunFrames, script, kill);
  if (pages.hung || pages.status != 0) return pages;
  return playGame(executable, setup, kAttractFrames, std::nullopt, kill);
}

bool canTightenDocuments(const Programs& programs) {
  if (programs.tightDocuments.empty()) return false;
  return std::system(
             "/usr/bin/unshare --map-root-user --mount --propagation private /bin/true >/dev/null 2>&1") == 0;
}

}  // namespace paths
