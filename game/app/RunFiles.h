// RunFiles: every file a run of the game writes in its documents folder, in one list: the log, the
// stored values and the keychain with their locks, the active challenge's two files, the folder's own
// lock, the social client's files (its offline database and the files SQLite keeps beside it), and
// the captures of the default capture folder. The start checks what is in the places of the game's
// own (RunPreparation::CheckOwnFiles) and clears what writes to any of them cut short left
// (RunPreparation::RemoveInterruptedWrites). A new writer in the documents folder adds its file here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class SocialClient;

namespace RunFiles {

struct File {
  const char* role;  // as the start's lines name it: "stored values", "keychain's lock"
  std::filesystem::path path;
  // Whether the start looks at what is in its place itself; false where the owner does (the
  // documents lock at its own file, the client at its database's).
  bool checked_at_start;
  // Whether its writers hold its own plat::FileLock ("<file>.lock", listed too) while they write.
  bool locked;
};

// The files, in the documents folder plat::Paths names now; the client's own come from `client`.
std::vector<File> InDocuments(const SocialClient& client);

// Whether `name` is one a capture takes: frame_NNNNN.png.
bool IsFrameName(const std::string& name);

}  // namespace RunFiles
