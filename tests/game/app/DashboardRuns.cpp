// DashboardRuns: the stand-in's set-up and the game's command line for the dashboard's runs.
#include "tests/game/app/DashboardRuns.h"

#include <chrono>
#include <filesystem>

#include "game/app/config.h"

namespace dashboard_runs {

// Registers the game's consumer before the login's token, then builds one scripted login answer
// from the shared fixture file.
Server::Server(const std::string& loginExtra)
    : standin::StandinServer(standin::StandinServer::Transport::Https) {
  addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
  addToken("bootstrap-access-token", "bootstrap-access-secret");
  standin::ScriptedReply login;
  login.method = "POST";
  login.path = "/bootstrap.xml";
  login.headers = {{"Content-Type", "application/xml"}};
  login.body = game_process::FileText(std::filesystem::path(TEST_SOURCE_DIR) /
                                      "tests/fixtures/replies/session_bootstrap.xml");
  const std::string marker = "@PRESENCE@";
  // A fixture without the marker makes find return npos and replace throw std::out_of_range, so
  // the set-up fails at once.
  login.body.replace(login.body.find(marker), marker.size(), "true");
  // Goes in just before the closing tag, so an extra such as a topic_app_suggestions_id of 610
  // becomes the last child of bootstrap.
  login.body.insert(login.body.find("</bootstrap>"), loginExtra);
  // A run can log in more than once: after an accepted session.xml the client asks for
  // bootstrap.xml again.
  login.repeat = true;
  scriptReply(login);
}

// The thread starts here and reads pushing_, which must therefore stay declared before pusher_. It
// holds the server by reference, so the server must outlive this object.
OnlinePushes::OnlinePushes(standin::StandinServer& server)
    : pusher_([this, &server] {
        for (int message = 0; pushing_; ++message) {
          server.pushStompMessage(
              {{"destination", "/queue/u1001"}, {"message-id", "m-" + std::to_string(message)}},
              "<resources><user><id>7</id><name>Ann</name><online>true</online></user></resources>");
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
      }) {}

// The flag is read only between sleeps, so the join can take about 200 ms. Destroying a joinable
// thread would end the program.
OnlinePushes::~OnlinePushes() {
  pushing_ = false;
  pusher_.join();
}

void AcceptSignIn(standin::StandinServer& server) {
  standin::ScriptedReply accepted;
  accepted.method = "POST";
  accepted.path = "/session.xml";
  accepted.requireSignature = false;
  accepted.headers = {{"Content-Type", "application/xml"}};
  accepted.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources></resources>";
  server.scriptReply(accepted);
}

// Tap(400, p) begins at frame 400 and ends at 402; each line ends in a newline, so taps can be
// concatenated.
std::string Tap(int frame, ui::Point point) {
  const std::string at = " " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  return std::to_string(frame) + " began 1" + at + std::to_string(frame + 2) + " ended 1" + at;
}

std::string ServerArguments(const standin::StandinServer& server) {
  return "--server-url " + server.baseUrl() + " --presence-host 127.0.0.1 --presence-port " +
         std::to_string(server.stompPort()) + " --ca-file " + server.caFile();
}

game_process::Options RunOptions(const std::string& name, const std::string& script, int frames,
                                 const std::string& storedValues, const std::string& arguments) {
  game_process::Options options;
  options.name = name;
  options.executable = BRAMBLEHOOFBALL_PATH;
  options.script = script;
  options.frames = frames;
  // Tests that wait for a frame's file need a multiple of 30, as 300 and 480 are.
  options.captureEvery = 30;
  options.seed = 20261215;
  options.storedValues = storedValues;
  options.extraArguments = arguments;
  return options;
}

// Tests that act while the game runs pass RunOptions to game_process::Start instead.
game_process::Run Play(const standin::StandinServer& server, const std::string& name,
                       const std::string& script, int frames, const std::string& storedValues) {
  return game_process::Play(
      RunOptions(name, script, frames, storedValues, ServerArguments(server) + " --verbose"));
}

}  // namespace dashboard_runs
