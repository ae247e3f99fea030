// plat::DeviceInfo: facts about the machine the client reports with its requests: a device model,
// the machine's hardware name and the operating system's name (from uname), the system version the
// client's version switches read (a setting, "5.0" unless set: newer than every version the client
// tests for), and the user's locale identifier (from the POSIX locale variables). Read on each call;
// thread-safe.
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
  // The system version as dotted numbers: kDefaultSystemVersion until setSystemVersion sets another.
  static std::string systemVersion();
  // Sets the version systemVersion reports; nothing restores the default.
  static void setSystemVersion(std::optional<std::string> version);
  static constexpr const char* kDefaultSystemVersion = "5.0";
  // Language and region as "en_US": the first of LC_ALL, LC_MESSAGES and LANG that is set, without
  // its encoding and modifier; "en_US" for the C and POSIX locales or when none is set.
  static std::string localeIdentifier();
};

}  // namespace plat
