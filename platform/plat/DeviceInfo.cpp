// Device facts from uname and the locale environment.
#include "plat/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <mutex>
#include <string_view>

namespace plat {
namespace {

// Answers questions about the machine from uname and the locale variables, asking again on each
// call. The system version alone is state held here, an optional behind a mutex that falls back to
// the default while empty.
constexpr const char* kDefaultLocale = "en_US";

utsname systemNames() {
  utsname names{};
  // A failed call leaves every field an empty string, not half-filled data.
  if (uname(&names) != 0) names = utsname{};
  return names;
}

std::mutex sSystemVersionMutex;
std::optional<std::string> sSystemVersion;

}  // namespace

std::string DeviceInfo::model() { return "Desktop"; }

std::string DeviceInfo::systemName() { return systemNames().sysname; }

std::string DeviceInfo::machine() { return systemNames().machine; }

std::string DeviceInfo::systemVersion() {
  std::lock_guard lock(sSystemVersionMutex);
  return sSystemVersion.value_or(kDefaultSystemVersion);
}

void DeviceInfo::setSystemVersion(std::optional<std::string> version) {
  std::lock_guard lock(sSystemVersionMutex);
  sSystemVersion = std::move(version);
}

std::string DeviceInfo::localeIdentifier() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    std::string_view locale = value;
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "de_DE.UTF-8" has become "de_DE" here, and "C.UTF-8" has become "C". The first non-empty
    // variable decides: LC_ALL=C gives the default even when LANG names another locale.
    if (locale.empty() || locale == "C" || locale == "POSIX") return kDefaultLocale;
    return std::string(locale);
  }
  return kDefaultLocale;
}

}  // namespace plat
