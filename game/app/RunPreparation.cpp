// RunPreparation: folders, server settings and the stopped launch's line.
#include "app/RunPreparation.h"

#include <cstdio>
#include <string>

#include "app/GameOptions.h"
#include "app/ServerSettingsOptions.h"
#include "plat/Paths.h"
#include "plat/WritableFolder.h"

namespace RunPreparation {
namespace {

bool MakeFolder(const char* role, const std::filesystem::path& folder) {
  const std::string problem = plat::MakeWritableFolder(folder);
  if (problem.empty()) return true;
  std::fprintf(stderr, "game: the %s folder %s cannot be made: %s\n", role, folder.c_str(), problem.c_str());
  return false;
}

}  // namespace

bool MakeFolders(const std::filesystem::path& capture_folder) {
  return MakeFolder("documents", plat::Paths::documentsDirectory()) &&
         (capture_folder.empty() || MakeFolder("capture", capture_folder));
}

std::optional<SocialClient::ServerSettings> ServerSettings(const GameOptions& options) {
  const std::filesystem::path file = plat::Paths::documentsDirectory() / ServerSettingsOptions::kFileName;
  SocialClient::ServerSettings settings;
  std::string problem;
  if (!ServerSettingsOptions::ReadFile(file, settings, problem)) {
    std::fprintf(stderr, "game: the server settings %s: %s\n", file.c_str(), problem.c_str());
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
