// ClientLogLines: what a line of the client's log tells the walk.
#include "tests/social/paths/walk/ClientLogLines.h"

namespace paths {

bool tellsOfACutAnswer(std::string_view line) {
  if (line.find("cut short") == std::string_view::npos) return false;
  return line.find("reply") != std::string_view::npos || line.find("push") != std::string_view::npos;
}

}  // namespace paths
