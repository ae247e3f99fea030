// WalkPlan: drawing a walk's steps from its seed.
#include "tests/social/paths/walk/WalkPlan.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "tests/social/paths/walk/WalkBundle.h"

namespace paths {
namespace {

using Health = standin::StandinServer::Health;
using EmptyForm = standin::StandinServer::EmptyForm;

// Percentages as a game passes them, a third among them: servers keep fewer decimals than that.
const char* const kPercents[] = {"100", "50", "33.333333", "66.666667", "12.5"};
// Scores at the ends: nothing, past 32 bits, past a double's exact integers, the largest there is.
const char* const kEdgeScores[] = {"0", "2147483648", "9007199254740993", "9223372036854775807"};
// The second stream's seed is the first's with these bits turned; the third's, with these.
constexpr unsigned kLaterDraws = 0x5bd1e995u;
constexpr unsigned kUpgradeDraws = 0x27d4eb2fu;

class Draw {
 public:
  explicit Draw(unsigned seed) : random_(seed) {}
  // True with the chance given in hundredths.
  bool chance(int hundredths) { return below(100) < hundredths; }
  int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double fraction() { return std::uniform_real_distribution<double>(0.05, 0.95)(random_); }

 private:
  std::mt19937 random_;
};

Made drawRecord(Draw& draw) {
  if (draw.chance(55)) {
    const WalkBoard& board = kWalkBoards[draw.below(static_cast<int>(std::size(kWalkBoards)))];
    return {true, board.id, std::to_string(draw.between(1, 60))};
  }
  const char* achievement = kWalkAchievements[draw.below(static_cast<int>(std::size(kWalkAchievements)))];
  return {false, achievement, kPercents[draw.below(static_cast<int>(std::size(kPercents)))]};
}

// The later draws on a record: a score at the ends, or progress the walk made before, again or less
// (the highest so far of each achievement in `reached`).
void redrawRecord(Draw& later, Made& made, std::map<std::string, double>& reached) {
  if (made.isScore) {
    if (later.chance(12)) made.value = kEdgeScores[later.below(static_cast<int>(std::size(kEdgeScores)))];
    return;
  }
  const auto highest = reached.find(made.id);
  if (highest != reached.end() && later.chance(30)) {
    std::vector<const char*> lower;
    for (const char* percent : kPercents) {
      if (std::strtod(percent, nullptr) < highest->second) lower.push_back(percent);
    }
    const bool again = lower.empty() || later.chance(50);
    for (const char* percent : kPercents) {
      if (again && std::strtod(percent, nullptr) == highest->second) made.value = percent;
    }
    if (!again) made.value = lower[static_cast<size_t>(later.below(static_cast<int>(lower.size())))];
  }
  double& kept = reached[made.id];
  kept = std::max(kept, std::strtod(made.value.c_str(), nullptr));
}

std::optional<ServerName> drawServer(Draw& draw, int& spelling) {
  const int roll = draw.below(100);
  spelling = 0;
  if (roll < 12) return std::nullopt;
  if (roll < 40) return ServerName::X;
  if (roll < 55) {
    spelling = draw.between(1, kOtherSpellings);
    return ServerName::X;
  }
  if (roll < 80) return ServerName::Y;
  return ServerName::W;
}

Health drawHealth(Draw& draw) {
  const int roll = draw.below(100);
  if (roll < 60) return Health::Up;
  if (roll < 70) return Health::Down;
  if (roll < 80) return Health::Error;
  if (roll < 90) return Health::Cut;
  return Health::Empty;
}

// The draws the walk had first, from the seed's first stream.
Step drawStep(Draw& draw) {
  Step step;
  const int build = draw.below(100);
  step.build = build < 8 ? Build::PreviousRelease : build < 14 ? Build::Game : Build::Client;
  step.server = drawServer(draw, step.spelling);
  step.health = drawHealth(draw);
  step.keep = draw.fraction();
  step.emptyForm = static_cast<EmptyForm>(draw.below(3));
  step.sparesLogins = draw.chance(50);
  // A game's run goes through the first-run pages approving (StepRuns): only the client declines.
  step.approves = draw.chance(80) || step.build != Build::Client;
  // The account steps wait for the server's answers: they come with a server that answers.
  const int account = draw.below(100);
  if (step.build == Build::Client && step.server && step.health == Health::Up && account < 35) {
    step.account = account < 10   ? AccountStep::Logout
                   : account < 18 ? AccountStep::NewAccount
                                  : AccountStep::SignIn;
    step.signInRank = draw.below(4);
  }
  const int records = step.build == Build::Client ? draw.below(3) : 0;
  for (int index = 0; index < records; ++index) step.records.push_back(drawRecord(draw));
  step.staysForAPoll = step.build == Build::Client && draw.chance(30);
  // A game's run is not killed: the walk has no way into its statements.
  if (step.build == Build::Client && draw.chance(22)) step.killAtStatement = draw.between(1, 360);
  if (step.build == Build::Client && draw.chance(6)) step.freeKiB = draw.between(8, 48);
  return step;
}

// The draws added since, from the second stream: a mistyped server, how a server answers scores and
// percentages and what it forgot, records at the ends or again, a game's run killed, two starts at
// once.
void drawLater(Draw& later, Step& step, std::map<std::string, double>& reached) {
  // The previous release's keychain names a second host after one start at a mistyped address.
  if (later.chance(step.build == Build::PreviousRelease ? 25 : 4)) {
    step.server = ServerName::V;
    step.spelling = 0;
    step.account = AccountStep::None;
  }
  if (later.chance(25)) step.emptyForm = EmptyForm::EmptyList;
  const int answer = later.below(100);
  step.scoreAnswer = answer < 12   ? ScoreAnswer::OtherUser
                     : answer < 30 ? ScoreAnswer::BetterBest
                                   : ScoreAnswer::AsSent;
  step.echoesWholePercents = later.chance(12);
  const int forgets = later.below(100);
  if (step.build == Build::Client && step.server && step.server != ServerName::V && forgets < 8)
    step.forgets = forgets < 5 ? Forgets::Token : Forgets::Account;
  for (Made& made : step.records) redrawRecord(later, made, reached);
  if (step.build != Build::Client && later.chance(25)) step.killAtChange = later.between(1, 120);
  if (step.build == Build::Client && later.chance(6)) {
    step.secondStart.emplace();
    const int records = later.below(3);
    for (int index = 0; index < records; ++index) {
      step.secondStart->push_back(drawRecord(later));
      redrawRecord(later, step.secondStart->back(), reached);
    }
  }
}

const char* healthName(Health health) {
  switch (health) {
    case Health::Up:
      return "answering";
    case Health::Down:
      return "down";
    case Health::Error:
      return "answering 500";
    case Health::Cut:
      return "cutting its answers";
    case Health::Empty:
      return "answering with nothing";
  }
  return "";
}

const char* emptyFormName(EmptyForm form) {
  switch (form) {
    case EmptyForm::NoContent:
      return "204";
    case EmptyForm::NoBody:
      return "200, no body";
    case EmptyForm::Declaration:
      return "200, the XML declaration alone";
    case EmptyForm::EmptyList:
      return "200, <resources/>";
  }
  return "";
}

}  // namespace

std::string nameOf(ServerName server) {
  switch (server) {
    case ServerName::X:
      return "X";
    case ServerName::Y:
      return "Y";
    case ServerName::W:
      return "W";
    case ServerName::V:
      return "V";
  }
  return "";
}

WalkPlan planWalk(unsigned seed, int count) {
  Draw draw(seed);
  Draw later(seed ^ kLaterDraws);
  WalkPlan plan;
  plan.seed = seed;
  const int origin = draw.below(100);
  plan.origin = origin < 50   ? Origin::FreshInstall
                : origin < 75 ? Origin::LoggedInPlayer
                              : Origin::NoServerPlayer;
  const int downgraded = later.below(100);
  if (downgraded < 12) plan.origin = Origin::DowngradedPlayer;
  if (downgraded >= 12 && downgraded < 25) plan.origin = Origin::DowngradedLoggedInPlayer;
  plan.alikeNumbering = later.chance(25);
  // The first start of this build's client over the previous release's folder upgrades its tables: on
  // a nearly full disk at times, from a stream of its own.
  Draw upgrade(seed ^ kUpgradeDraws);
  bool tightUpgrade = plan.origin != Origin::FreshInstall && upgrade.chance(20);
  std::map<std::string, double> reached;
  for (int index = 0; index < count; ++index) {
    plan.steps.push_back(drawStep(draw));
    Step& step = plan.steps.back();
    drawLater(later, step, reached);
    if (step.build != Build::Client || !tightUpgrade) continue;
    if (step.freeKiB == 0) step.freeKiB = upgrade.between(8, 48);
    tightUpgrade = false;
  }
  return plan;
}

std::string describe(Origin origin) {
  switch (origin) {
    case Origin::FreshInstall:
      return "a fresh install";
    case Origin::LoggedInPlayer:
      return "the previous release's logged-in player";
    case Origin::NoServerPlayer:
      return "the previous release's player with no server";
    case Origin::DowngradedPlayer:
      return "a player who went back to the previous release with no server there";
    case Origin::DowngradedLoggedInPlayer:
      return "a player who went back to the previous release, which made an account of its own";
  }
  return "";
}

std::string describe(const Made& made) {
  return made.isScore ? "score " + made.value + " on " + made.id : made.value + " % of " + made.id;
}

std::string describe(const Step& step) {
  std::string text = step.build == Build::PreviousRelease ? "the previous release's game"
                     : step.build == Build::Game          ? "this release's game"
                                                          : "the client";
  if (!step.server) {
    text += " with no server";
  } else {
    text += " at " + nameOf(*step.server);
    if (step.spelling != 0) text += " spelt otherwise (" + std::to_string(step.spelling) + ")";
    text += std::string(", ") + healthName(step.health);
    if (step.health == Health::Cut)
      text += " after " + std::to_string(static_cast<int>(step.keep * 100)) + " %";
    if (step.health == Health::Empty) text += std::string(" (") + emptyFormName(step.emptyForm) + ")";
    if (step.health != Health::Up && step.health != Health::Down && step.sparesLogins)
      text += " but to logins";
    if (step.scoreAnswer == ScoreAnswer::OtherUser) text += ", naming another user in score answers";
    if (step.scoreAnswer == ScoreAnswer::BetterBest)
      text += ", answering scores with a better best of its own";
    if (step.echoesWholePercents) text += ", keeping whole percents (\"33.0\")";
    if (step.forgets == Forgets::Token) text += ", having revoked the device's token";
    if (step.forgets == Forgets::Account) text += ", having forgotten the device's account";
  }
  text += step.approves ? "; would approve" : "; would decline";
  switch (step.account) {
    case AccountStep::None:
      break;
    case AccountStep::Logout:
      text += "; logs out";
      break;
    case AccountStep::NewAccount:
      text += "; makes a new account";
      break;
    case AccountStep::SignIn:
      text += "; signs in as the device's account #" + std::to_string(step.signInRank);
      break;
  }
  for (const Made& made : step.records) {
    text += (made.isScore ? "; scores " : "; reaches ") + made.value + (made.isScore ? " on " : " % of ") +
            made.id;
  }
  if (step.staysForAPoll) text += "; stays for a poll";
  if (step.killAtStatement != 0) text += "; killed before statement " + std::to_string(step.killAtStatement);
  if (step.killAtChange != 0)
    text += "; killed at change " + std::to_string(step.killAtChange) + " of its folder";
  if (step.freeKiB != 0) text += "; " + std::to_string(step.freeKiB) + " KiB free";
  if (step.secondStart) {
    text += "; a second start at once";
    for (const Made& made : *step.secondStart) text += " making the " + describe(made);
  }
  return text;
}

}  // namespace paths
