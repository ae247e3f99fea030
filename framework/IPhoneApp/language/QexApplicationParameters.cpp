// QexApplicationParameters: construction from the platform's directories and language, and the
// directory maker.
#include "framework/IPhoneApp/language/QexApplicationParameters.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/DeviceInfo.h"

namespace {

// Creates `directory` with mode 0700 unless it exists; true when it is a directory afterwards.
bool EnsureDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) return true;
  if (std::filesystem::create_directory(directory, error)) {
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
  return std::filesystem::is_directory(directory, error);
}

}  // namespace

QexApplicationParameters* QexApplicationParameters::instance_ = nullptr;

std::optional<VyrString> CTHomeDirectory() {
  const std::filesystem::path bundle = plat::Paths::bundleRoot();
  if (bundle.empty()) return std::nullopt;
  return VyrString(bundle.string());
}

std::optional<VyrString> CTDocumentDirectory() {
  const VyrString documents(plat::Paths::documentsDirectory().string());
  if (documents.empty() || !QexApplicationParameters::MakeDirectory(documents)) return std::nullopt;
  return documents;
}

QexApplicationParameters::QexApplicationParameters() {
  preferred_language_ = GetPreferredLanguage();
  if (const std::optional<VyrString> home = CTHomeDirectory()) home_directory_ = *home;
  // CTDocumentDirectory has made the directory already.
  if (const std::optional<VyrString> documents = CTDocumentDirectory())
    documents_prefix_ = "fs:" + *documents + "/";
  log_path = documents_prefix_ + kLogFileName;
  instance_ = this;
  VyrApplicationParameters::instance = this;
}

QexApplicationParameters::~QexApplicationParameters() {
  if (instance_ == this) instance_ = nullptr;
  if (VyrApplicationParameters::instance == this) VyrApplicationParameters::instance = nullptr;
}

VyrString QexApplicationParameters::GetPreferredLanguage() {
  return VyrString(plat::DeviceInfo::preferredLanguage());
}

bool QexApplicationParameters::MakeDirectory(const VyrString& path) {
  std::filesystem::path built = !path.empty() && path.front() == '/' ? "/" : "";
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) {
      built /= std::string(path.substr(start, slash - start));
      if (!EnsureDirectory(built)) {
        VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "Cannot create the directory '%s'", built.c_str());
        return false;
      }
    }
    start = slash + 1;
  }
  return true;
}
