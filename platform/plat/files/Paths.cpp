// Bundle and documents locations: command line, then executable location and XDG defaults.
#include "platform/plat/files/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// Answers where the bundle and documents folders are: a path stored by the command line or a
// setter wins, and an empty one falls through to a default worked out again on each call from the
// running executable, the environment or the password database. Both stored paths sit in one
// process-wide struct behind one mutex. The getters return copies, so no caller holds a reference
// into that struct. No step here creates a folder or checks that it exists.
constexpr const char* kApplicationFolder = "bramblehoofball";
constexpr const char* kBundleFolder = "bundle";

struct ConfiguredPaths {
  std::mutex mutex;
  std::filesystem::path bundleRoot;
  std::filesystem::path documentsDirectory;
};

// Built on the first call, so code running during static initialisation can already use it.
ConfiguredPaths& configured() {
  static ConfiguredPaths paths;
  return paths;
}

std::filesystem::path homeDirectory() {
  // The test for "/" also passes over an empty HOME, whose first character is the terminator.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/tmp";
}

}  // namespace

bool Paths::configureFromCommandLine(int argc, const char* const* argv) {
  bool valid = true;
  for (int index = 1; index < argc; ++index) {
    std::string_view option = argv[index];
    if (option != "--bundle" && option != "--documents") continue;
    // An empty directory counts as missing: stored, it would mean "use the default" and silently
    // undo the option.
    if (index + 1 >= argc || argv[index + 1][0] == '\0') {
      Log("option %s needs a directory", argv[index]);
      valid = false;
      continue;
    }
    // Steps over the value so that the loop does not take it for an option: in "--bundle
    // --documents" the second word is the bundle's folder.
    const char* directory = argv[++index];
    if (option == "--bundle") {
      setBundleRoot(directory);
    } else {
      setDocumentsDirectory(directory);
    }
  }
  return valid;
}

std::filesystem::path Paths::bundleRoot() {
  {
    // The block ends the lock before the default is worked out; the copy returned from inside it
    // is made while the lock is still held.
    std::lock_guard<std::mutex> lock(configured().mutex);
    if (!configured().bundleRoot.empty()) return configured().bundleRoot;
  }
  return defaultBundleRoot();
}

std::filesystem::path Paths::documentsDirectory() {
  {
    std::lock_guard<std::mutex> lock(configured().mutex);
    if (!configured().documentsDirectory.empty()) return configured().documentsDirectory;
  }
  return defaultDocumentsDirectory();
}

void Paths::setBundleRoot(const std::filesystem::path& root) {
  std::lock_guard<std::mutex> lock(configured().mutex);
  configured().bundleRoot = root;
}

void Paths::setDocumentsDirectory(const std::filesystem::path& directory) {
  std::lock_guard<std::mutex> lock(configured().mutex);
  configured().documentsDirectory = directory;
}

std::filesystem::path Paths::defaultBundleRoot() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    Log("cannot locate the executable (%s); bundle taken from the working directory",
        error.message().c_str());
    // With the error code passed in, a failure here does not throw: the path comes back empty and
    // the result is the relative "bundle".
    return std::filesystem::current_path(error) / kBundleFolder;
  }
  return executable.parent_path() / kBundleFolder;
}

std::filesystem::path Paths::defaultDocumentsDirectory() { return dataHome() / kApplicationFolder; }

std::filesystem::path Paths::dataHome() {
  // XDG: a relative value is invalid and must be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  return (dataHome != nullptr && dataHome[0] == '/') ? std::filesystem::path(dataHome)
                                                     : homeDirectory() / ".local" / "share";
}

}  // namespace plat
