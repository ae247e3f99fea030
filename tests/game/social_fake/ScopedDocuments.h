// ScopedDocuments: the test's documents folder (test_support::TestDocuments: a fresh temporary one,
// removed at the end) with stored values of its own, read from it afresh at the start and dropped at
// the end. reload() writes the stored values to disk and reads them afresh, as the next run would.
#pragma once

#include <filesystem>

#include "tests/support/TestDocuments.h"

class ScopedDocuments {
 public:
  ScopedDocuments();
  ~ScopedDocuments();
  ScopedDocuments(const ScopedDocuments&) = delete;
  ScopedDocuments& operator=(const ScopedDocuments&) = delete;

  const std::filesystem::path& folder() const { return documents_.folder(); }
  void reload() const;

 private:
  test_support::TestDocuments documents_;
};
