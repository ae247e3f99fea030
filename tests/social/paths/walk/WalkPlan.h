// WalkPlan: the steps of one walk over a player's paths, drawn from a seed alone, so that the seed
// replays the walk. A step is one start of a build of the game's client: this build's client (the
// walk's driver), the previous release's game, or this release's game; with a server or none, how
// the server answers, what the player answers and does with the account, the records the player
// makes, and whether the start is killed or meets a nearly full disk. Steps name accounts by their
// rank among those the device has at the server, so that the plan needs no answer from a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/standin/StandinServer.h"

namespace paths {

// The walk's three servers: X and Y, two ports of one host, and W, the host the previous release's
// fixtures name (tests/fixtures/previous-release).
enum class ServerName { X, Y, W };
inline constexpr ServerName kServerNames[] = {ServerName::X, ServerName::Y, ServerName::W};
std::string nameOf(ServerName server);

// X's spellings other than its own (WalkServers writes them): upper-case host, no final "/", and the
// default port written out.
inline constexpr int kOtherSpellings = 3;

// Where the walk starts: a fresh install, or a documents folder the previous release left.
enum class Origin { FreshInstall, LoggedInPlayer, NoServerPlayer };

// Which program a step starts.
enum class Build { Client, PreviousRelease, Game };

enum class AccountStep { None, Logout, NewAccount, SignIn };

// A record the player makes: a score on a board, or progress on an achievement.
struct Made {
  bool isScore = true;
  std::string id;     // the board or the achievement
  std::string value;  // the score, or the percentage as the game passes it
};

struct Step {
  Build build = Build::Client;
  std::optional<ServerName> server;  // none: no server configured
  int spelling = 0;                  // which of the server's spellings the start names (ServerUrls)
  standin::StandinServer::Health health = standin::StandinServer::Health::Up;
  double keep = 0.5;  // of a cut answer's body
  standin::StandinServer::EmptyForm emptyForm = standin::StandinServer::EmptyForm::NoBody;
  bool sparesLogins = false;  // the server's trouble leaves its logins alone
  bool approves = true;       // the answer, should the start ask
  AccountStep account = AccountStep::None;
  int signInRank = 0;  // which of the device's accounts at the server, counted round
  std::vector<Made> records;
  bool staysForAPoll = false;  // the player stays until the client polls its server
  long killAtStatement = 0;    // 0: not killed
  int freeKiB = 0;             // room left on the documents' disk; 0: plenty
};

struct WalkPlan {
  unsigned seed = 0;
  Origin origin = Origin::FreshInstall;
  std::vector<Step> steps;
};

// The plan of `count` steps for the seed.
WalkPlan planWalk(unsigned seed, int count);

// One line saying what the step does (the spelling's URL is the runner's to name).
std::string describe(const Step& step);
std::string describe(Origin origin);

}  // namespace paths
