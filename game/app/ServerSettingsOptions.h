// ServerSettingsOptions: the run-time server settings by their keys, as the command line gives them
// (--server-url URL, --presence-host HOST, --presence-port N, --ca-file FILE) and as the settings
// file in the documents folder holds them (a JSON object with the keys "server-url",
// "presence-host", "presence-port" and "ca-file"). The command line wins over the file; what
// neither gives keeps the client's built-in value.
//
//   server-url     https://host[:port]/ , the API's base: the scheme kept in lower case, the host
//                  canonical (plat::canonicalHost), and a "/" added where it lacks its last one
//                  (paths are added to it)
//   presence-host  a host name or address as a URL's host parser reads it, an IPv6 address with or
//                  without brackets: no scheme, port or path; kept canonical and bare ("::1")
//   presence-port  1 to 65535
//   ca-file        a readable file of PEM certificates
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/bridge/SocialClient.h"

namespace ServerSettingsOptions {

inline constexpr const char* kFileName = "server.json";
// The longest settings file read (64 KiB): its four keys take a few hundred bytes.
inline constexpr std::size_t kMaximumFileBytes = 64 * 1024;
inline constexpr const char* kKeys[] = {"server-url", "presence-host", "presence-port", "ca-file"};

// Sets the field of `key` from `value`. False, with the reason in `problem`, for an unknown key or
// a value of the wrong form (the field is left as it was); a refused server URL is named masked, with
// what is wrong with it.
bool Set(SocialClient::ServerSettings& settings, std::string_view key, std::string_view value,
         std::string& problem);

// Fills `settings` from the file's keys when the file exists (nothing set when it does not). False,
// with the reason in `problem`, for a file that cannot be read (no regular file, longer than
// kMaximumFileBytes, no permission), is not a JSON object, or holds an unknown key, a value of the
// wrong JSON type (each key takes text; the port also a whole number) or a bad value.
bool ReadFile(const std::filesystem::path& file, SocialClient::ServerSettings& settings, std::string& problem);

// `base` with each field that `over` sets replaced by it.
SocialClient::ServerSettings Merge(SocialClient::ServerSettings base, const SocialClient::ServerSettings& over);

}  // namespace ServerSettingsOptions
