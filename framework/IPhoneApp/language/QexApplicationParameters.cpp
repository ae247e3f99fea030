// QexApplicationParameters: construction from the platform's directories and language, and the
// directory maker.
#include "framework/IPhoneApp/language/QexApplicationParameters.h"

#include <filesystem>
#include <string>

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/plat/files/Folders.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/DeviceInfo.h"

// Gathers the platform's language and directories once, at construction, and publishes the object
// through two static pointers, this one and the engine's. The directory helpers answer with
// nothing on failure, and construction then carries on with the matching member left empty.
QexApplicationParameters* QexApplicationParameters::instance_ = nullptr;

std::optional<VyrString> CTHomeDirectory() {
  const std::filesystem::path bundle = plat::Paths::bundleRoot();
  if (bundle.empty()) return std::nullopt;
  return VyrString(bundle.string());
}

std::optional<VyrString> CTDocumentDirectory() {
  const VyrString documents(plat::Paths::documentsDirectory().string());
  // The empty test comes first, so an unknown directory is not passed on to be created.
  if (documents.empty() || !QexApplicationParameters::MakeDirectory(documents)) return std::nullopt;
  return documents;
}

QexApplicationParameters::QexApplicationParameters() {
  preferred_language_ = GetPreferredLanguage();
  if (const std::optional<VyrString> home = CTHomeDirectory()) home_directory_ = *home;
  // CTDocumentDirectory has made the directory already.
  if (const std::optional<VyrString> documents = CTDocumentDirectory())
    documents_prefix_ = "fs:" + *documents + "/";
  // The prefix must be final by now: documents in "/a/docs" give "fs:/a/docs/log.txt".
  log_path = documents_prefix_ + kLogFileName;
  instance_ = this;
  VyrApplicationParameters::instance = this;
}

QexApplicationParameters::~QexApplicationParameters() {
  // Each pointer is cleared only if it still names this object, so destroying an older object
  // leaves a newer one's registration in place.
  if (instance_ == this) instance_ = nullptr;
  if (VyrApplicationParameters::instance == this) VyrApplicationParameters::instance = nullptr;
}

VyrString QexApplicationParameters::GetPreferredLanguage() {
  return VyrString(plat::DeviceInfo::preferredLanguage());
}

bool QexApplicationParameters::MakeDirectory(const VyrString& path) {
  // `makeFolders` reports through its text: an empty string means success, anything else is the
  // reason for the failure.
  const std::string problem = plat::makeFolders(path.c_str());
  if (problem.empty()) return true;
  VyrLog::Msg(LOGCHANNEL_FILE, LOGTYPE_ERROR, "Cannot create the directory '%s': %s", path.c_str(),
              problem.c_str());
  return false;
}
