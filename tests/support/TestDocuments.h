// Test support: gives a test its documents folder. While an instance lives, plat::Paths' documents
// folder is the one it names; when it ends, the one named before, so that a case leaves the process
// as it found it even when an assertion ends it early, and instances nest. The stored values read
// from the folder (ns::UserDefaults' standard store) stay the caller's to reset: the engine's tests
// have no such store.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/plat/files/Paths.h"

namespace test_support {

class TestDocuments {
 public:
  // A fresh empty folder of its own in the temporary directory, removed when the instance ends.
  TestDocuments() : TestDocuments(freshFolder()) { removedAtEnd_ = true; }
  // `folder` as it is, neither made nor emptied nor removed: a fixture's own, or one that is missing
  // or a file on purpose.
  explicit TestDocuments(std::filesystem::path folder) : folder_(std::move(folder)) {
    // A folder left to the default goes back to it unset, so that it keeps following XDG_DATA_HOME.
    if (plat::Paths::documentsDirectory() != plat::Paths::defaultDocumentsDirectory())
      previous_ = plat::Paths::documentsDirectory();
    plat::Paths::setDocumentsDirectory(folder_);
  }
  ~TestDocuments() {
    plat::Paths::setDocumentsDirectory(previous_);
    std::error_code ignored;
    if (removedAtEnd_) std::filesystem::remove_all(folder_, ignored);
  }
  TestDocuments(const TestDocuments&) = delete;
  TestDocuments& operator=(const TestDocuments&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  static std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "test-documents-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("test documents: no folder of its own");
      std::abort();
    }
    return pattern;
  }

  std::filesystem::path previous_;  // empty: the default
  std::filesystem::path folder_;
  bool removedAtEnd_ = false;
};

}  // namespace test_support
