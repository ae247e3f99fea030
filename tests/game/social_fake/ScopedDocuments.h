// ScopedDocuments: points the documents directory (and so the stored values) at a fresh temporary
// folder for the lifetime of the object, then points it back where it was and removes it. reload() writes the stored values to disk
// and reads them afresh, as the next run would.
#pragma once

#include <filesystem>

class ScopedDocuments {
 public:
  ScopedDocuments();
  ~ScopedDocuments();
  ScopedDocuments(const ScopedDocuments&) = delete;
  ScopedDocuments& operator=(const ScopedDocuments&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  void reload() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
