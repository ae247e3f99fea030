// ScopedDocuments: a temporary documents directory with its own stored values.
#include "tests/game/social_fake/ScopedDocuments.h"

#include <stdlib.h>

#include <string>

#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/Paths.h"

ScopedDocuments::ScopedDocuments() : previous_(plat::Paths::documentsDirectory()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "game-docs-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  plat::Paths::setDocumentsDirectory(folder_);
  ns::UserDefaults::resetStandardUserDefaults();
}

ScopedDocuments::~ScopedDocuments() {
  ns::UserDefaults::resetStandardUserDefaults();
  plat::Paths::setDocumentsDirectory(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScopedDocuments::reload() const {
  ns::UserDefaults::standardUserDefaults().synchronize();
  ns::UserDefaults::resetStandardUserDefaults();
}
