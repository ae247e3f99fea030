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
#include "platform/plat/net/BareHost.h"
#include "platform/plat/net/CanonicalHost.h"

namespace ServerSettingsOptions {
namespace {

// The presence host as the socket's look-up takes it: a host name or address as a URL's host parser
// reads it (plat::canonicalHost), and an IPv6 address also without brackets, its zone after a plain
// "%" ("fe80::1%eth0"). Written bare: "::1", "fe80::1%eth0", "127.0.0.1", "localhost". Nothing, with
// why in `problem`, for anything else: a scheme, port or path among it.
std::optional<std::string> PresenceHost(std::string_view value, std::string& problem) {
  if (value.find_first_of("/?#@ \t") != std::string_view::npos) {
    problem = "it has a scheme, user or path";
    return std::nullopt;
  }
  // One colon, or one after an IPv6 address's "]", starts a port: an IPv6 address has two or more.
  const std::size_t close = value.find(']');
  if (value.starts_with('[') ? close != std::string_view::npos && value.substr(close + 1).starts_with(':')
                             : std::count(value.begin(), value.end(), ':') == 1) {
    problem = "it has a port, which --presence-port gives";
    return std::nullopt;
  }
  std::string host(value);
  if (!host.starts_with('[') && host.find(':') != std::string::npos) {
    const std::size_t zone = host.find('%');
    if (zone != std::string::npos) host.replace(zone, 1, "%25");
    host = "[" + host + "]";
  }
  const plat::CanonicalHost canonical = plat::canonicalHost(host);
  if (!canonical) {
    problem = "it " + canonical.problem;
    return std::nullopt;
  }
  return plat::bareHost(canonical.text);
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

// A server URL's authority in its parts, as a URL reader splits it.
struct Authority {
  std::string_view user;  // "user[:password]@", through the last "@"; empty without one
  std::string_view host;  // an IPv6 address with its brackets
  std::string_view port;  // ":port"; empty without one
};

Authority SplitAuthority(std::string_view authority) {
  Authority parts;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    parts.user = authority.substr(0, at + 1);
    authority.remove_prefix(at + 1);
  }
  std::size_t colon = authority.find(':');
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    colon = close == std::string_view::npos ? std::string_view::npos : authority.find(':', close);
  }
  parts.host = authority.substr(0, colon);
  if (colon != std::string_view::npos) parts.port = authority.substr(colon);
  return parts;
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
  const std::string_view authority = rest.substr(0, end);
  const std::string_view after = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (after.find('@') != std::string_view::npos)
    return "has \"/\", \"?\" or \"#\" in its user or password: write them %2F, %3F, %23 (and \"@\" %40)";
  if (after.find_first_of("?#") != std::string_view::npos)
    return "has a query or fragment: it is the API's base, to which paths are added";
  const Authority parts = SplitAuthority(authority);
  if (parts.host.starts_with('[')) {
    const std::size_t close = parts.host.find(']');
    if (close == std::string_view::npos) return "has an IPv6 address without its closing \"]\"";
    if (close + 1 != parts.host.size()) return "has text after its IPv6 address's \"]\"";
  }
  if (!parts.port.empty() && !Port(parts.port.substr(1)))
    return "has port \"" + std::string(parts.port.substr(1)) + "\", which is no number from 1 to 65535";
  if (parts.host.empty()) return "names no host";
  if (parts.host.find_first_of(" \t") != std::string_view::npos) return "has a space in its host";
  if (const plat::CanonicalHost host = plat::canonicalHost(parts.host); !host)
    return "has host \"" + std::string(parts.host) + "\": it " + host.problem;
  return "";
}

// The URL as the client keeps it: the scheme in lower case, the host canonical (plat::canonicalHost:
// the request then names the server as every stored key does, and its signature says what the
// request sends), and "/" after a base that lacks it, since the client adds paths to it.
std::string ServerUrl(std::string_view value) {
  const std::string_view rest = value.substr(value.find("://") + 3);
  const std::size_t end = rest.find('/');
  const Authority parts = SplitAuthority(rest.substr(0, end));
  std::string url = "https://" + std::string(parts.user) + plat::canonicalHost(parts.host).text +
                    std::string(parts.port) +
                    std::string(end == std::string_view::npos ? "" : rest.substr(end));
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
    std::string why;
    const std::optional<std::string> host = PresenceHost(value, why);
    if (!host) return Refuse(problem, key, value, "a host name or address: " + why);
    settings.presenceHost = *host;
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
