// plat::Paths: where the application finds its read-only bundle (zqcmn.pak and loose data files) and
// where it keeps its documents (stored values, the offline database, challenge files, logs).
//
// Bundle root: --bundle DIR, else the folder "bundle" next to the executable.
// Documents directory: --documents DIR, else $XDG_DATA_HOME/bramblehoofball/ (with the XDG default
// ~/.local/share when the variable is unset or not absolute).
// Tests set either directly. Thread-safe; free of the ns layer so that the engine's native file driver
// can use it.
#pragma once

#include <filesystem>

namespace plat {

class Paths {
 public:
  // Takes --bundle DIR and --documents DIR from the arguments (other arguments are the caller's).
  // Returns false, with a log line, when an option lacks its directory; valid options still apply.
  static bool configureFromCommandLine(int argc, const char* const* argv);

  static std::filesystem::path bundleRoot();
  static std::filesystem::path documentsDirectory();

  // An empty path returns to the default.
  static void setBundleRoot(const std::filesystem::path& root);
  static void setDocumentsDirectory(const std::filesystem::path& directory);

  static std::filesystem::path defaultBundleRoot();
  // dataHome() / "bramblehoofball".
  static std::filesystem::path defaultDocumentsDirectory();
  // $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
  static std::filesystem::path dataHome();
};

}  // namespace plat
