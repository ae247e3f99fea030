// WalkPlan: the steps of one walk over a player's paths, drawn from a seed alone, so that the seed
// replays the walk. A step is one start of a build of the game's client: this build's client (the
// walk's driver), the previous release's game, or this release's game; with a server or none, how
// the server answers and what it forgot, what the player answers and does with the account, the
// records the player makes, and whether the start is killed, meets a nearly full disk or a second
// start on the same folder. Steps name accounts by their rank among those the device has at the
// server, so that the plan needs no answer from a run.
//
// The draws a walk had first come from one stream of the seed, those added since from a second one,
// so that a seed kept for a fault still plays the steps it did, with the later draws beside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/standin/StandinServer.h"

namespace paths {

// The walk's servers: X and Y, two ports of one host, and W, the host the previous release's
// fixtures name (tests/fixtures/previous-release), each a stand-in; and V, a server mistyped: an
// address where nothing answers.
enum class ServerName { X, Y, W, V };
inline constexpr ServerName kServerNames[] = {ServerName::X, ServerName::Y, ServerName::W, ServerName::V};
// The servers that answer (a stand-in each).
inline constexpr ServerName kStandinNames[] = {ServerName::X, ServerName::Y, ServerName::W};
std::string nameOf(ServerName server);

// X's spellings other than its own (WalkServers writes them): upper-case host, no final "/", and the
// default port written out.
inline constexpr int kOtherSpellings = 3;

// Where the walk starts: a fresh install, or a documents folder the previous release left
// (tests/fixtures/previous-release): its logged-in player, its player with no server, and the two
// of a player who went back to it after this release (its records under no server; an account it
// made at the server in place of the player's own).
enum class Origin {
  FreshInstall,
  LoggedInPlayer,
  NoServerPlayer,
  DowngradedPlayer,
  DowngradedLoggedInPlayer
};

// Which program a step starts.
enum class Build { Client, PreviousRelease, Game };

enum class AccountStep { None, Logout, NewAccount, SignIn };

// How the server answers a batch of scores (StandinServer::ScoreAnswers): as sent, naming another
// user, or with the account's better best, which it holds from another device.
enum class ScoreAnswer { AsSent, OtherUser, BetterBest };

// What the server forgot before the start, of the account the device is logged in as there: its
// token (401 from then on; the account signs in again by e-mail), or the whole account.
enum class Forgets { Nothing, Token, Account };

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
  ScoreAnswer scoreAnswer = ScoreAnswer::AsSent;
  bool echoesWholePercents = false;  // the server keeps whole percents and writes one decimal: "33.0"
  Forgets forgets = Forgets::Nothing;
  bool approves = true;  // the answer, should the start ask
  AccountStep account = AccountStep::None;
  int signInRank = 0;  // which of the device's accounts at the server, counted round
  std::vector<Made> records;
  bool staysForAPoll = false;  // the player stays until the client polls its server
  long killAtStatement = 0;    // 0: not killed
  int freeKiB = 0;             // room left on the documents' disk; 0: plenty
  // A game's run killed at that change of its documents folder (0: not killed).
  long killAtChange = 0;
  // A second start of the client on the same folder while this one runs, making these records; it
  // is refused while the first holds the folder.
  std::optional<std::vector<Made>> secondStart;
};

struct WalkPlan {
  unsigned seed = 0;
  Origin origin = Origin::FreshInstall;
  // X and Y number their accounts as W does (each counts on from 1000), so that one number is an
  // account at two servers; otherwise each counts from its own thousand.
  bool alikeNumbering = false;
  std::vector<Step> steps;
};

// The plan of `count` steps for the seed.
WalkPlan planWalk(unsigned seed, int count);

// One line saying what the step does (the spelling's URL is the runner's to name).
std::string describe(const Step& step);
std::string describe(Origin origin);
std::string describe(const Made& made);

}  // namespace paths
