// ServerSettingsOptions: checks of each key's form, the settings file, the merge.
#include "game/app/ServerSettingsOptions.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/files/FileContents.h"

namespace ServerSettingsOptions {
namespace {

bool IsBareHost(std::string_view host) {
  return !host.empty() && host.find_first_of("/:?#@ \t") == std::string_view::npos;
}

std::optional<int> Port(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}

// What a JSON value is, in words.
const char* Kind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::string:
      return "text";
    default:
      return "a number";
  }
}

// The text of a known key's value when its JSON type is the key's: text for every key, and for the
// port a whole number too. Nothing, with the key and the type it takes in `problem`, otherwise.
std::optional<std::string> ValueText(std::string_view key, const nlohmann::json& value, std::string& problem) {
  const bool is_port = key == "presence-port";
  if (value.is_string()) return value.get<std::string>();
  if (is_port && value.is_number_integer()) return value.dump();
  if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
    problem = "unknown key \"" + std::string(key) + "\"";
  } else {
    problem = std::string(key) + " must be " + (is_port ? "a whole number" : "text") + ", not " + Kind(value);
  }
  return std::nullopt;
}

// Why a server URL cannot be used ("" when it can): "https://[user[:password]@]host[:port][/path]"
// as a URL reader takes it, the scheme in any letter case. The authority runs to the first "/", "?"
// or "#", so a password holding one of them unescaped leaves no host and port a connection could
// use (and would be logged whole as a host).
std::string ServerUrlProblem(std::string_view value) {
  const std::size_t separator = value.find("://");
  if (separator == std::string_view::npos) return "is not a URL: it must start with https://";
  if (!ns::equalsIgnoringCase(value.substr(0, separator), "https"))
    return "is not https: the game talks to its server over https only";
  const std::string_view rest = value.substr(separator + 3);
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, end);
  const std::string_view after = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (after.find('@') != std::string_view::npos)
    return "has \"/\", \"?\" or \"#\" in its user or password: write them %2F, %3F, %23 (and \"@\" %40)";
  if (after.find_first_of("?#") != std::string_view::npos)
    return "has a query or fragment: it is the API's base, to which paths are added";
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  std::size_t colon = host.find(':');
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return "has an IPv6 address without its closing \"]\"";
    colon = host.find(':', close);
    if (colon == std::string_view::npos ? close + 1 != host.size() : colon != close + 1)
      return "has text after its IPv6 address's \"]\"";
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (!Port(port)) return "has port \"" + std::string(port) + "\", which is no number from 1 to 65535";
    host = host.substr(0, colon);
  }
  if (host.empty()) return "names no host";
  if (host.find_first_of(" \t") != std::string_view::npos) return "has a space in its host";
  return "";
}

// The URL as the client keeps it: the scheme in lower case, and "/" after a base that lacks it, since
// the client adds paths to it.
std::string ServerUrl(std::string_view value) {
  const std::size_t separator = value.find("://");
  std::string url = "https" + std::string(value.substr(separator));
  if (!url.ends_with('/')) url += '/';
  return url;
}

bool Refuse(std::string& problem, std::string_view key, std::string_view value, std::string_view form) {
  problem = std::string(key) + " \"" + std::string(value) + "\" is not " + std::string(form);
  return false;
}

}  // namespace

bool Set(SocialClient::ServerSettings& settings, std::string_view key, std::string_view value,
         std::string& problem) {
  if (key == "server-url") {
    if (const std::string why = ServerUrlProblem(value); !why.empty()) {
      // Masked: the URL may carry a password.
      problem = std::string(key) + " \"" + ns::loggableURL(std::string(value)) + "\" " + why;
      return false;
    }
    settings.serverUrl = ServerUrl(value);
  } else if (key == "presence-host") {
    if (!IsBareHost(value)) return Refuse(problem, key, value, "a bare host name (no scheme, port or path)");
    settings.presenceHost = value;
  } else if (key == "presence-port") {
    const std::optional<int> port = Port(value);
    if (!port) return Refuse(problem, key, value, "a port from 1 to 65535");
    settings.presencePort = *port;
  } else if (key == "ca-file") {
    const std::string file(value);
    if (file.empty() || !std::filesystem::is_regular_file(file) || access(file.c_str(), R_OK) != 0)
      return Refuse(problem, key, value, "a readable file");
    settings.caFile = file;
  } else {
    problem = "unknown key \"" + std::string(key) + "\"";
    return false;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& file, SocialClient::ServerSettings& settings, std::string& problem) {
  const plat::BoundedFile read = plat::readRegularFile(file, kMaximumFileBytes);
  if (read.absent) return true;
  if (read.status != plat::BoundedFile::Status::Read) {
    problem = "cannot be used: " + read.problem;
    return false;
  }
  const nlohmann::json json = nlohmann::json::parse(read.contents, nullptr, false);
  if (!json.is_object()) {
    problem = "is not a JSON object";
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    const std::optional<std::string> text_value = ValueText(key, value, problem);
    if (!text_value || !Set(settings, key, *text_value, problem)) return false;
  }
  return true;
}

SocialClient::ServerSettings Merge(SocialClient::ServerSettings base, const SocialClient::ServerSettings& over) {
  if (!over.serverUrl.empty()) base.serverUrl = over.serverUrl;
  if (!over.presenceHost.empty()) base.presenceHost = over.presenceHost;
  if (over.presencePort != 0) base.presencePort = over.presencePort;
  if (!over.caFile.empty()) base.caFile = over.caFile;
  return base;
}

}  // namespace ServerSettingsOptions
