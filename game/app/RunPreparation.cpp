// RunPreparation: outputs kept out of the documents, folders, the documents lock, stored values, the
// keychain, event log, server settings and the stopped launch's line.
#include "game/app/RunPreparation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/app/GameOptions.h"
#include "game/app/ServerSettingsOptions.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/files/WritableFolder.h"
#include "platform/plat/system/Keychain.h"

namespace RunPreparation {
namespace {

// The path with every link followed, a last one that leads nowhere yet too; parts that do not exist
// stay as written.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  // A loop among the links: left as written; using it fails on its own.
  if (error) return std::filesystem::absolute(path, error).lexically_normal();
  // As many links as the system follows in one path.
  for (int links = 0;
       links < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(resolved, error)); ++links) {
    const std::filesystem::path target = std::filesystem::read_symlink(resolved, error);
    if (error) break;
    const std::filesystem::path next =
        std::filesystem::weakly_canonical(resolved.parent_path() / target, error);
    if (error) break;
    resolved = next;
  }
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

// Why `output` would write over the game's own files in `documents`; empty when it would not.
std::string OverDocuments(const std::filesystem::path& output, const std::filesystem::path& documents) {
  const std::filesystem::path place = Resolved(output);
  const std::filesystem::path folder = Resolved(documents);
  if (place.parent_path() == folder && place.filename() != "frames")
    return "it is in the documents folder " + folder.string() + ", where the game keeps its own files";
  // A hard link to one of them (or a link the game keeps in place of one) is the same file.
  struct stat target {};
  if (::stat(place.c_str(), &target) != 0) return {};
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
    struct stat kept {};
    if (::stat(entry.path().c_str(), &kept) == 0 && kept.st_dev == target.st_dev &&
        kept.st_ino == target.st_ino && entry.path().filename() != "frames")
      return "it is the game's own " + entry.path().string();
  }
  return {};
}

bool MakeFolder(const char* role, const std::filesystem::path& folder) {
  const std::string problem = plat::MakeWritableFolder(folder);
  if (problem.empty()) return true;
  std::fprintf(stderr, "game: the %s folder %s cannot be made: %s\n", role, folder.c_str(), problem.c_str());
  return false;
}

}  // namespace

bool CheckOutputs(const std::filesystem::path& event_log, const std::filesystem::path& capture_folder) {
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  const struct {
    const char* role;
    const std::filesystem::path& path;
  } outputs[] = {{"event log", event_log}, {"capture folder", capture_folder}};
  for (const auto& output : outputs) {
    if (output.path.empty()) continue;
    const std::string problem = OverDocuments(output.path, documents);
    if (problem.empty()) continue;
    std::fprintf(stderr, "game: the %s %s cannot be used: %s\n", output.role, output.path.c_str(),
                 problem.c_str());
    return false;
  }
  return true;
}

bool MakeFolders(const std::filesystem::path& capture_folder) {
  return MakeFolder("documents", plat::Paths::documentsDirectory()) &&
         (capture_folder.empty() || MakeFolder("capture", capture_folder));
}

std::unique_ptr<plat::FolderLock> LockDocuments() {
  const std::filesystem::path folder = plat::Paths::documentsDirectory();
  auto lock = std::make_unique<plat::FolderLock>(folder);
  if (lock->held()) return lock;
  if (lock->holder() > 0) {
    std::fprintf(stderr, "game: the documents folder %s is in use by process %d%s%s%s; one run at a time\n",
                 folder.c_str(), static_cast<int>(lock->holder()), lock->holderName().empty() ? "" : " (",
                 lock->holderName().c_str(), lock->holderName().empty() ? "" : ")");
  } else {
    std::fprintf(stderr, "game: the documents folder %s cannot be locked for this run: %s\n", folder.c_str(),
                 lock->problem().c_str());
  }
  return nullptr;
}

bool CheckStoredValues() {
  ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  std::string problem = store.readProblem();
  if (!problem.empty()) {
    std::fprintf(stderr, "game: the stored values %s cannot be used: %s\n", store.file().c_str(), problem.c_str());
    return false;
  }
  if (store.writeNow(problem)) return true;
  std::fprintf(stderr, "game: the stored values %s cannot be written: %s\n", store.file().c_str(), problem.c_str());
  return false;
}

bool CheckKeychain() {
  const plat::Keychain keychain = plat::Keychain::defaultKeychain();
  const std::string problem = keychain.readProblem();
  if (problem.empty()) return true;
  std::fprintf(stderr, "game: the keychain %s cannot be used: %s\n", keychain.file().c_str(),
               problem.c_str());
  return false;
}

bool CheckEventLog(const std::filesystem::path& file) {
  if (file.empty()) return true;
  std::error_code error;
  const char* problem = nullptr;
  if (std::filesystem::is_directory(file, error)) {
    problem = "it is a folder";
  } else if (const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
             descriptor >= 0) {
    ::close(descriptor);
  } else {
    problem = std::strerror(errno);
  }
  if (problem == nullptr) return true;
  std::fprintf(stderr, "game: the event log %s cannot be written: %s\n", file.c_str(), problem);
  return false;
}

std::optional<SocialClient::ServerSettings> ServerSettings(const GameOptions& options) {
  const std::filesystem::path file = plat::Paths::documentsDirectory() / ServerSettingsOptions::kFileName;
  SocialClient::ServerSettings settings;
  std::string problem;
  if (!ServerSettingsOptions::ReadFile(file, settings, problem)) {
    // The refused value is echoed: a server address may carry a password.
    std::fprintf(stderr, "game: the server settings %s: %s\n", file.c_str(),
                 ns::loggableURL(problem).c_str());
    return std::nullopt;
  }
  return ServerSettingsOptions::Merge(settings, options.server);
}

int ReportStoppedLaunch(VyrFileSystemStartup::Result file_system) {
  const std::filesystem::path bundle = plat::Paths::bundleRoot();
  switch (file_system) {
    case VyrFileSystemStartup::Result::PackMissing:
      std::fprintf(stderr, "game: the bundle folder %s has no readable pack zqcmn.pak\n", bundle.c_str());
      return 2;
    case VyrFileSystemStartup::Result::PackDamaged:
      std::fprintf(stderr, "game: the pack zqcmn.pak in the bundle folder %s is damaged (cut short?)\n",
                   bundle.c_str());
      return 2;
    case VyrFileSystemStartup::Result::Ready:
    case VyrFileSystemStartup::Result::DriversRefused:
      break;
  }
  std::fprintf(stderr, "game: no GL ES context could be made current; nothing can be drawn\n");
  return 1;
}

}  // namespace RunPreparation
