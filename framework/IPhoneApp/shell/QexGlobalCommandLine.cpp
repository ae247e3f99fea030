// QexGlobalCommandLine: the one global command line.
#include "framework/IPhoneApp/shell/QexGlobalCommandLine.h"

#include <memory>

namespace {

// A function-local static is built on the first call, so no static initialisation order can reach
// it unbuilt.
std::unique_ptr<QexCommandLine>& GlobalCommandLine() {
  static std::unique_ptr<QexCommandLine> command_line;
  return command_line;
}

}  // namespace

void QexGlobalCommandLine::InitialiseGlobalCommandLine(int /*count*/, char separator) {
  // The old list is destroyed first; assignment alone would construct the new one while the old
  // still existed.
  GlobalCommandLine().reset();
  GlobalCommandLine() = std::make_unique<QexCommandLine>(separator);
}

QexCommandLine* QexGlobalCommandLine::GetGlobalCommandLine() { return GlobalCommandLine().get(); }

void QexGlobalCommandLine::Cleanup() { GlobalCommandLine().reset(); }
