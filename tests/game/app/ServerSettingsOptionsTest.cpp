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

// A server URL is kept as the client uses it, or refused with the reason, its password masked.
TEST(ServerSettingsOptions, AServerUrlIsKeptAsTheClientUsesItOrRefusedWithTheReason) {
  const struct {
    const char* value;
    const char* kept;    // "" when refused
    const char* reason;  // what the refusal says after the masked value
  } cases[] = {
      {"https://127.0.0.1:8443/", "https://127.0.0.1:8443/", ""},
      {"https://api.example.org/", "https://api.example.org/", ""},
      {"HTTPS://127.0.0.1:8443/", "https://127.0.0.1:8443/", ""},
      // Paths are added to it: the final "/" it lacks is added.
      {"https://127.0.0.1:8443", "https://127.0.0.1:8443/", ""},
      {"https://127.0.0.1:8443/api", "https://127.0.0.1:8443/api/", ""},
      {"https://player:pa%2Fss@127.0.0.1:8443/", "https://player:pa%2Fss@127.0.0.1:8443/", ""},
      {"https://player:p@ss@127.0.0.1/", "https://player:p@ss@127.0.0.1/", ""},  // the last "@" ends the user
      {"https://[::1]:8443/", "https://[::1]:8443/", ""},
      // The host canonical, as every key the client stores names the server.
      {"https://LocalHost.:8443/api", "https://localhost:8443/api/", ""},
      {"https://[0:0::0001]:8443/", "https://[::1]:8443/", ""},
      {"https://player:pa%2Fss@127.1/", "https://player:pa%2Fss@127.0.0.1/", ""},
      {"https://a%2Fb/", "", "has host \"a%2Fb\": it holds \"/\""},
      {"https://[::1::2]/", "",
       "has host \"[::1::2]\": it has \"::1::2\" in brackets, which is no IPv6 address"},
      {"http://127.0.0.1:8443/", "",
       "\"http://127.0.0.1:8443/\" is not https: the game talks to its server over https only"},
      {"127.0.0.1:8443", "", "\"127.0.0.1:8443\" is not a URL: it must start with https://"},
      {"", "", "\"\" is not a URL"},
      {"https:///", "", "\"https:///\" names no host"},
      {"https://player@/", "", "names no host"},
      {"https://127.0.0.1:0/", "", "has port \"0\", which is no number from 1 to 65535"},
      {"https://127.0.0.1:84x3/", "", "has port \"84x3\""},
      {"https://[::1/", "", "has an IPv6 address without its closing \"]\""},
      {"https://[::1]x/", "", "has text after its IPv6 address's \"]\""},
      {"https://api example/", "", "has a space in its host"},
      {"https://127.0.0.1/?v=2", "", "has a query or fragment"},
      // A password's unescaped "/", "?" or "#" ends the host inside it: "player" with port "pa".
      {"https://player:pa/ss@127.0.0.1:8443/", "",
       "\"https://*@127.0.0.1:8443/\" has \"/\", \"?\" or \"#\" in its user or password: write them %2F, "
       "%3F, %23"},
      {"https://player:pa?ss@127.0.0.1/", "", "in its user or password"},
      {"https://player:pa#ss@127.0.0.1/", "", "in its user or password"},
  };
  for (const auto& c : cases) {
    SocialClient::ServerSettings settings;
    std::string problem;
    const bool accepted = ServerSettingsOptions::Set(settings, "server-url", c.value, problem);
    EXPECT_EQ(accepted, *c.kept != '\0') << c.value << ": " << problem;
    EXPECT_EQ(settings.serverUrl, c.kept) << c.value;
    if (*c.kept != '\0') continue;
    EXPECT_TRUE(problem.starts_with("server-url \"")) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.value << ": " << problem;
    EXPECT_EQ(problem.find("pa/ss"), std::string::npos) << "the password is masked: " << problem;
  }
}

// The presence host is any host a URL's host parser reads, an IPv6 address with or without brackets,
// kept as the socket's look-up takes it; a port, scheme or path is refused with what is wrong.
TEST(ServerSettingsOptions, APresenceHostIsAnyHostNameOrAddressKeptBare) {
  const struct {
    const char* value;
    const char* kept;    // "" when refused
    const char* reason;  // part of the refusal
  } cases[] = {
      {"::1", "::1", ""},
      {"[::1]", "::1", ""},
      {"0:0:0:0:0:0:0:1", "::1", ""},
      {"fe80::1", "fe80::1", ""},
      {"fe80::1%Eth0", "fe80::1%Eth0", ""},
      {"[fe80::1%25Eth0]", "fe80::1%Eth0", ""},
      {"127.1", "127.0.0.1", ""},
      {"Presence.Example.Org.", "presence.example.org", ""},
      {"127.0.0.1:61613", "", "it has a port, which --presence-port gives"},
      {"[::1]:61613", "", "it has a port"},
      {"stomp://127.0.0.1", "", "it has a scheme, user or path"},
      {"::1::2", "", "which is no IPv6 address"},
      {"[::1", "", "has an unclosed \"[\""},
      {"a%2Fb", "", "holds \"/\""},
      {"", "", "is empty"},
  };
  for (const auto& c : cases) {
    SocialClient::ServerSettings settings;
    std::string problem;
    const bool accepted = ServerSettingsOptions::Set(settings, "presence-host", c.value, problem);
    EXPECT_EQ(accepted, *c.kept != '\0') << c.value << ": " << problem;
    EXPECT_EQ(settings.presenceHost, c.kept) << c.value;
    if (*c.kept != '\0') continue;
    EXPECT_TRUE(
        problem.starts_with("presence-host \"" + std::string(c.value) + "\" is not a host name or address: "))
        << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.value << ": " << problem;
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
