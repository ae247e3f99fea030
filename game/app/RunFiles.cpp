// RunFiles: the list of the files a run writes in the documents folder, and the captures' names.
#include "game/app/RunFiles.h"

#include <algorithm>
#include <string_view>

#include "framework/IPhoneApp/language/QexApplicationParameters.h"
#include "game/bridge/SocialClient.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/FileLock.h"
#include "platform/plat/files/FolderLock.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/Keychain.h"

namespace RunFiles {

// The paths are worked out anew on each call. Order counts for RunPreparation::CheckOwnFiles,
// which stops at the first file with a problem and reports only that one.
std::vector<File> InDocuments(const SocialClient& client) {
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  const std::filesystem::path stored_values = documents / ns::UserDefaults::kFileName;
  const std::filesystem::path keychain = documents / plat::Keychain::kFileName;
  // The last two values are checked_at_start and locked. Only the stored values and the keychain
  // are locked: RunPreparation::RemoveInterruptedWrites takes a FileLock on those before clearing
  // their leftovers. The lock files are entries of their own because they lie in the folder too.
  std::vector<File> files{
      {"log", documents / QexApplicationParameters::kLogFileName, true, false},
      {"stored values", stored_values, true, true},
      {"stored values' lock", plat::FileLock::lockFileOf(stored_values), true, false},
      {"keychain", keychain, true, true},
      {"keychain's lock", plat::FileLock::lockFileOf(keychain), true, false},
      {"challenge", VyrZuraDuzavChallengeManager::ChallengeFile(), true, false},
      {"challenge data", VyrZuraDuzavChallengeManager::ChallengeDataFile(), true, false},
      {"documents lock", plat::FolderLock::lockFileOf(documents), false, false},
  };
  for (const std::filesystem::path& file : client.filesWritten())
    files.push_back({"social client's", file, false, false});
  return files;
}

bool IsFrameName(const std::string& name) {
  constexpr std::string_view kPrefix = "frame_";
  constexpr std::string_view kSuffix = ".png";
  // Prefix and suffix take 10 characters, so a name needs at least 11. This refuses "frame_.png",
  // whose empty middle all_of would accept, and keeps the two ends from overlapping.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return false;
  // The number of digits is free: "frame_7.png" passes as "frame_00012.png" does, while
  // "frame_12a.png" fails.
  return std::all_of(name.begin() + kPrefix.size(), name.end() - kSuffix.size(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace RunFiles
