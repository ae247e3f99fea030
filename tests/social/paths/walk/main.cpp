// pathswalk: a seeded walk over a player's paths (Walk.h), from the command line.
//
//   pathswalk --seed S [--steps N] [--game FILE] [--previous-game FILE] [--driver FILE] [--work DIR]
//             [--keep-going yes] [--plan-only yes]
//
// --steps: how many steps (12 when not given). --driver: the client's driver (the one built beside
// the walk when not given; another build of it for a study, tests/social/paths/mutants.py). --game:
// this release's game, for the steps that play it; --previous-game: the previous release's (commit
// b71ecdc9, as tests/paths-run --build-previous builds it); steps of a game not given are skipped,
// saying so. --work: the walk's folder (made; a fresh temporary one when not given), kept when the
// walk fails. --keep-going yes: the walk goes on past a broken step, saying each. --plan-only yes:
// prints the seed's steps and runs none. The walk runs in a network of its own where one can be
// made (X then listens on the default HTTPS port); nothing leaves the machine either way.
// Exit status 0 when the model held, 1 when it broke, 2 for a usage error.
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tests/social/paths/walk/Walk.h"

namespace {

struct Options {
  unsigned seed = 0;
  bool seeded = false;
  int steps = 12;
  paths::Programs programs{PATHSDRIVER_PATH, TIGHT_DOCUMENTS_SCRIPT, "", ""};
  std::filesystem::path work;
  bool keepGoing = false;
  bool planOnly = false;
};

bool parse(int argc, char** argv, Options& options) {
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::string name = argv[index];
    const std::string value = argv[index + 1];
    if (name == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
      options.seeded = true;
    } else if (name == "--steps") {
      options.steps = std::atoi(value.c_str());
    } else if (name == "--game") {
      options.programs.game = value;
    } else if (name == "--previous-game") {
      options.programs.previousGame = value;
    } else if (name == "--driver") {
      options.programs.driver = value;
    } else if (name == "--work") {
      options.work = value;
    } else if (name == "--keep-going" && value == "yes") {
      options.keepGoing = true;
    } else if (name == "--plan-only" && value == "yes") {
      options.planOnly = true;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.seeded && options.steps >= 0;
}

bool writeFile(const char* file, const std::string& text) {
  std::ofstream stream(file);
  stream << text;
  return static_cast<bool>(stream.flush());
}

// Moves the process into a network namespace of its own with its loopback up: the servers may then
// take any port, and nothing can leave. As root a network namespace is enough; otherwise a user
// namespace goes with it (the process is still single-threaded here). False when neither can be made.
bool enterOwnNetwork() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + gid + " 1"))
      return false;
  }
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  ifreq loopback{};
  std::snprintf(loopback.ifr_name, sizeof loopback.ifr_name, "lo");
  bool up = ::ioctl(socket, SIOCGIFFLAGS, &loopback) == 0;
  loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP | IFF_RUNNING);
  up = up && ::ioctl(socket, SIOCSIFFLAGS, &loopback) == 0;
  ::close(socket);
  return up;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: pathswalk --seed S [--steps N] [--game FILE] [--previous-game FILE] [--driver FILE] "
                 "[--work DIR] [--keep-going yes] [--plan-only yes]\n";
    return 2;
  }
  const paths::WalkPlan plan = paths::planWalk(options.seed, options.steps);
  if (options.planOnly) {
    std::cout << "walk of seed " << plan.seed << " from " << paths::describe(plan.origin)
              << (plan.alikeNumbering ? ", X and Y numbering their accounts as W does" : "") << "\n";
    int number = 0;
    for (const paths::Step& step : plan.steps)
      std::cout << "step " << ++number << ": " << paths::describe(step) << "\n";
    return 0;
  }
  const bool ownNetwork = enterOwnNetwork();
  if (!ownNetwork)
    std::cout << "note: no network namespace could be made; the walk uses free loopback ports\n";
  const bool temporary = options.work.empty();
  if (temporary) {
    std::string folder = (std::filesystem::temp_directory_path() / "pathswalk-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 2;
    options.work = folder;
  }
  bool held = false;
  try {
    paths::Walk walk(plan, options.programs, options.work, ownNetwork, options.keepGoing, std::cout);
    held = walk.run();
  } catch (const std::exception& error) {
    // The walk's own means failed (a stand-in or a program that cannot start): the walk says so.
    std::cout << "the walk could not go on: " << error.what() << "\n";
  }
  if (held && temporary) {
    std::filesystem::remove_all(options.work);
  } else if (!held) {
    std::cout << "the walk's folder: " << options.work.string() << "\n";
  }
  std::cout.flush();
  return held ? 0 : 1;
}
