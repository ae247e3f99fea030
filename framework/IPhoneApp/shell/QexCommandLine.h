// QexCommandLine: the process's command line as named values with a separator character. The
// global one lives in QexGlobalCommandLine.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/values/VyrNamedValueList.h"

class QexCommandLine {
 public:
  // An empty list (capacity 0, heap -1) and the separator.
  explicit QexCommandLine(char separator);
  QexCommandLine(const QexCommandLine&) = delete;
  QexCommandLine& operator=(const QexCommandLine&) = delete;
  virtual ~QexCommandLine();

  VyrNamedValueList& GetValues() { return values_; }
  const VyrNamedValueList& GetValues() const { return values_; }
  char GetSeparator() const { return separator_; }

 private:
  VyrNamedValueList values_;
  char separator_;
};
