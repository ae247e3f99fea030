// Device facts from uname and the locale environment.
#include "platform/plat/system/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <mutex>
#include <string_view>

namespace plat {
namespace {

// Draws on uname for names and release and on the environment for locale and language, asking
// again at each call. A failed or unset source ends in empty text or a default, not in an error.
// The one value stored here is the device system version override, which its getter and setter
// reach under the mutex.
constexpr const char* kDefaultLocale = "en_US";
constexpr const char* kDefaultLanguage = "en";

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; empty when none is.
std::string_view localeVariable() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return {};
}

// `locale` up to the first of `stops`; empty for the C and POSIX locales.
std::string_view localeStem(std::string_view locale, const char* stops) {
  // Cutting comes before the comparison, so "C.UTF-8" counts as the C locale too; with no stop
  // found, substr keeps the whole text.
  locale = locale.substr(0, locale.find_first_of(stops));
  if (locale == "C" || locale == "POSIX") return {};
  return locale;
}

utsname systemNames() {
  utsname names{};
  // After a failure the fields are cleared, so callers return empty strings and
  // platformVersionNumber gives 0.
  if (uname(&names) != 0) names = utsname{};
  return names;
}

std::mutex sDeviceSystemVersionMutex;
std::optional<std::string> sDeviceSystemVersion;

}  // namespace

std::string DeviceInfo::model() { return "Desktop"; }

std::string DeviceInfo::systemName() { return systemNames().sysname; }

std::string DeviceInfo::machine() { return systemNames().machine; }

std::string DeviceInfo::systemVersion() { return systemNames().release; }

double DeviceInfo::platformVersionNumber() { return versionNumberOf(systemVersion()); }

double DeviceInfo::versionNumberOf(const std::string& release) {
  const std::size_t end = release.find_first_not_of("0123456789");
  const std::size_t dot = end != std::string::npos && release[end] == '.' ? end : std::string::npos;
  const std::size_t minor_end = dot == std::string::npos ? end : release.find_first_not_of("0123456789", dot + 1);
  // For "6.1.0" end and dot are 1 and minor_end is 3, giving "6.1". For "6.x" minor_end is 2,
  // right after the dot, so the dot is dropped too, giving "6".
  const std::string number = release.substr(0, minor_end == dot + 1 ? dot : minor_end);
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

std::string DeviceInfo::deviceSystemVersion() {
  std::lock_guard lock(sDeviceSystemVersionMutex);
  // The copy is made while the lock is held, so a concurrent setDeviceSystemVersion cannot change
  // the string midway.
  return sDeviceSystemVersion.value_or(kDefaultDeviceSystemVersion);
}

void DeviceInfo::setDeviceSystemVersion(std::optional<std::string> version) {
  std::lock_guard lock(sDeviceSystemVersionMutex);
  sDeviceSystemVersion = std::move(version);
}

std::string DeviceInfo::localeIdentifier() {
  const std::string_view locale = localeStem(localeVariable(), ".@");
  return locale.empty() ? kDefaultLocale : std::string(locale);
}

std::string DeviceInfo::preferredLanguage() {
  std::string_view chosen;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
    std::string_view entries = list;
    // Empty entries are skipped: ":de:fr" yields nothing at first, then "de", which ends the loop.
    while (chosen.empty() && !entries.empty()) {
      const std::size_t colon = entries.find(':');
      chosen = entries.substr(0, colon);
      entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
    }
  }
  if (chosen.empty()) chosen = localeVariable();
  const std::string_view language = localeStem(chosen, "_.@");
  return language.empty() ? kDefaultLanguage : std::string(language);
}

}  // namespace plat
