// plat::DeviceInfo: facts about the machine the client and the game report: a device model, the
// machine's hardware name, the operating system's name, release and version number (from uname),
// the device system version that the framework and the client's version switches read (a setting,
// "5.0" unless set: newer than every version the client tests for), the user's locale identifier and
// preferred language (from the POSIX locale variables). Read on each call; thread-safe.
#pragma once

#include <optional>
#include <string>

namespace plat {

class DeviceInfo {
 public:
  // The device class of this stand-in: "Desktop".
  static std::string model();
  // uname's system name, e.g. "Linux".
  static std::string systemName();
  // uname's machine (hardware) name, e.g. "x86_64".
  static std::string machine();
  // uname's release, e.g. "6.1.0-18-amd64": what the client reports as the device's system version.
  static std::string systemVersion();
  // The platform's version as one number, as the device's own version constant reads: the
  // release's major and minor ("6.1.0-18-amd64" gives 6.1); 0 when the release starts with no number.
  static double platformVersionNumber();
  static double versionNumberOf(const std::string& release);
  // The device system version as dotted numbers, which version switches compare against:
  // kDefaultDeviceSystemVersion until setDeviceSystemVersion sets another (nullopt restores it).
  static std::string deviceSystemVersion();
  static void setDeviceSystemVersion(std::optional<std::string> version);
  static constexpr const char* kDefaultDeviceSystemVersion = "5.0";
  // Language and region as "en_US": the first of LC_ALL, LC_MESSAGES and LANG that is set, without
  // its encoding and modifier; "en_US" for the C and POSIX locales or when none is set.
  static std::string localeIdentifier();
  // The user's preferred language as a bare language code, e.g. "en": the first entry of the
  // colon-separated LANGUAGE list, else the first of LC_ALL, LC_MESSAGES and LANG that is set, cut
  // at its region, encoding or modifier ("en_GB.UTF-8" gives "en"). "en" when none is set or the
  // value is the C or POSIX locale.
  static std::string preferredLanguage();
};

}  // namespace plat
