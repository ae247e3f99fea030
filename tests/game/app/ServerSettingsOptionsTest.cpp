// The run-time server settings: each key's accepted and refused forms, the settings file (absent,
// damaged, unknown keys, bad values) and the command line winning over it.
#include "game/app/ServerSettingsOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/GameOptions.h"

namespace {

const std::filesystem::path kWork = std::filesystem::path(TEST_BINARY_DIR) / "server_settings_options";

std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
  std::filesystem::create_directories(kWork);
  const std::filesystem::path file = kWork / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(ServerSettingsOptions, EachKeyTakesItsFormAndRefusesOthers) {
  const std::string ca = WriteFile("ca.pem", "certificates").string();
  const struct {
    const char* key;
    std::string value;
    bool accepted;
  } cases[] = {
      {"server-url", "https://127.0.0.1:8443/", true},
      {"server-url", "https://api.example.org/", true},
      {"server-url", "http://127.0.0.1:8443/", false},  // TLS only
      {"server-url", "https://127.0.0.1:8443", false},  // paths are appended to it
      {"server-url", "https:///", false},
      {"server-url", "", false},
      {"server-url", "https://player:pa%2Fss@127.0.0.1:8443/", true},
      {"server-url", "https://player:p@ss@127.0.0.1/", true},  // the last "@" ends the user
      {"server-url", "https://[::1]:8443/", true},
      // A password's unescaped "/", "?" or "#" ends the host inside it: "player" with port "pa".
      {"server-url", "https://player:pa/ss@127.0.0.1:8443/", false},
      {"server-url", "https://player:pa?ss@127.0.0.1/", false},
      {"server-url", "https://player:pa#ss@127.0.0.1/", false},
      {"server-url", "https://player@/", false},
      {"server-url", "https://127.0.0.1:0/", false},
      {"server-url", "https://[::1/", false},
      {"presence-host", "127.0.0.1", true},
      {"presence-host", "presence.example.org", true},
      {"presence-host", "127.0.0.1:61613", false},
      {"presence-host", "stomp://127.0.0.1", false},
      {"presence-host", "", false},
      {"presence-port", "61613", true},
      {"presence-port", "1", true},
      {"presence-port", "65535", true},
      {"presence-port", "0", false},
      {"presence-port", "65536", false},
      {"presence-port", "616x", false},
      {"presence-port", "-1", false},
      {"ca-file", ca, true},
      {"ca-file", (kWork / "absent.pem").string(), false},
      {"ca-file", kWork.string(), false},  // a folder
      {"server", "https://127.0.0.1/", false},
  };
  for (const auto& c : cases) {
    SocialClient::ServerSettings settings;
    std::string problem;
    EXPECT_EQ(ServerSettingsOptions::Set(settings, c.key, c.value, problem), c.accepted) << c.key << " " << c.value;
    EXPECT_EQ(problem.empty(), c.accepted) << problem;
    if (!c.accepted) {
      EXPECT_NE(problem.find(c.key), std::string::npos) << problem;
      EXPECT_EQ(settings.serverUrl + settings.presenceHost + settings.caFile, "") << "nothing set";
      EXPECT_EQ(settings.presencePort, 0);
    }
  }
}

TEST(ServerSettingsOptions, TheFileGivesTheKeysAndTheCommandLineWins) {
  SocialClient::ServerSettings settings;
  std::string problem;
  ASSERT_TRUE(ServerSettingsOptions::ReadFile(kWork / "no_such_server.json", settings, problem)) << problem;
  EXPECT_EQ(settings.serverUrl, "");

  const std::filesystem::path file =
      WriteFile("server.json", R"({"server-url": "https://127.0.0.1:9000/", "presence-host": "127.0.0.1",
                                   "presence-port": 61613})");
  ASSERT_TRUE(ServerSettingsOptions::ReadFile(file, settings, problem)) << problem;
  EXPECT_EQ(settings.serverUrl, "https://127.0.0.1:9000/");
  EXPECT_EQ(settings.presenceHost, "127.0.0.1");
  EXPECT_EQ(settings.presencePort, 61613);

  GameOptions options;
  const char* argv[] = {"game", "--server-url", "https://127.0.0.1:9443/", "--presence-port", "7000"};
  ASSERT_TRUE(options.Parse(5, argv));
  const SocialClient::ServerSettings merged = ServerSettingsOptions::Merge(settings, options.server);
  EXPECT_EQ(merged.serverUrl, "https://127.0.0.1:9443/");
  EXPECT_EQ(merged.presenceHost, "127.0.0.1");
  EXPECT_EQ(merged.presencePort, 7000);
  EXPECT_EQ(merged.caFile, "");

  const char* bad[] = {"game", "--presence-port", "seventy"};
  EXPECT_FALSE(GameOptions().Parse(3, bad));
}

TEST(ServerSettingsOptions, AFileThatCannotBeUsedIsRefusedWithTheReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{\"server-url\": ", "is not a JSON object"},
      {"[\"https://127.0.0.1/\"]", "is not a JSON object"},
      {"{\"server_url\": \"https://127.0.0.1/\"}", "unknown key \"server_url\""},
      {"{\"presence-port\": 70000}", "presence-port \"70000\" is not a port from 1 to 65535"},
      {"{\"presence-port\": \"61613\"}", ""},
      // Each setting takes one type: a value of another is refused, not turned into text.
      {"{\"presence-host\": [\"a\"]}", "presence-host must be text, not a list"},
      {"{\"server-url\": {\"url\": \"https://127.0.0.1/\"}}", "server-url must be text, not an object"},
      {"{\"ca-file\": null}", "ca-file must be text, not null"},
      {"{\"presence-port\": 61613.5}", "presence-port must be a whole number, not a number"},
      {"{\"presence-port\": false}", "presence-port must be a whole number, not true or false"},
      {"{\"server_url\": 7}", "unknown key \"server_url\""},
  };
  for (const auto& c : cases) {
    SocialClient::ServerSettings settings;
    std::string problem;
    const bool accepted = ServerSettingsOptions::ReadFile(WriteFile("case.json", c.text), settings, problem);
    EXPECT_EQ(accepted, c.reason[0] == '\0') << c.text;
    EXPECT_EQ(problem, c.reason) << c.text;
  }
}

}  // namespace
