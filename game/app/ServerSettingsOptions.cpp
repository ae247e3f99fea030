// ServerSettingsOptions: checks of each key's form, the settings file, the merge.
#include "app/ServerSettingsOptions.h"

#include <unistd.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "plat/FileContents.h"

namespace ServerSettingsOptions {
namespace {

constexpr std::string_view kHttps = "https://";

bool IsBareHost(std::string_view host) {
  return !host.empty() && host.find_first_of("/:?#@ \t") == std::string_view::npos;
}

std::optional<int> Port(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool Refuse(std::string& problem, std::string_view key, std::string_view value, std::string_view form) {
  problem = std::string(key) + " \"" + std::string(value) + "\" is not " + std::string(form);
  return false;
}

}  // namespace

bool Set(SocialClient::ServerSettings& settings, std::string_view key, std::string_view value,
         std::string& problem) {
  if (key == "server-url") {
    const bool has_host = value.size() > kHttps.size() && value[kHttps.size()] != '/';
    if (!value.starts_with(kHttps) || !has_host || !value.ends_with('/'))
      return Refuse(problem, key, value, "an https URL ending in / (https://host[:port]/)");
    settings.serverUrl = value;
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
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return true;
  const std::optional<std::string> text = plat::readFileContents(file.string());
  if (!text) {
    problem = "cannot be read";
    return false;
  }
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    problem = "is not a JSON object";
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    const std::string text_value = value.is_string() ? value.get<std::string>() : value.dump();
    if (!Set(settings, key, text_value, problem)) return false;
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
