// RunPreparation: outputs kept out of the documents and off the inputs, the game's own files, folders,
// the documents lock, stored values, the keychain, leftovers of cut writes, server settings and the
// stopped launch's line.
#include "game/app/RunPreparation.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "game/app/GameOptions.h"
#include "game/app/RunFiles.h"
#include "game/app/RunInputs.h"
#include "game/app/ServerSettingsOptions.h"
#include "platform/gfx/DisplayChoice.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileKind.h"
#include "platform/plat/files/FileLock.h"
#include "platform/plat/files/Folders.h"
#include "platform/plat/files/OwnFile.h"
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
std::string DocumentsOverlapProblem(const std::filesystem::path& output,
                                    const std::filesystem::path& documents) {
  const std::filesystem::path place = Resolved(output);
  const std::filesystem::path folder = Resolved(documents);
  if (place.parent_path() == folder && place.filename() != kCaptureFolderName)
    return "cannot be used: it is in the documents folder " + folder.string() +
           ", where the game keeps its own files";
  return {};
}

// Why the event log cannot be `file`: no file the game may write (plat::ownFileProblem, through
// links), or one of the inputs (a hard link or a link to one of them is the same file); empty when it
// can be. EventLogFile::Open checks both again on the file it opens.
std::string EventLogProblem(const std::filesystem::path& file, const RunInputs& inputs) {
  if (const std::string problem = plat::ownFileProblem(file, plat::LinkInPlace::Followed); !problem.empty())
    return "cannot be written: " + problem;
  const std::string input = inputs.InputSharingFile(file);
  return input.empty() ? std::string() : "cannot be used: it is " + input;
}

// Why the event log would be written over a capture: a frame's name (there yet or not) in the
// capture folder, however either is spelt; empty when not.
std::string CapturesOverlapProblem(const std::filesystem::path& event_log,
                                   const std::filesystem::path& capture_folder) {
  if (capture_folder.empty()) return {};
  const std::filesystem::path place = Resolved(event_log);
  if (place.parent_path() != Resolved(capture_folder) || !RunFiles::IsFrameName(place.filename().string()))
    return {};
  return "cannot be used: it is a frame of the capture folder " + capture_folder.string();
}

// Why a capture could not be written over a frame already in `folder`: one that is no regular file
// of its own, or one of the inputs; empty when every one can be.
std::string CaptureFolderProblem(const std::filesystem::path& folder, const RunInputs& inputs) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!RunFiles::IsFrameName(entry->path().filename().string())) continue;
    std::string problem = plat::ownFileProblem(entry->path());
    if (problem.empty()) {
      const std::string input = inputs.InputSharingFile(entry->path());
      if (!input.empty()) problem = "it is " + input;
    }
    if (!problem.empty())
      return "cannot be used: " + entry->path().filename().string() + " in it: " + problem;
  }
  return {};
}

// Whether the folder has no problem; reported when it has (`problem` is said of the folder:
// plat::MakeWritableFolder's words).
bool Reported(const char* role, const std::filesystem::path& folder, const std::string& problem) {
  if (problem.empty()) return true;
  std::fprintf(stderr, "game: the %s folder %s %s\n", role, folder.c_str(), problem.c_str());
  return false;
}

bool MakeFolder(const char* role, const std::filesystem::path& folder) {
  return Reported(role, folder, plat::MakeWritableFolder(folder));
}

}  // namespace

bool CheckOutputs(const std::filesystem::path& event_log, const std::filesystem::path& capture_folder,
                  const RunInputs& inputs) {
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  const struct {
    const char* role;
    const std::filesystem::path& path;
    std::function<std::string()> problem;
  } outputs[] = {
      {"event log", event_log,
       [&] {
         const std::string problem = CapturesOverlapProblem(event_log, capture_folder);
         return problem.empty() ? EventLogProblem(event_log, inputs) : problem;
       }},
      {"capture folder", capture_folder, [&] { return CaptureFolderProblem(capture_folder, inputs); }}};
  for (const auto& output : outputs) {
    if (output.path.empty()) continue;
    std::string problem = DocumentsOverlapProblem(output.path, documents);
    if (problem.empty()) problem = output.problem();
    if (problem.empty()) continue;
    std::fprintf(stderr, "game: the %s %s %s\n", output.role, output.path.c_str(), problem.c_str());
    return false;
  }
  return true;
}

bool CheckOwnFiles(const SocialClient& client) {
  for (const RunFiles::File& own : RunFiles::InDocuments(client)) {
    if (!own.checked_at_start) continue;
    const std::string problem = plat::ownFileProblem(own.path);
    if (problem.empty()) continue;
    std::fprintf(stderr, "game: the %s %s cannot be used: %s\n", own.role, own.path.c_str(), problem.c_str());
    return false;
  }
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  // Captures go into frames/ itself, never through a link to a folder elsewhere.
  const std::filesystem::path frames = documents / kCaptureFolderName;
  struct stat facts {};
  if (::lstat(frames.c_str(), &facts) == 0 && !S_ISDIR(facts.st_mode)) {
    std::fprintf(stderr, "game: the capture folder %s cannot be used: %s\n", frames.c_str(),
                 plat::describeFileKind(facts.st_mode).c_str());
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

void RemoveInterruptedWrites(const SocialClient& client) {
  for (const RunFiles::File& file : RunFiles::InDocuments(client)) {
    // Another process of the client's writing it is waited for: its temporary file is alive.
    std::optional<plat::FileLock> writers;
    if (file.locked) writers.emplace(file.path);
    if (!writers || writers->held()) plat::removeInterruptedWrites(file.path);
  }
  plat::removeInterruptedWrites(plat::Paths::documentsDirectory() / kCaptureFolderName,
                                RunFiles::IsFrameName);
}

std::optional<SocialClient::ServerSettings> ServerSettings(const GameOptions& options) {
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  // Looked at first: a folder that cannot be reached would be blamed on the first file read from it.
  if (const std::string problem = plat::folderProblem(documents);
      !Reported("documents", documents, problem.empty() ? problem : "cannot be made: " + problem))
    return std::nullopt;
  const std::filesystem::path file = documents / ServerSettingsOptions::kFileName;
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

int ReportLostDisplay() {
  std::fprintf(stderr, "game: the display (%s) went away during the start; --headless runs without one\n",
               plat::NamedDisplays().c_str());
  return 2;
}

}  // namespace RunPreparation
