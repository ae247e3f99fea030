// StepRuns: starts the program of one step over the walk's documents folder and waits for it to end:
// the walk's driver of this build's client (pathsdriver), once or twice at once, or a build of the
// game playing its attract game headless, perhaps killed at a change of its folder. A step with
// little room left runs with its documents on a small filesystem of its own (a tmpfs in a mount
// namespace of the run's, filled to leave that room; tight_documents.sh), copied back once the run
// ended. Every run is bounded; one that outlives its bound is ended and said to hang.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/social/paths/walk/WalkPlan.h"

namespace paths {

struct Programs {
  std::string driver;          // pathsdriver
  std::string tightDocuments;  // tight_documents.sh
  std::string game;            // this release's game; empty: not at hand
  std::string previousGame;    // the previous release's game; empty: not at hand
};

struct RunSetup {
  std::filesystem::path documents;
  std::filesystem::path bundle;
  std::filesystem::path caFile;
  std::optional<std::string> serverUrl;
  std::filesystem::path workFolder;  // for the run's own files
};

struct RunOutcome {
  std::vector<std::string> lines;  // the driver's standard output
  bool killed = false;             // it died by SIGKILL
  bool hung = false;
  int status = 0;

  bool said(const std::string& line) const;
  // The lines starting so, in order.
  std::vector<std::string> saidStarting(const std::string& start) const;
};

struct RunOutcomes {
  RunOutcome first;
  std::optional<RunOutcome> second;
};

// The words of one of a run's lines.
std::vector<std::string> wordsOf(const std::string& line);

// Runs the driver for a step; `signIn` is "EMAIL:PASSWORD" for a sign-in step. With `second`, that
// start begins once the first said it started, on the same folder, and runs to its end before the
// first is read on.
RunOutcomes runClient(const Programs& programs, const RunSetup& setup, const Step& step,
                      const std::optional<std::string>& signIn, const std::optional<Step>& second);

// Runs a build of the game (`executable`, with its bundle) headless: through the first-run pages a
// server brings (approving the service), then its attract game; killed at that change of its
// documents folder, counted over both runs (0: never).
RunOutcome runGame(const std::string& executable, const RunSetup& setup, long killAtChange);

// Whether a run may have its documents on a filesystem of its own (a mount namespace can be made).
bool canTightenDocuments(const Programs& programs);

}  // namespace paths
