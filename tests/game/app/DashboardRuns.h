// DashboardRuns: the game's own build run headless against the loopback stand-in over HTTPS, its
// server settings given on the command line, for the dashboard's end-to-end scripts: the stand-in
// knows the game's product key and answers every login with the suites' login reply (user 1001,
// "Kicker 1001", a game with leaderboards and achievements, presence on).
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/ui/views/Geometry.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/StandinServer.h"

namespace dashboard_runs {

// A frame by which an approved player's login has long come back (the game draws some 20 frames a
// second under the sanitizers, the login takes well under one).
inline constexpr int kLoggedInFrame = 300;
// Past the attract script's classic game and its return to the menu (near frame 1923): a classic
// score of 3 and the first achievement's unlock.
inline constexpr int kAttractGameFrames = 1950;

// The stand-in over HTTPS, with the game's consumer and the login's token registered; `loginExtra`
// (elements of the login reply) goes at the end of every login's answer.
class Server : public standin::StandinServer {
 public:
  explicit Server(const std::string& loginExtra = "");
};

// From construction to destruction, the server pushes to the suites' player (user 1001) every
// 200 ms a presence message saying user 7, "Ann", is online: a rate the game keeps its frames under
// (a flood of pushes is a bound of its own).
class OnlinePushes {
 public:
  explicit OnlinePushes(standin::StandinServer& server);
  ~OnlinePushes();
  OnlinePushes(const OnlinePushes&) = delete;
  OnlinePushes& operator=(const OnlinePushes&) = delete;

 private:
  std::atomic<bool> pushing_{true};
  std::thread pusher_;
};

// Answers the first sign-in by e-mail (POST session.xml, unsigned as the form sends it) as accepted.
void AcceptSignIn(standin::StandinServer& server);

// A tap (began, then ended two frames later) at a window point, as script lines.
std::string Tap(int frame, ui::Point point);

// The run's command line options that point the game at the server (and its CA).
std::string ServerArguments(const standin::StandinServer& server);

// The game's own build for a run of that name: headless, the script played for that many frames
// from a documents folder holding the stored values (empty: a fresh install), every 30th frame
// captured, with these further command-line options.
game_process::Options RunOptions(const std::string& name, const std::string& script, int frames,
                                 const std::string& storedValues, const std::string& arguments);

// Plays the script against the server as RunOptions says, the server's options given and verbose.
game_process::Run Play(const standin::StandinServer& server, const std::string& name,
                       const std::string& script, int frames, const std::string& storedValues);

}  // namespace dashboard_runs
